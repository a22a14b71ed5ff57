// The catalogue loader on any text: it either refuses the text with a message naming the file,
// or builds a universe whose every body has a finite place at a few dates across the clock's
// range (a null position or a NaN magnitude is a finding).

#include "FuzzSupport.h"
#include "Globals.h"
#include "SpaceObjects/Universe.h"
#include "app/cli/EphemerisCommand.h"
#include "platform/runtime/Resources.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Resources resources({fuzz::scratch()});
    resources.alias("content/universe.json", fuzz::put("universe.json", text));
    for (const char* when : {"2000-01-01T12:00:00Z", "0051-01-01T00:00:00Z", "9999-12-31T00:00:00Z"}) {
        int status = 0;
        std::string error;
        const auto entries =
            EphemerisCommand::compute(resources, *DateTime::parseIso8601(when), {}, &status, &error);
        Globals::resetForTests();
        if (!entries) {
            if (error.empty()) fuzz::fail("a refused catalogue without a message");
            return 0;
        }
        for (const auto& e : *entries) {
            const glm::dvec3 v[] = {e.fromParent, e.fromBarycenter};
            for (const glm::dvec3& p : v)
                if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
                    fuzz::fail("body '" + e.name + "' has no finite place at " + when);
            if (!std::isfinite(e.distanceFromEarth))
                fuzz::fail("body '" + e.name + "' has no finite distance at " + when);
        }
    }
    return 0;
}
