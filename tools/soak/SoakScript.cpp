#include "SoakScript.h"

#include <iterator>
#include <random>
#include <sstream>
#include <string>

std::string SoakScript::random(long frames, int every, unsigned seed, int width, int height) {
    std::mt19937 engine(seed);
    auto uniform = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(engine);
    };
    // The next planet, Home, the camera's keys, reverse, the clock set to now, cinematic mode,
    // the constellation figures and the screenshot key. The keys that slow the clock come
    // below with the one that undoes them, so the run spends most frames at the top scale.
    const char* keys[] = {"n", "home", "a", "d", "w", "s", "up", "down", "r", "t", "c", "l", "p"};
    // The main view's buttons; one that is not on the screen of the moment counts as a
    // widget error of the report and changes nothing.
    const char* widgets[] = {"Information",   "Compare sizes", "Forward",     "Unlocked",
                             "Search Button", "Date Button",   "Help Button", "MusicOn"};
    // The menu's Quit button (the layout's fractions, from the bottom-left corner): a touch
    // released there would end the run, so none is.
    auto onQuit = [&](int x, int y) {
        return x >= 0.08 * width && x <= 0.46 * width && y >= 0.145 * height &&
               y <= 0.22 * height;
    };
    auto point = [&] {
        int x, y;
        do {
            x = uniform(0, width - 1);
            y = uniform(0, height - 1);
        } while (onQuit(x, y));
        return std::to_string(x) + " " + std::to_string(y);
    };
    std::ostringstream s;
    s << "@1 widget MenuEnter\n";
    for (long f = 10; f < frames; f += every) {
        s << "@" << f << " ";
        switch (uniform(0, 11)) {
            case 0: s << "tap " << point(); break;
            case 1: s << "drag " << point() << " " << point() << " " << uniform(1, every); break;
            case 2: {
                int x, y, from, to;
                do {
                    x = uniform(width / 6, width * 5 / 6);
                    y = uniform(height / 4, height * 3 / 4);
                    from = uniform(10, height / 2);
                    to = uniform(10, height / 2);
                } while (onQuit(x - to / 2, y) || onQuit(x + to / 2, y));
                s << "pinch " << x << " " << y << " " << from << " " << to << " "
                  << uniform(1, every);
                break;
            }
            case 3: s << "scroll 0 " << uniform(-5, 5); break;
            case 4:
            case 5: s << "key " << keys[uniform(0, int(std::size(keys)) - 1)]; break;
            case 6:
            case 7:
                s << "widget \"" << widgets[uniform(0, int(std::size(widgets)) - 1)] << "\"";
                break;
            case 8:
                // A pause (real time) or a step down, and a few frames later its undoing.
                if (uniform(0, 1) == 0)
                    s << "key space\n@" << f + uniform(2, 2 + every) << " key space";
                else
                    s << "key comma\n@" << f + uniform(2, 2 + every) << " key period";
                break;
            case 9:
                // The time slider along the top edge dragged to its right end: the top scale,
                // after a random drag across the slider set another.
                s << "drag " << uniform(0, width - 1) << " " << height - 10 << " " << width - 1
                  << " " << height - 10 << " " << uniform(1, every);
                break;
            case 10: {
                // A date typed into the date field: near either end of the clock's range,
                // where one frame at the top scale reaches the limit, or anywhere between.
                const int pick = uniform(0, 2);
                const std::string date = pick == 0   ? "9999-12-" + std::to_string(uniform(10, 31))
                                         : pick == 1 ? "0051-01-" + std::to_string(uniform(10, 31))
                                                     : std::to_string(uniform(100, 9999)) + "-06-15";
                s << "widget \"Date Button\"\n@" << f + 1 << " text \"" << date << "\"\n@"
                  << f + 2 << " key enter";
                break;
            }
            default:
                // Back from the main view leads to the menu, and back there would quit.
                s << "back\n@" << f + 1 << " widget MenuEnter";
                break;
        }
        s << "\n";
    }
    return s.str();
}
