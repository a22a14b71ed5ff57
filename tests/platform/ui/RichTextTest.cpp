/*
 * Checks how tagged text is split into runs, each with its own colour, size and weight, and how
 * plain text and colours are read. Tags nest by kind, and a tag that cannot be understood stays in
 * the text as written. Neighbouring runs of the same style come back as one.
 */
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

namespace {

const glm::vec4 kRed{1, 0, 0, 1};
// The named green is half bright, unlike the full green of a hex value such as #00ff00.
const glm::vec4 kGreen{0, 128 / 255.0f, 0, 1};
const glm::vec4 kYellow{1, 1, 0, 1};

// The defaults describe text outside any tag: no colour and a size of 0 mean that no tag has set
// one.
TextRun run(std::string text, std::optional<glm::vec4> color = std::nullopt, float size = 0,
            bool bold = false) {
    return TextRun{std::move(text), color, size, bold};
}

struct ParseCase {
    const char* name;
    const char* text;
    std::vector<TextRun> runs;
};

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, GivesTheRuns) {
    const auto& c = GetParam();
    const auto runs = RichText::parse(c.text);
    // ASSERT stops here on a different count, since the loop below indexes both lists by the same
    // i.
    ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(runs[i].text, c.runs[i].text);
        EXPECT_EQ(runs[i].color.has_value(), c.runs[i].color.has_value());
        // A colour on one side alone has already been reported above; this guard keeps the empty
        // optional from being dereferenced.
        if (runs[i].color && c.runs[i].color) {
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR((*runs[i].color)[k], (*c.runs[i].color)[k], 1e-6);
        }
        EXPECT_EQ(runs[i].size, c.runs[i].size);
        EXPECT_EQ(runs[i].bold, c.runs[i].bold);
    }
}

// In KindsCloseIndependently, </b> ends the bold although the colour was opened later and is still
// open: "a" is red and bold, "b" just red. BadSizesAreLiteral shows that 0, negative numbers, a
// unit suffix and 5000 are all refused, and the pieces stay one run.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextParse,
    ::testing::Values(
        ParseCase{"Plain", "Time speed x 10", {run("Time speed x 10")}}, ParseCase{"Empty", "", {}},
        ParseCase{"NamedColour", "a<color=red>b</color>c", {run("a"), run("b", kRed), run("c")}},
        ParseCase{
            "ColourNamesIgnoreCaseAndQuotes", "<color=\"Yellow\">x</color>", {run("x", kYellow)}},
        ParseCase{"HexColour", "<color=#ff0000>x</color>", {run("x", kRed)}},
        ParseCase{"HexColourWithAlpha",
                  "<color=#00ff0080>x</color>",
                  {run("x", glm::vec4(0, 1, 0, 128 / 255.0f))}},
        ParseCase{"Nested",
                  "<color=red>a<color=green>b</color>c</color>",
                  {run("a", kRed), run("b", kGreen), run("c", kRed)}},
        ParseCase{"SizeAndBoldNestInsideColour",
                  "<color=red><size=40>A</size><b>B</b></color>",
                  {run("A", kRed, 40), run("B", kRed, 0, true)}},
        ParseCase{"KindsCloseIndependently",
                  "<b><color=red>a</b>b</color>",
                  {run("a", kRed, 0, true), run("b", kRed)}},
        ParseCase{"UnclosedStylesTheRest", "x<color=red>y\nz", {run("x"), run("y\nz", kRed)}},
        ParseCase{"UnknownTagIsLiteral", "<i>x</i>", {run("<i>x</i>")}},
        ParseCase{"BadColourIsLiteral", "<color=blorp>x</color>", {run("<color=blorp>x</color>")}},
        ParseCase{"ShortHexIsLiteral", "<color=#fff>x", {run("<color=#fff>x")}},
        ParseCase{"BadSizesAreLiteral",
                  "<size=0>a<size=-3>b<size=12px>c<size=5000>d",
                  {run("<size=0>a<size=-3>b<size=12px>c<size=5000>d")}},
        ParseCase{"StrayClosingTagIsLiteral", "a</color>b</b>", {run("a</color>b</b>")}},
        ParseCase{"LoneAngleBracketsAreText",
                  "1 < 2 <b>3</b> >",
                  {run("1 < 2 "), run("3", std::nullopt, 0, true), run(" >")}},
        ParseCase{"UnterminatedTagIsText", "a <color=red", {run("a <color=red")}},
        ParseCase{"NeighbouringSameStyleMerge",
                  "<color=red>a</color><color=red>b</color>",
                  {run("ab", kRed)}}),
    [](const auto& info) { return std::string(info.param.name); });

// The unknown i tags survive, so the plain text matches what the parsed runs would show.
TEST(RichText, PlainTextDropsOnlyTheTagsItUnderstands) {
    EXPECT_EQ(RichText::plainText("Mass: <color=yellow>5.97e24 kg</color> <i>x</i>"),
              "Mass: 5.97e24 kg <i>x</i>");
}

TEST(RichText, ParsesEveryNamedColourTheTextsUse) {
    for (const char* name : {"red", "green", "yellow", "cyan", "white", "orange", "grey"})
        EXPECT_TRUE(RichText::parseColor(name).has_value()) << name;
    // An empty name is no colour, and a hex value of the right length still fails on one bad
    // digit.
    EXPECT_FALSE(RichText::parseColor("").has_value());
    EXPECT_FALSE(RichText::parseColor("#12345g").has_value());
}

}  // namespace
