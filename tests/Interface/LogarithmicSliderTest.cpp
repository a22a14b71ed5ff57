#include "Interface/LogarithmicSlider.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/ScreenLine.h"
#include "platform/ui/UiTextLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The three sliders of the program on a 1280×720 screen: font size 25, band height 50.
struct SliderSpec {
    const char* name;
    int y;
    double max;
    bool rounded;
    int steps;
    int mantissaEnd;
    int ticks;  ///< drawn: nine a decade, then the last decade's up to the maximum's digit
    std::vector<std::string> mantissas;
};

const SliderSpec Specs[] = {
    {"time", 720, 1e8, true, 9, 1, 73, {"1", "10", "10", "10", "10", "10", "10", "10", "MAX"}},
    {"delta-v",
     360,
     3e8,
     false,
     10,
     3,
     75,
     {"1", "10", "10", "10", "10", "10", "10", "10", "10", "MAX"}},
    {"warp", 360, 1e4, false, 5, 1, 37, {"1", "10", "10", "10", "MAX"}},
};

class SliderLayout : public ::testing::TestWithParam<SliderSpec> {
protected:
    void SetUp() override {
        const SliderSpec& s = GetParam();
        slider.initSlider(0, s.y, 1280, 50, 1, s.max, s.rounded, parent, glm::vec4(1.0f));
    }
    GameObject parent{"Slider"};
    LogarithmicSlider slider;
};

TEST_P(SliderLayout, StepsTicksAndLabelsFollowTheRange) {
    const SliderSpec& s = GetParam();
    EXPECT_EQ(slider.numberSteps, s.steps);
    EXPECT_EQ(slider.mantissaEndValue, s.mantissaEnd);
    EXPECT_EQ(slider.verticalLines.size(), std::size_t(s.ticks));
    ASSERT_EQ(slider.mantissaTexts.size(), s.mantissas.size());
    for (std::size_t i = 0; i < s.mantissas.size(); ++i)
        EXPECT_EQ(slider.mantissaTexts[i]->text, s.mantissas[i]) << "label " << i;
    // Exponents 1 … for every labelled decade but the first and a bare "MAX".
    for (std::size_t i = 0; i < slider.exponentTexts.size(); ++i)
        EXPECT_EQ(slider.exponentTexts[i]->text, std::to_string(i + 1));
}

TEST_P(SliderLayout, EveryDecadeHasTheSameWidth) {
    const auto& p = slider.stepPositionX;
    const int decades = static_cast<int>(std::log10(GetParam().max));
    ASSERT_GE(p.size(), std::size_t(decades + 1));
    const float first = p[1] - p[0];
    for (int e = 1; e <= decades; ++e) EXPECT_NEAR(p[e] - p[e - 1], first, 1.0f) << "decade " << e;
    // The scale starts at the margin and, for a round maximum, ends at the other margin.
    EXPECT_EQ(p[0], 40.0f);
    if (GetParam().mantissaEnd == 1) {
        EXPECT_NEAR(p[decades], 1280 - 40, 1.0f);
    }
}

