#include "KeyboardFocus.h"

#include "platform/runtime/InputSnapshot.h"
#include "platform/runtime/Utf8.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace {

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

bool KeyboardFocus::held() {
    return owner_ && (!shownBy_ || shownBy_->activeInHierarchy());
}

bool KeyboardFocus::applyTyping(std::string& text, const InputSnapshot& input,
                                std::size_t maxBytes) {
    const std::string before = text;
    // Backspace first: the snapshot does not say whether it came before or after the
    // characters of the same frame, and at a typing speed of one key a frame it makes no
    // difference.
    if (input.getKeyDown("backspace") && !text.empty()) {
        std::size_t end = text.size() - 1;
        while (end > 0 && isContinuationByte(text[end])) --end;
        text.erase(end);
    }
    const std::string& typed = input.textTyped;
    for (std::size_t i = 0; i < typed.size();) {
        const std::size_t n = Utf8::characterAt(typed, i);
        // A byte that starts no whole character (a cut-off or malformed sequence) is dropped,
        // so the text stays valid UTF-8 whatever arrives.
        if (n == 0) {
            ++i;
            continue;
        }
        const auto lead = static_cast<unsigned char>(typed[i]);
        // Control characters (a pasted newline, tab, delete) are not part of a name or date.
        const bool control = n == 1 && (lead < 0x20 || lead == 0x7F);
        // A character is added whole or not at all.
        if (!control && text.size() + n <= maxBytes) text.append(typed, i, n);
        i += n;
    }
    return text != before;
}
