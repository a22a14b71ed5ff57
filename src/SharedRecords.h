#pragma once
// Every record of state the system's classes share (the clock and settings, the universe's
// registry, the interface's panels, the mission plan and its screen, the frame loop's requests,
// the keyboard's holder), reset together: a run that starts from here depends on its inputs
// only, whatever ran before it in the same process.

class SharedRecords {
public:
    SharedRecords() = delete;

    /// Every shared record back to its program-start value. The scene the registry pointed
    /// into must be gone or about to go: nothing is destroyed here, only forgotten.
    static void resetAll();
};
