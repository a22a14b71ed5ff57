// Typing into a text field: characters, backspace over UTF-8, control characters, the limit.

#include "Interface/KeyboardFocus.h"

#include "platform/runtime/InputSnapshot.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyboardFocusTyping, AppliesTypedTextAndBackspaceWithinTheLimit) {
    const struct {
        const char* before;
        const char* typed;
        bool backspace;
        std::size_t limit;
        const char* after;
        bool changed;
    } cases[] = {
        {"Ma", "rs", false, 40, "Mars", true},
        {"Mars", "", true, 40, "Mar", true},
        {"", "", true, 40, "", false},
        {"Gliese 58\xC3\xA9", "", true, 40, "Gliese 58", true},  // a whole é goes
        {"a", "b\n\tc\x7F", false, 40, "abc", true},             // control characters dropped
        {"abc", "de", false, 4, "abcd", true},
        {"abc", "\xC3\xA9", false, 4, "abc", false},  // a two-byte é does not fit in one byte
        {"2031", "-", true, 40, "203-", true},        // backspace, then the typed text
        // Bytes that make no whole character are dropped, the text stays UTF-8.
        {"a", "\xE2\x82", false, 40, "a", false},            // a euro sign cut off
        {"a", "\xC3" "b", false, 40, "ab", true},             // a lead byte without its tail
        {"a", "\xff\xfe\x80", false, 40, "a", false},        // never UTF-8
        {"a", "\xC0\xAF", false, 40, "a", false},            // an overlong '/'
        {"a", "\xED\xA0\x80", false, 40, "a", false},        // a lone surrogate
        {"a", "\xE2\x82\xAC", false, 40, "a\xE2\x82\xAC", true},  // the whole euro sign
    };
    for (const auto& c : cases) {
        InputSnapshot input;
        input.textTyped = c.typed;
        if (c.backspace) input.keysDown.insert("backspace");
        std::string text = c.before;
        EXPECT_EQ(KeyboardFocus::applyTyping(text, input, c.limit), c.changed) << c.before;
        EXPECT_EQ(text, c.after) << c.before << " + " << c.typed;
    }
}

TEST(KeyboardFocusOwner, OnlyTheHolderGivesTheKeyboardBack) {
    int a = 0, b = 0;
    KeyboardFocus::take(&a);
    KeyboardFocus::release(&b);
    EXPECT_TRUE(KeyboardFocus::heldBy(&a));
    KeyboardFocus::take(&b);
    EXPECT_FALSE(KeyboardFocus::heldBy(&a));
    KeyboardFocus::release(&b);
    EXPECT_FALSE(KeyboardFocus::held());
}

}  // namespace
