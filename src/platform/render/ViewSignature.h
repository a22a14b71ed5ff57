#pragma once
// What a frame of the 3D view would show, reduced to numbers, so that a still view need not be
// drawn again: two signatures "look the same" when every drawn thing is the same one, with the
// same looks, and none has moved, turned or grown by half a pixel or more on the screen.
//
// Each number carries a weight, pixels per unit of it (a position's weight is the focal length
// over the distance of the nearest point of its object, a colour's is what moves it by half a
// level of an 8-bit channel), and is compared against the signature of the frame last drawn —
// not the frame before — so a slow drift that adds up to a pixel still brings a new frame.
// Whatever cannot be compared that way (names, texts, lists, pictures) goes into an exact hash.

#include <glm/vec2.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

class Camera;
class RenderLists;

class ViewSignature {
public:
    /// The signature of the lists as the camera sees them on a screen of `size` pixels.
    static ViewSignature of(const RenderLists& lists, const Camera& camera, glm::ivec2 size);

    /// True when a frame drawn from this signature would look like one drawn from `drawn`:
    /// the same exact part and no number off by half a pixel (in `drawn`'s weights).
    bool looksLike(const ViewSignature& drawn) const;
    /// The index of the first number that differs by half a pixel or more, -1 when none does
    /// or the exact parts differ; for finding what keeps a view from resting.
    int firstMoved(const ViewSignature& drawn) const;

    /// Something in view moves by itself whatever the clock (flare particles): never still.
    bool animated() const { return animated_; }

private:
    static constexpr uint64_t Seed = 1469598103934665603ull;

    void mix(uint64_t v);
    void mix(std::string_view text);
    void add(float value, float weight);

    uint64_t exact_ = Seed;
    std::vector<float> values_;
    std::vector<float> weights_;
    bool animated_ = false;

    friend class ViewSignatureBuilder;
};
