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

TEST(TextLayout, WrapsAtSpacesToTheWidth) {
    // 10 pixels a character at size 20; a width of 100 holds ten characters.
    auto plain = [](const std::vector<TextRun>& runs) {
        std::string out;
        for (const TextRun& r : runs) out += r.text;
        return out;
    };
    const struct {
        const char* text;
        float width;
        const char* wrapped;
    } cases[] = {
        {"short one", 100, "short one"},
        {"one two three four", 100, "one two\nthree four"},
        {"exactly ten", 100, "exactly\nten"},
        {"ab cdefghijklmnop qr", 100, "ab\ncdefghijklmnop\nqr"},
        {"line one\nline two is long", 100, "line one\nline two\nis long"},
        {"a <color=red>red word</color> wraps here", 100, "a red word\nwraps here"},
        {"nospaceatallinthislongline", 100, "nospaceatallinthislongline"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto runs = TextLayout::wrapped(RichText::parse(c.text), c.width, 20, measure);
        EXPECT_EQ(plain(runs), c.wrapped);
        // The runs keep their styles: the break lands in the run that held the space.
        EXPECT_EQ(runs.size(), RichText::parse(c.text).size());
    }
    // A larger run takes more room a character.
    const auto big = TextLayout::wrapped(RichText::parse("ab <size=40>cdef</size>"), 100, 20, measure);
    EXPECT_EQ(plain(big), "ab\ncdef");
}

TEST(UiTextLabel, AWrappingLabelKeepsItsLinesInsideItsBox) {
    UiTextLabel label("the trajectory needs 4,153,145,671,561 kg of propellant, more than "
                      "1,010,000,000 kg; the arrival would fall after the latest date");
    label.fontSize = 20;
    label.alignment = TextAlignment::MiddleRight;
    const UiRect box{{400, 0}, {800, 100}};
    auto widest = [&] {
        float lo = 1e9f, hi = -1e9f;
        for (const PlacedText& p : label.place(box, measure)) {
            lo = std::min(lo, p.topLeft.x);
            hi = std::max(hi, p.topLeft.x + p.width);
        }
        return std::pair{lo, hi};
    };
    EXPECT_LT(widest().first, box.min.x) << "the text should not fit on one line";
    label.wrap = true;
    const auto [lo, hi] = widest();
    EXPECT_GE(lo, box.min.x);
    EXPECT_LE(hi, box.max.x);
    // Too many lines for the box: shrinking to fit keeps them inside it, still wrapped.
    label.fontSize = 30;
    label.shrinkToFit = true;
    float top = -1e9f, bottom = 1e9f;
    for (const PlacedText& p : label.place(box, measure)) {
        EXPECT_GE(p.topLeft.x, box.min.x) << p.text;
        top = std::max(top, p.topLeft.y);
        bottom = std::min(bottom, p.topLeft.y - p.size);
    }
    EXPECT_LE(top, box.max.y + 0.5f);
    EXPECT_GE(bottom, box.min.y - 0.5f);
}

TEST(UiTextLabel, ACaptionShrinksToTheWidthOfItsButton) {
    // 18 characters, 180 pixels at size 20, in a button 150 wide and 40 high.
    UiTextLabel caption("Trajectory details");
    caption.fontSize = 20;
    caption.alignment = TextAlignment::MiddleCenter;
    const UiRect button{{0, 0}, {150, 40}};
    ASSERT_EQ(caption.place(button, measure).size(), 1u);
    EXPECT_LT(caption.place(button, measure)[0].topLeft.x, 0.0f);
    caption.shrinkToFit = true;  // the height alone: it fits that way
    EXPECT_LT(caption.place(button, measure)[0].topLeft.x, 0.0f);
    caption.shrinkToWidth = true;
    const PlacedText p = caption.place(button, measure)[0];
    EXPECT_GE(p.topLeft.x, -0.01f);
    EXPECT_LE(p.topLeft.x + p.width, 150.01f);
    EXPECT_NEAR(p.size, 20.0f * 150.0f / 180.0f, 0.01f) << "no smaller than it must";
    // A caption that fits keeps its size.
    caption.text = "Back";
    EXPECT_FLOAT_EQ(caption.place(button, measure)[0].size, 20.0f);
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
