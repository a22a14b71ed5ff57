#ifdef ASTROLABE_HAS_WINDOW
#include "app/runners/DesktopApp.h"

#include "app/runners/AppSession.h"
#include "app/runners/FramePacer.h"
#include "platform/runtime/PreferenceStore.h"

#include <ostream>

int DesktopApp::run(std::ostream& out, std::ostream& err) {
    AppSession session;
    if (!session.start(err)) return 1;
    // Vertical sync holds the loop to the display where it has one; the frame limit (the
    // "config_frame_limit" setting, 0 for none) does where it has not. The browser paces its
    // own animation frames. The loading screen is not held back: it builds a step a frame.
    const FramePacer pacer(
        session.preferences().getInt("config_frame_limit", FramePacer::DefaultFrameLimit));
    for (;;) {
        const auto frameStart = FramePacer::Clock::now();
        if (!session.frame()) break;
        // A resting view waits for input at the start of its next frame instead.
        if (session.simulator() && !session.resting()) pacer.pace(frameStart);
    }
    return session.exitCode();
}
#endif