TEST_P(SliderLayout, HidingHidesEveryLineAndLabel) {
    slider.setActive(false);
    for (GameObject* o : slider.mantissaObjects) EXPECT_FALSE(o->activeInHierarchy());
    for (GameObject* o : slider.exponentObjects) EXPECT_FALSE(o->activeInHierarchy());
    EXPECT_FALSE(slider.sliderValueLine->gameObject().activeInHierarchy());
    EXPECT_FALSE(slider.horizontalLine->gameObject().activeInHierarchy());
    slider.setActive(true);
    EXPECT_TRUE(slider.verticalLines.back()->gameObject().activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Sliders, SliderLayout, ::testing::ValuesIn(Specs), [](const auto& info) {
    std::string n = info.param.name;
    n.erase(std::remove(n.begin(), n.end(), '-'), n.end());
    return n;
});

class TimeSlider : public ::testing::Test {
protected:
    void SetUp() override {
        slider.initSlider(0, 720, 1280, 50, 1, 1e8, true, parent, glm::vec4(0, 1, 1, 1));
    }
    /// Screen x of a value on the scale (150 pixels a decade from x = 40).
    static float xOf(double value) { return float(40 + 150 * std::log10(value)); }
    GameObject parent{"Time Slider"};
    LogarithmicSlider slider;
};

TEST_F(TimeSlider, TouchesSnapDownToTheLadder) {
    const struct {
        float x;
        double expected;
    } cases[] = {
        {xOf(25), 20},      // between the 20 and 30 ticks
        {xOf(29.9), 20},    // just short of 30
        {xOf(31), 30},      // just past 30
        {xOf(9.5), 9},      // one digit below the decade
        {xOf(4567), 4000},  // one significant digit, rounded down
        {xOf(2.5e7), 2e7},  // high on the scale
        {10.0f, 1},         // left of the first tick: the minimum
        {-500.0f, 1},       // far left of the screen
        {1279.0f, 1e8},     // at the end
        {5000.0f, 1e8},     // drag far past the end
    };
    for (const auto& c : cases) {
        slider.setSlider(c.x);
        EXPECT_DOUBLE_EQ(slider.getSliderValue(), c.expected) << "x = " << c.x;
        EXPECT_DOUBLE_EQ(slider.sliderLogValue, std::log10(c.expected)) << "x = " << c.x;
    }
}

TEST_F(TimeSlider, HitTestIsStrictExceptAtTheBottom) {
    const struct {
        float x, y;
        bool hit;
    } cases[] = {
        {640, 700, true},     {640, 670, true},   // bottom edge (720 - 50) is inside
        {640, 669.9f, false}, {640, 720, false},  // below the band; the top edge is outside
        {0, 700, false},      {0.5f, 700, true}, {1280, 700, false}, {1279.5f, 700, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(slider.checkSlider(c.x, c.y), c.hit) << c.x << ", " << c.y;
}

TEST_F(TimeSlider, ValueBarRunsFromGreenToRedAndNeverVanishes) {
    const struct {
        double value;
        glm::vec4 colour;
        float endX;
    } cases[] = {
        {1, {0, 1, 0, 1}, 40 + 5},  // shortest bar: a tenth of the band's height
        {1e2, {0.5f, 1, 0, 1}, 40 + 300}, {1e4, {1, 1, 0, 1}, 40 + 600},
        {1e6, {1, 0.5f, 0, 1}, 40 + 900}, {1e8, {1, 0, 0, 1}, 40 + 1200},
    };
    for (const auto& c : cases) {
        slider.setSliderValue(c.value);
        const ScreenLine& bar = *slider.sliderValueLine;
        ASSERT_EQ(bar.points.size(), 2u);
        EXPECT_NEAR(bar.points[1].x, c.endX, 0.01f) << c.value;
        EXPECT_FLOAT_EQ(bar.points[1].y, 720 - 37.5f);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(bar.color[i], c.colour[i], 1e-5f) << c.value;
    }
}

TEST_F(TimeSlider, SettingAValueClampsWithoutSnapping) {
    const struct { double in, out; } cases[] = {{3456, 3456}, {0.2, 1}, {-7, 1}, {5e9, 1e8}};
    for (const auto& c : cases) {
        slider.setSliderValue(c.in);
        EXPECT_DOUBLE_EQ(slider.getSliderValue(), c.out) << c.in;
    }
}

TEST(DeltaVSlider, ThreeSignificantDigitsAndTheEndOfTheScale) {
    GameObject parent("Delta-v Slider");
    LogarithmicSlider slider;
    slider.initSlider(0, 360, 1280, 50, 1, 3e8, false, parent, glm::vec4(1.0f));
    const float p0 = slider.stepPositionX[0];
    const float decade = slider.stepPositionX[1] - p0;
    const auto xOf = [&](double v) { return float(p0 + decade * std::log10(v)); };
    const struct {
        float x;
        double expected;
    } cases[] = {
        {xOf(3456.4), 3450},    {xOf(1.005), 1}, {xOf(299), 299},
        {xOf(2.985e8), 2.98e8}, {1279.0f, 3e8},  {9000.0f, 3e8},
    };
    for (const auto& c : cases) {
        slider.setSlider(c.x);
        EXPECT_NEAR(slider.getSliderValue(), c.expected, c.expected * 1e-9) << c.expected;
    }
    // The final "MAX" stands at the right end, between two decades.
    EXPECT_EQ(slider.mantissaTexts.back()->text, "MAX");
}

TEST(SliderSnap, RoundsDownToOneOrThreeDigits) {
    const struct {
        double in;
        bool rounded;
        double out;
    } cases[] = {{3456, true, 3000},   {3456, false, 3450}, {99.99, true, 90},
                 {99.99, false, 99.9}, {0.5, true, 1},      {7, false, 7}};
    for (const auto& c : cases)
        EXPECT_NEAR(LogarithmicSlider::snap(c.in, c.rounded), c.out, 1e-9) << c.in;
}

}  // namespace
