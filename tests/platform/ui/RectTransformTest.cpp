/*
 * Checks how anchors, pivot, position and size become a rectangle, and how Canvas picks its font
 * size from the screen. The y axis points up, so min is the lower left corner. The table tests
 * hand rectIn a parent rectangle directly, while the nested tests start from a screen size and
 * resolve the rectangle through the chain of parents.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>

namespace {

void expectRect(const UiRect& r, glm::vec2 min, glm::vec2 max) {
    EXPECT_FLOAT_EQ(r.min.x, min.x);
    EXPECT_FLOAT_EQ(r.min.y, min.y);
    EXPECT_FLOAT_EQ(r.max.x, max.x);
    EXPECT_FLOAT_EQ(r.max.y, max.y);
}

struct RectCase {
    const char* name;
    // Anchors are fractions of the parent and pivot is a fraction of the rectangle itself.
    // sizeDelta is added to the distance between the anchors, so it is the full size when they
    // coincide.
    glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    glm::vec2 expectMin, expectMax;  // in a 1000 x 500 parent at (0, 0)
};

class RectInParent : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectInParent, PlacesTheRectangle) {
    const RectCase& c = GetParam();
    GameObject object("r");
    auto& r = object.addComponent<RectTransform>();
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.anchoredPosition = c.position;
    r.sizeDelta = c.sizeDelta;
    expectRect(r.rectIn(UiRect{{0, 0}, {1000, 500}}), c.expectMin, c.expectMax);
}

// Worked example, TopBandStretchedHorizontally: the anchors span 1000 by 0, and sizeDelta (0, 40)
// makes that 1000 by 40. The pivot's y of 1 puts the top edge on the anchor at 500, so the band
// runs from 460 to 500. A negative delta shrinks instead: 1000 - 20 leaves 980, centred from 10 to
// 990.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectInParent,
    ::testing::Values(
        RectCase{"CentredBox",
                 {.5f, .5f},
                 {.5f, .5f},
                 {.5f, .5f},
                 {0, 0},
                 {100, 50},
                 {450, 225},
                 {550, 275}},
        RectCase{"LowerLeftCornerPivotAtCorner",
                 {0, 0},
                 {0, 0},
                 {0, 0},
                 {10, 20},
                 {30, 40},
                 {10, 20},
                 {40, 60}},
        RectCase{"LowerLeftAnchorCentredPivot",
                 {0, 0},
                 {0, 0},
                 {.5f, .5f},
                 {100, 50},
                 {60, 20},
                 {70, 40},
                 {130, 60}},
        RectCase{
            "UpperRightCorner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50}, {945, 445}, {995, 495}},
        RectCase{"StretchedFills", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0}, {1000, 500}},
        RectCase{"StretchedWithNegativeDelta",
                 {0, 0},
                 {1, 1},
                 {.5f, .5f},
                 {0, 0},
                 {-20, -10},
                 {10, 5},
                 {990, 495}},
        RectCase{"StretchedPivotDoesNotMoveIt",
                 {0, 0},
                 {1, 1},
                 {0, 1},
                 {0, 0},
                 {0, 0},
                 {0, 0},
                 {1000, 500}},
        RectCase{"TopBandStretchedHorizontally",
                 {0, 1},
                 {1, 1},
                 {.5f, 1},
                 {0, 0},
                 {0, 40},
                 {0, 460},
                 {1000, 500}},
        RectCase{"PivotAtTopRight",
                 {.5f, .5f},
                 {.5f, .5f},
                 {1, 1},
                 {0, 0},
                 {100, 100},
                 {400, 150},
                 {500, 250}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RectTransform, NestedRectanglesFollowTheirParentsOnEveryScreenSize) {
    Scene scene;
    GameObject& canvas = scene.createObject("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& panel = canvas.createChild("Panel");
    auto& p = panel.addComponent<RectTransform>();
    p.anchorMin = {0.5f, 0.0f};  // the right half of the screen
    p.anchorMax = {1.0f, 1.0f};
    p.sizeDelta = {0, 0};
    GameObject& holder = panel.createChild("Holder");  // no layout: inherits the panel's
    GameObject& button = holder.createChild("Button");
    auto& b = button.addComponent<RectTransform>();
    // On the 800 x 600 screen the panel starts at x = 400, so its upper left corner is (400, 600).
    // The offset (10, -10) puts the button's upper left corner at (410, 590), and the size 80 x 20
    // gives (410, 570) to (490, 590).
    b.setAnchoredBox({0, 1}, {80, 20}, {10, -10});
    b.pivot = {0, 1};

    struct Screen {
        glm::vec2 size, min, max;
    };
    for (const Screen s : {Screen{{800, 600}, {410, 570}, {490, 590}},
                           Screen{{1920, 1080}, {970, 1050}, {1050, 1070}}}) {
        SCOPED_TRACE(s.size.x);
        expectRect(b.screenRect(s.size), s.min, s.max);
        // The same panel edge seen through holder: half the screen width, full height.
        expectRect(RectTransform::rectOf(holder, s.size), {s.size.x / 2, 0}, s.size);
        expectRect(RectTransform::rectOf(canvas, s.size), {0, 0}, s.size);
    }
}

TEST(RectTransform, ScreenPositionPutsThePivotOnThePoint) {
    Scene scene;
    GameObject& canvas = scene.createObject("Canvas");
    GameObject& parent = canvas.createChild("Parent");
    auto& pr = parent.addComponent<RectTransform>();
    pr.setAnchoredBox({0, 0}, {200, 100}, {300, 200});
    pr.pivot = {0, 0};
    GameObject& label = parent.createChild("Label");
    auto& r = label.addComponent<RectTransform>();
    r.setAnchoredBox({0, 0}, {60, 30}, {0, 0});  // centred pivot
    // The parent covers (300, 200) to (500, 300), so the point lies outside it and must not be
    // clamped. Measured from the anchor at the parent's lower left corner, the offset needed is
    // (-250, 500).
    r.setScreenPosition({50, 700}, {1000, 1000});
    const UiRect rect = r.screenRect({1000, 1000});
    EXPECT_FLOAT_EQ(rect.center().x, 50.0f);
    EXPECT_FLOAT_EQ(rect.center().y, 700.0f);
    EXPECT_FLOAT_EQ(rect.width(), 60.0f);
}

TEST(RectTransform, StretchWithInsetsKeepsThemWhateverThePivot) {
    GameObject object("r");
    auto& r = object.addComponent<RectTransform>();
    for (glm::vec2 pivot : {glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(1.0f, 0.25f)}) {
        r.pivot = pivot;
        // The first pair is the left and bottom inset, the second the right and top: 400 - 30 =
        // 370 and 300 - 40 = 260. The pivot is set beforehand, so stretch has to choose a position
        // that cancels its effect.
        r.stretch({10, 20}, {30, 40});
        expectRect(r.rectIn(UiRect{{0, 0}, {400, 300}}), {10, 20}, {370, 260});
    }
}

TEST(Canvas, FontSizeIsAFiftiethOfTheWidthAndNeverZero) {
    struct Case {
        int width, size;
    };
    // The division by 50 drops the fraction: 1920 / 50 is 38.4 and gives 38. At 49 it would give
    // 0, which is raised to 1.
    for (const Case c : {Case{1280, 25}, Case{1920, 38}, Case{50, 1}, Case{49, 1}, Case{0, 1}})
        EXPECT_EQ(Canvas::fontSizeFor(c.width), c.size) << c.width;
}

// A phone held upright is 1170 pixels wide at 3 pixels a point: a fiftieth would be under
// 8 points. High-density screens get at least 11 points; plain ones keep the plain rule.
TEST(Canvas, FontSizeOnAHighDensityScreenNeverFallsBelowElevenPoints) {
    struct Case {
        int width;
        double ratio;
        int size;
    };
    // For 1170 at ratio 3 a fiftieth is 23, below the minimum of 11 * 3 = 33, so 33 wins. At 2532
    // the fiftieth, 50, is already larger. At ratio 1 the minimum does not apply, so 320 still
    // gives 6.
    for (const Case c : {Case{1170, 3.0, 33}, Case{2532, 3.0, 50}, Case{2360, 2.0, 47},
                         Case{1640, 2.0, 32}, Case{320, 1.0, 6}, Case{1280, 1.0, 25}})
        EXPECT_EQ(Canvas::fontSizeFor(c.width, c.ratio), c.size) << c.width << " @" << c.ratio;
}

}  // namespace
