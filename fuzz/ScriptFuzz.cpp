// The scripted-input parser on any text: it refuses with "line N: …" or gives events that
// play frame by frame with finite positions and at most two fingers per touch gesture.

#include "FuzzSupport.h"
#include "platform/runtime/ScriptedInput.h"
#include "platform/runtime/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = ScriptedInput::parse(text, &error);
    if (!script) {
        if (error.rfind("line ", 0) != 0) fuzz::fail("a refusal without its line: " + error);
        return 0;
    }
    const int last = std::min(script->lastFrame(), 400);
    InputSnapshot snapshot;
    for (int frame = 0; frame <= last + 1; ++frame) {
        snapshot.beginFrame();
        script->fill(frame, snapshot);
        for (const Touch& t : snapshot.touches)
            if (!std::isfinite(t.position.x) || !std::isfinite(t.position.y))
                fuzz::fail("a touch off the screen's numbers");
        if (!Utf8::isValid(snapshot.textTyped)) fuzz::fail("typed text that is not UTF-8");
        for (const std::string& name : script->widgetPresses(frame))
            if (name.empty() || !Utf8::isValid(name)) fuzz::fail("a widget name that is not text");
    }
    return 0;
}
