#pragma once
// Owns a body's orbit line. A body copied from a template gets a fresh, empty line of its own
// (made when the copy is initialised), never a second owner of the template's, so a body's
// component can be copied with the compiler's own copy.

#include "SpaceObjects/Trajectory.h"

#include <memory>

class OwnedTrajectory {
public:
    OwnedTrajectory() : line_(std::make_unique<Trajectory>()) {}
    OwnedTrajectory(const OwnedTrajectory&) : OwnedTrajectory() {}
    OwnedTrajectory& operator=(const OwnedTrajectory&) {
        line_ = std::make_unique<Trajectory>();
        return *this;
    }
    OwnedTrajectory(OwnedTrajectory&&) noexcept = default;
    OwnedTrajectory& operator=(OwnedTrajectory&&) noexcept = default;

    Trajectory* get() const { return line_.get(); }
    Trajectory* operator->() const { return line_.get(); }
    Trajectory& operator*() const { return *line_; }
    explicit operator bool() const { return line_ != nullptr; }

private:
    std::unique_ptr<Trajectory> line_;
};
