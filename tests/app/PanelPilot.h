#pragma once
// A pilot who flies by the spacecraft panel alone, as a person would: reads the panel after
// every frame and, half a second later, presses the keys its lines ask for — the engine
// switch at "Burn … now" and "Cut the engine now", the throttle, retrograde steering — and
// runs the clock as fast as its countdowns allow and no faster than its "Time speed x N or
// less". It knows nothing of the flight but what the panel and the clock's label show.

#include "platform/runtime/InputSnapshot.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

class PanelPilot {
public:
    static constexpr long Reaction = 30;  ///< frames: half a second at 60 frames a second

    /// What the panel and the clock label read after a frame.
    void read(long frame, const std::map<std::string, std::string>& texts) {
        auto text = [&texts](const char* name) {
            const auto it = texts.find(name);
            return it == texts.end() ? std::string() : it->second;
        };
        if (frame < busyUntil_) return;
        const std::string advice = text("MinDistance");
        const std::string info = text("SelectedObjectInfo");
        const int64_t scale = number(text("TimeScale"), "Time speed x ");
        const double throttle = number(text("Value"), "");
        const bool on = throttle > 0;
        std::vector<std::string> keys;
        auto has = [&advice](const char* line) { return advice.find(line) != std::string::npos; };

        const int64_t limit = number(advice, "Time speed x ");
        if (has("Cut the engine now") && on) {
            keys = {"e"};
        } else if (limit > 0 && scale > limit) {
            keys = steps(scale, limit);
        } else if (has("Throttle down to 0.1 g") && throttle > 0.15) {
            keys.assign(static_cast<size_t>(std::lround((throttle - 0.1) * 10)), "z");
        } else if (has("Steer: Retrograde (2)")) {
            keys = {"2"};
        } else if (has("Burn prograde now") && !on) {
            if (scale > 1) keys.push_back("space");
            keys.push_back("e");
        } else if ((has("Burn retrograde now") || has("Burn retrograde to descend")) && !on) {
            keys = {"e"};
        } else if (!on) {
            // As fast as the step ahead lets a person follow it.
            int64_t wanted = 0;
            if (const double wait = countdown(advice); wait > 0)
                wanted = followable(wait);
            else if (advice.find("Distance at Apoapsis") != std::string::npos &&
                     info.find("In orbit around Earth") != std::string::npos &&
                     advice.find("Transfer burn in") == std::string::npos)
                wanted = 10000;  // the coast out to the Moon
            if (wanted > scale) keys = steps(scale, wanted);
        } else if (altitudeKm(info) > 25 && scale < 10) {
            keys = steps(scale, 10);  // braking high above the ground: 10x is slow enough
        }
        if (keys.empty()) return;
        long at = frame + Reaction;
        for (const std::string& k : keys) queue_.push_back({at++, k});
        busyUntil_ = at + Reaction;
    }

    /// This frame's presses (one key a frame, down for one frame, as a script's `key`).
    void act(long frame, InputSnapshot& input) {
        for (const std::string& k : held_) input.releaseKey(k);
        held_.clear();
        while (!queue_.empty() && queue_.front().first <= frame) {
            input.pressKey(queue_.front().second);
            held_.push_back(queue_.front().second);
            recorded.push_back("@" + std::to_string(frame) + " key " + queue_.front().second);
            queue_.pop_front();
        }
    }

    std::vector<std::string> recorded;  ///< the presses as script lines

private:
    /// The altitude the panel gives ("Distance from Moon: 283.0 km"), km; 0 when none.
    static double altitudeKm(const std::string& info) {
        const std::string prefix = "Distance from Moon: ";
        const auto at = info.find(prefix);
        if (at == std::string::npos) return 0;
        char* end = nullptr;
        const double value = std::strtod(info.c_str() + at + prefix.size(), &end);
        return end && std::string(end).rfind(" km", 0) == 0 ? value : value / 1000;
    }
    /// The time scale ladder: 1 … 9, 10, 20 … 90, 100 … up to 10,000 here.
    static int index(int64_t scale) {
        int i = 0;
        for (int64_t decade = 1; decade <= 10000; decade *= 10)
            for (int64_t m = 1; m <= 9; ++m, ++i)
                if (m * decade == scale) return i;
        return -1;
    }
    static std::vector<std::string> steps(int64_t from, int64_t to) {
        const int n = index(to) - index(from);
        return std::vector<std::string>(static_cast<size_t>(std::abs(n)), n > 0 ? "period" : "comma");
    }
    static int64_t followable(double seconds) {
        int64_t scale = 1;
        while (scale < 10000 && static_cast<double>(scale) * 100 <= seconds) scale *= 10;
        return scale;
    }
    /// The number after a prefix ("Time speed x 100" → 100); 0 when there is none.
    static double number(const std::string& text, const std::string& prefix) {
        const auto at = text.find(prefix);
        if (at == std::string::npos) return 0;
        return std::atof(text.c_str() + at + prefix.size());
    }
    /// Seconds of a countdown line ("Braking burn in 02 h, 38 min"); 0 when there is none.
    static double countdown(const std::string& advice) {
        // Read by hand: <regex> draws a false uninitialised-use warning from this compiler.
        std::size_t at = std::string::npos;
        for (const char* lead : {"Transfer burn in ", "Braking burn in "})
            if (const auto found = advice.find(lead); found != std::string::npos) {
                at = found + std::char_traits<char>::length(lead);
                break;
            }
        if (at == std::string::npos) return 0;
        std::istringstream spec(advice.substr(at, advice.find('\n', at) - at));
        double seconds = 0, n = 0;
        std::string unit;
        while (spec >> n >> unit) {
            while (!unit.empty() && !std::isalpha(static_cast<unsigned char>(unit.back())))
                unit.pop_back();  // "h," -> "h"
            seconds += n * (unit.rfind("day", 0) == 0 ? 86400
                            : unit == "h"             ? 3600
                            : unit == "min"           ? 60
                            : unit == "s"             ? 1
                                                      : 0);
        }
        return seconds;
    }

    std::deque<std::pair<long, std::string>> queue_;
    std::vector<std::string> held_;
    long busyUntil_ = 0;
};
