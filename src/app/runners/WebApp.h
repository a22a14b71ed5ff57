#pragma once
// The program in a web page: the same session as the desktop's, run one frame per animation
// frame of the browser, with the page's touches, on-screen keyboard, back gesture, storage
// and downloads. Only the web build (Emscripten) has it.

class WebApp {
public:
    /// Starts the session and hands the frame loop to the browser; returns at once.
    static int run();
};
