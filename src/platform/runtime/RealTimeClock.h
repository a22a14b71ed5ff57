#pragma once
// The real (wall) clock as an injectable service: the desktop app reads the system clock,
// tests and headless runs step a clock of their own. Nothing else reads the system clock.

#include <cstdint>

class RealTimeClock {
public:
    virtual ~RealTimeClock() = default;
    /// Current real UTC time in ticks of 100 ns since 0001-01-01.
    virtual int64_t nowTicks() const = 0;
};

/// The operating system's UTC clock.
class SystemClock final : public RealTimeClock {
public:
    int64_t nowTicks() const override;
};

/// A clock that stands still until told to move: tests and the headless runner.
class SteppedClock final : public RealTimeClock {
public:
    explicit SteppedClock(int64_t startTicks, int64_t stepTicks = 0)
        : now_(startTicks), step_(stepTicks) {}
    int64_t nowTicks() const override { return now_; }
    /// Moves by the configured step (called once per frame by the frame loop).
    void step() { now_ += step_; }
    void advance(int64_t ticks) { now_ += ticks; }
    void set(int64_t ticks) { now_ = ticks; }
    void setStep(int64_t stepTicks) { step_ = stepTicks; }
    int64_t stepTicks() const { return step_; }

private:
    int64_t now_;
    int64_t step_;
};
