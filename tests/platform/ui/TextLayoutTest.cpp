#include "platform/ui/TextLayout.h"

#include "platform/ui/UiTextLabel.h"

#include <gtest/gtest.h>

namespace {

// Every character 10 pixels wide at size 20: easy figures to check positions by.
float measure(std::string_view text, float size, bool) {
    return text.size() * size * 0.5f;
}

struct AlignCase {
    TextAlignment alignment;
    glm::vec2 topLeft;  // of "abcd" (40 x 20) in the rectangle (100, 100)-(300, 200)
};

TEST(TextLayout, AlignsASingleLineInItsRectangle) {
    const UiRect rect{{100, 100}, {300, 200}};
    const std::vector<TextRun> runs{{"abcd", std::nullopt, 0, false}};
    for (const AlignCase c : {AlignCase{TextAlignment::UpperLeft, {100, 200}},
                              AlignCase{TextAlignment::UpperCenter, {180, 200}},
                              AlignCase{TextAlignment::UpperRight, {260, 200}},
                              AlignCase{TextAlignment::MiddleLeft, {100, 160}},
                              AlignCase{TextAlignment::MiddleCenter, {180, 160}},
                              AlignCase{TextAlignment::LowerRight, {260, 120}}}) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        const auto placed = TextLayout::layout(runs, rect, c.alignment, 20, glm::vec4(1), measure);
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_FLOAT_EQ(placed[0].topLeft.x, c.topLeft.x);
        EXPECT_FLOAT_EQ(placed[0].topLeft.y, c.topLeft.y);
        EXPECT_FLOAT_EQ(placed[0].width, 40);
    }
}

TEST(TextLayout, BreaksLinesAndSharesTheBaseLineWithinALine) {
    // "ab" then a large red "C" on the first line, "de" on the second, centred.
    const auto runs = RichText::parse("ab<size=40><color=red>C</color></size>\nde");
    const auto placed = TextLayout::layout(runs, UiRect{{0, 0}, {200, 100}},
                                           TextAlignment::UpperCenter, 20, glm::vec4(1), measure);
    ASSERT_EQ(placed.size(), 3u);
    // First line: 20 + 20 wide, 40 tall, centred at x = 100.
    EXPECT_FLOAT_EQ(placed[0].topLeft.x, 80);
    EXPECT_FLOAT_EQ(placed[1].topLeft.x, 100);
    EXPECT_FLOAT_EQ(placed[1].topLeft.y, 100);
    EXPECT_FLOAT_EQ(placed[0].topLeft.y, 80);  // the small run sits on the line's bottom
    EXPECT_EQ(placed[1].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(placed[0].color, glm::vec4(1));
    // Second line starts below the 40-pixel first line.
    EXPECT_EQ(placed[2].text, "de");
    EXPECT_FLOAT_EQ(placed[2].topLeft.y, 60);
    EXPECT_FLOAT_EQ(placed[2].topLeft.x, 90);
}

TEST(TextLayout, EmptyLinesKeepTheirHeight) {
    const auto runs = RichText::parse("a\n\nb");
    const auto placed = TextLayout::layout(runs, UiRect{{0, 0}, {100, 100}},
                                           TextAlignment::LowerLeft, 10, glm::vec4(1), measure);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_FLOAT_EQ(placed[0].topLeft.y, 30);
    EXPECT_FLOAT_EQ(placed[1].topLeft.y, 10);
}

TEST(TextLayout, MonospaceWidthCountsCodePointsNotBytes) {
    EXPECT_FLOAT_EQ(TextLayout::monospaceWidth("abc", 10, false), 18);
    EXPECT_FLOAT_EQ(TextLayout::monospaceWidth("°C", 10, false), 12);
}

TEST(UiTextLabel, FollowsChangesOfItsTextAndSettings) {
    UiTextLabel label("<color=red>x</color>");
    ASSERT_EQ(label.runs().size(), 1u);
    EXPECT_TRUE(label.runs()[0].color.has_value());
    label.text = "plain <b>y</b>";
    ASSERT_EQ(label.runs().size(), 2u);
    EXPECT_TRUE(label.runs()[1].bold);
    EXPECT_EQ(label.plainText(), "plain y");
    label.richText = false;  // tags shown as written
    EXPECT_EQ(label.plainText(), "plain <b>y</b>");
    label.bold = true;
    ASSERT_EQ(label.runs().size(), 1u);
    EXPECT_TRUE(label.runs()[0].bold);
}

}  // namespace
