#pragma once
// Checks on UTF-8 text from outside the program (scripts, typed text): where a well-formed
// character starts and how long it is, so that text is kept or cut only at character bounds.

#include <cstddef>
#include <string_view>

class Utf8 {
public:
    /// Bytes of the well-formed character that starts at text[at]; 0 when the bytes there
    /// are none (a stray continuation byte, a cut-off or overlong sequence, a surrogate,
    /// a code point past U+10FFFF) or at is past the end.
    static std::size_t characterAt(std::string_view text, std::size_t at);
    /// Offset of the first byte that starts no well-formed character; npos when the whole
    /// text is valid UTF-8.
    static std::size_t firstInvalid(std::string_view text);
    static bool isValid(std::string_view text) {
        return firstInvalid(text) == std::string_view::npos;
    }
};
