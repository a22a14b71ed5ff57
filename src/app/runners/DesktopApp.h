#pragma once
// The interactive program: a window, the system clock and the simulator scene.

#include <iosfwd>

class DesktopApp {
public:
    /// Runs until the window closes; 1 when no window can be opened.
    static int run(std::ostream& out, std::ostream& err);
};
