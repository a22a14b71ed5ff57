#pragma once
// The random input of a soak: a scripted-input text (docs/CLI.md) of what a restless person
// does to the main view, one event every few frames, the same text for the same seed.

#include <string>

class SoakScript {
public:
    /// Taps, drags and pinches anywhere on a `width` × `height` screen, scrolls, the clock's
    /// and the target's keys, dates typed near both ends of the clock's range, presses of
    /// the main view's buttons and the back key (followed by the menu's Enter, so the run
    /// goes back into the simulation rather than quitting), one every `every` frames (≥ 1)
    /// from frame 10 up to `frames`; frame 1 enters the simulation. Never quit; a pause or a
    /// step down of the clock is undone a few frames later, and now and then the time slider
    /// is dragged to its top, so the run keeps the top scale most of the time.
    static std::string random(long frames, int every, unsigned seed, int width = 1280,
                              int height = 720);
};
