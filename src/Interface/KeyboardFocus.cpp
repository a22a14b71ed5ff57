#include "KeyboardFocus.h"

#include "platform/runtime/InputSnapshot.h"

#include <algorithm>

namespace {

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

/// Length of the UTF-8 sequence a lead byte starts; 1 for a stray byte.
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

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
        const auto lead = static_cast<unsigned char>(typed[i]);
        const std::size_t n = std::min(sequenceLength(lead), typed.size() - i);
        // Control characters (a pasted newline, tab, delete) are not part of a name or date.
        const bool control = n == 1 && (lead < 0x20 || lead == 0x7F);
        // A character is added whole or not at all, so the text stays valid UTF-8.
        if (!control && !isContinuationByte(typed[i]) && text.size() + n <= maxBytes)
            text.append(typed, i, n);
        i += n;
    }
    return text != before;
}
