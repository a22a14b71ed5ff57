#pragma once
// The desktop program's keys for what the main view's on-screen buttons do: time faster and
// slower, reverse, real time and back, the present, the next planet, home to Earth,
// cinematic mode and screenshots. None acts while a text field holds the keyboard.
//
//   period (.)  time faster: one step up the time-scale ladder
//   comma (,)   time slower: one step down
//   r           reverse: time runs the other way
//   space       real time: drops the time scale to 1× and, pressed again, brings back the
//               scale it had (a scale changed meanwhile starts a new pause instead)
//   n           next target: the next planet of the target's star system (wrapping; the
//               first planet from a star, a barycentre or a moon's planet onwards)
//   home        back to Earth
//   t           now: the clock jumps back to the real present
//   c           cinematic mode: Inactive → Active → Full → Inactive
//   p, f12      screenshot into the persistent data folder
//
// The search ("/"), the date entry ("g") and the help ("h", "f1") read their own keys.

#include "platform/scene/Component.h"

#include <cstdint>

struct InputSnapshot;
class SpaceObject;

class KeyboardShortcuts : public ComponentOf<KeyboardShortcuts> {
public:
    /// Reads the scene's input (Services::input) while the main view is shown.
    void Update() override;
    /// Acts on the keys that went down in this snapshot.
    void apply(const InputSnapshot& input);

    /// The planet after the target's in its system's planet order (own planets first, then
    /// each star's), wrapping; the first planet for a star or barycentre; the planet after a
    /// moon's planet. Nullptr when the system has no planets or the target no system.
    static SpaceObject* nextPlanet(const SpaceObject& target);

private:
    bool realTime_ = false;       // space made the clock run at 1×
    int64_t savedTimeScale_ = 1;  // the scale to bring back
};
