#ifdef ASTROLABE_HAS_WINDOW
#include "app/runners/DesktopApp.h"

#include "app/runners/AppSession.h"

#include <ostream>

int DesktopApp::run(std::ostream& out, std::ostream& err) {
    AppSession session;
    if (!session.start(err)) return 1;
    while (session.frame()) {
    }
    return session.exitCode();
}
#endif
