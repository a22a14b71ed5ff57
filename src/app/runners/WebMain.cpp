#include "app/runners/WebApp.h"

// The page starts the program without a command line; the browser then runs its frames.
int main() {
    return WebApp::run();
}
