#include "Interface/OverlayLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(OverlayLayoutWrap, BreaksAtSpacesWithinTheColumns) {
    const struct {
        const char* text;
        std::size_t columns;
        const char* wrapped;
    } cases[] = {
        {"Too early: the clock goes back", 12, "Too early:\nthe clock\ngoes back"},
        {"short", 40, "short"},
        // A word longer than a line keeps a line of its own rather than being cut.
        {"see 2031-03-05T14:07:09Z now", 10, "see\n2031-03-05T14:07:09Z\nnow"},
        // Line breaks of the text stay, and start the count again.
        {"one two\nthree four", 9, "one two\nthree\nfour"},
        // Characters, not bytes: "°C" is two columns.
        {"15 °C and 59 °F", 8, "15 °C\nand 59\n°F"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OverlayLayout::wrap(c.text, c.columns), c.wrapped) << c.text;
}

TEST(OverlayLayoutWrap, ColumnsOfAWidthNeverDropToNothing) {
    EXPECT_EQ(OverlayLayout::columnsIn(620.0f, 25.0f), 40u);
    EXPECT_EQ(OverlayLayout::columnsIn(5.0f, 25.0f), 1u);
    EXPECT_EQ(OverlayLayout::columnsIn(620.0f, 0.0f), 1u);
}

}  // namespace
