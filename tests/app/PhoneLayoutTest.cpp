// The assembled program's interface on a phone, upright and turned: every button a
// fingertip each way, on the screen and clear of the others, and every caption within its
// button and every text on the screen, for the menu, the main view and the main view's
// flight controls in each state that shows a different set of them.

#include "AssembledSimulator.h"
#include "Globals.h"
#include "SpaceObjects/Universe.h"
#include "app/assembly/InterfaceBuilder.h"
#include "app/assembly/PhoneLayout.h"
#include "app/assembly/SceneAssembler.h"
#include "platform/runtime/InputSnapshot.h"
#include "platform/runtime/RealTimeClock.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Services.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiTextLabel.h"
#include "platform/ui/UiTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Phone {
    const char* name;
    int width, height;  ///< drawn pixels
    float ratio;        ///< drawn pixels per point
};

// A 390 x 844 point phone drawn at twice its points, held upright and turned.
constexpr Phone Upright{"upright", 780, 1688, 2.0f};
constexpr Phone Turned{"turned", 1688, 780, 2.0f};

bool pressable(const GameObject& o) {
    if (const auto* b = o.getComponent<Button>()) return b->fingertipSized;
    return o.getComponent<Dropdown>() || o.getComponent<Toggle>() || o.getComponent<Slider>();
}

class PhoneScreens : public ::testing::TestWithParam<Phone>, protected AssembledSimulator {
protected:
    void SetUp() override {
        const Phone& p = GetParam();
        input.screenWidth = p.width;
        input.screenHeight = p.height;
        input.pixelRatio = p.ratio;
        std::string error;
        ASSERT_TRUE(assemble(&error)) << error;
    }
    void TearDown() override { dismantle(); }
    /// Presses the named widget as the interface shows it, then lets two frames pass.
    void press(const std::string& name) {
        std::string why;
        ASSERT_TRUE(ui.pressWidget(*scene, name,
                                   glm::vec2(float(GetParam().width), float(GetParam().height)),
                                   &why))
            << why;
        frame();
        frame();
    }

    /// What the screen shows now, checked as a person would look at it: with `fingertips`,
    /// every button a fingertip and clear of the others, and in any case every caption
    /// inside its button and every text on the screen.
    void expectAFingersLayout(const std::string& where, bool fingertips = true) {
        const Phone& p = GetParam();
        const glm::vec2 screen(float(p.width), float(p.height));
        const float fingertip = Canvas::FingertipPoints * p.ratio;
        const auto nodes = UiTree::collect(*scene, screen);
        std::vector<const UiTree::Node*> buttons;
        for (const UiTree::Node& n : nodes)
            if (pressable(*n.object)) buttons.push_back(&n);
        ASSERT_GT(buttons.size(), 3u) << where;
        for (const UiTree::Node* b : fingertips ? buttons : decltype(buttons){}) {
            const std::string name = where + ": " + b->object->name;
            EXPECT_GE(b->rect.width(), fingertip - 0.5f) << name;
            EXPECT_GE(b->rect.height(), fingertip - 0.5f) << name;
            EXPECT_GE(b->rect.min.x, 0.0f) << name;
            EXPECT_GE(b->rect.min.y, 0.0f) << name;
            EXPECT_LE(b->rect.max.x, screen.x) << name;
            EXPECT_LE(b->rect.max.y, screen.y) << name;
        }
        for (std::size_t i = 0; fingertips && i < buttons.size(); ++i)
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                const UiRect& a = buttons[i]->rect;
                const UiRect& b = buttons[j]->rect;
                const bool apart = a.max.x <= b.min.x || b.max.x <= a.min.x ||
                                   a.max.y <= b.min.y || b.max.y <= a.min.y;
                EXPECT_TRUE(apart) << where << ": " << buttons[i]->object->name << " and "
                                   << buttons[j]->object->name << " overlap";
            }
        // Texts: on the screen, and a caption inside its button. The monospace estimate is
        // at least as wide as the interface font.
        for (const UiTree::Node& n : nodes) {
            const UiTextLabel* label = n.object->getComponent<UiTextLabel>();
            if (!label || !label->enabled || label->plainText().empty()) continue;
            // A slider's value stands beside its track, on the screen like any text.
            const UiTree::Node* owner = nullptr;
            for (const UiTree::Node* b : buttons)
                if (n.object->transform().parent() == &b->object->transform() &&
                    !b->object->getComponent<Slider>())
                    owner = b;
            const UiRect bounds = owner ? owner->rect : UiRect{glm::vec2(0.0f), screen};
            for (const PlacedText& piece : label->place(n.rect, TextLayout::monospaceWidth)) {
                const std::string name = where + ": " + n.object->name + " \"" + piece.text + "\"";
                EXPECT_GE(piece.topLeft.x, bounds.min.x - 0.5f) << name << " by " << bounds.min.x - piece.topLeft.x;
                EXPECT_LE(piece.topLeft.x + piece.width, bounds.max.x + 0.5f) << name << " by " << piece.topLeft.x + piece.width - bounds.max.x;
                // A text that shrinks to fit stays in its box, clear of what lies below.
                if (label->shrinkToFit) {
                    EXPECT_LE(piece.topLeft.y, n.rect.max.y + 0.5f) << name;
                    EXPECT_GE(piece.topLeft.y - piece.size, n.rect.min.y - 0.5f) << name;
                }
            }
        }
    }

    UiInput ui;
};

TEST_P(PhoneScreens, TheMenuTakesAFinger) {
    expectAFingersLayout("menu");
}

TEST_P(PhoneScreens, TheMainViewTakesAFinger) {
    InterfaceBuilder::enterSimulation();
    frame();
    frame();
    ASSERT_TRUE(Globals::mainScreenView);
    expectAFingersLayout("main view");
}

// The flight controls come and go with what the camera follows: each set of presses below
// leads to a different set of them on the screen at once.
struct FlightState {
    const char* name;
    std::vector<std::string> presses;
    std::vector<std::string> shown;  ///< among the buttons then on the screen
};

const FlightState FlightStates[] = {
    {"the free-flight models", {"freeFlightMode"},
     {"freeFlightShuttle", "freeFlightWarpship", "buttonLagrangePoints"}},
    {"a free flight", {"freeFlightMode", "freeFlightShuttle"},
     {"engineButton", "engineSlider", "currDir_CounterClockwise", "selectTarget",
      "buttonSpaceshipCockpit"}},
    {"the steering choices", {"freeFlightMode", "freeFlightShuttle", "currDir_CounterClockwise"},
     {"dirSel_Forward", "dirSel_Normal", "dirSel_Locked", "engineButton"}},
    {"the warp ship", {"freeFlightMode", "freeFlightWarpship"}, {"warpStart", "warpSlider"}},
    {"the warp ship warping", {"freeFlightMode", "freeFlightWarpship", "warpStart"},
     {"warpStop", "currDir_Locked"}},
    {"a Lagrange point", {"buttonLagrangePoints"}, {"buttonLagrangeSelection"}},
    {"cinematic mode", {"buttonCinematicInactive"}, {"buttonCinematicActive"}},
};

TEST_P(PhoneScreens, TheFlightControlsTakeAFingerInEachState) {
    InterfaceBuilder::enterSimulation();
    frame();
    frame();
    ASSERT_TRUE(Globals::mainScreenView);
    EXPECT_TRUE(scene->find("freeFlightMode")->activeInHierarchy()) << "at Earth: the launcher";
    for (const FlightState& state : FlightStates) {
        SCOPED_TRACE(state.name);
        // From the same start each time: Earth close up, nothing pressed.
        TearDown();
        SetUp();
        InterfaceBuilder::enterSimulation();
        frame();
        frame();
        for (const std::string& name : state.presses) press(name);
        if (HasFatalFailure()) return;
        for (const std::string& name : state.shown) {
            GameObject* o = scene->find(name);
            EXPECT_TRUE(o && o->activeInHierarchy()) << name << " is shown";
        }
        expectAFingersLayout(state.name);
    }
}

// The mission design with the longest facts it shows: a chemical rocket to another star,
// whose refusal names a propellant mass of fourteen digits and the calendar's end.
TEST_P(PhoneScreens, TheMissionDesignKeepsItsTextsOnTheScreen) {
    InterfaceBuilder::enterSimulation();
    frame();
    frame();
    press("PlanMission");
    press("DestinationStarDropdown=Tau Ceti");
    const UiTextLabel* why = scene->find("SpaceshipDesignRefusal")->getComponent<UiTextLabel>();
    ASSERT_NE(why->plainText().find("more than 1,010,000,000 kg"), std::string::npos)
        << why->plainText();
    // Its buttons are laid out for a pointer, not yet for a finger.
    expectAFingersLayout("mission design", false);
}

// A spacecraft in free flight has the longest list of facts (its orbit, its speeds): on a
// phone either way up they end above the line naming its target, not over it.
TEST_P(PhoneScreens, AFreeFlightsFactsEndAboveItsTargetLine) {
    InterfaceBuilder::enterSimulation();
    frame();
    frame();
    press("freeFlightMode");
    press("freeFlightShuttle");
    const Phone& p = GetParam();
    const auto nodes = UiTree::collect(*scene, glm::vec2(float(p.width), float(p.height)));
    const UiTree::Node* facts = nullptr;
    const UiTree::Node* target = nullptr;
    for (const UiTree::Node& n : nodes) {
        if (n.object->name == "SelectedObjectInfo") facts = &n;
        if (n.object->name == "NextLaunchLine1") target = &n;
    }
    ASSERT_TRUE(facts && target);
    const UiTextLabel* factsText = facts->object->getComponent<UiTextLabel>();
    const UiTextLabel* targetText = target->object->getComponent<UiTextLabel>();
    ASSERT_NE(targetText->plainText().find("Target: "), std::string::npos);
    const std::string plain = factsText->plainText();
    ASSERT_GE(std::count(plain.begin(), plain.end(), '\n'), 8) << plain;
    float lowest = facts->rect.max.y;
    for (const PlacedText& piece : factsText->place(facts->rect, TextLayout::monospaceWidth))
        lowest = std::min(lowest, piece.topLeft.y - piece.size);
    float targetTop = target->rect.min.y;
    for (const PlacedText& piece : targetText->place(target->rect, TextLayout::monospaceWidth))
        targetTop = std::max(targetTop, piece.topLeft.y);
    EXPECT_GE(lowest, targetTop) << "the facts' last line is " << targetTop - lowest
                                 << " pixels into the target's line";
    // Still a text to read: at least 11 points tall.
    const auto placed = factsText->place(facts->rect, TextLayout::monospaceWidth);
    ASSERT_FALSE(placed.empty());
    EXPECT_GE(placed.front().size / p.ratio, 11.0f);
}

TEST_P(PhoneScreens, EveryBoxOfThePhoneLayoutFindsItsObject) {
    GameObject* canvas = scene->find("Canvas");
    ASSERT_TRUE(canvas);
    EXPECT_EQ(PhoneLayout::apply(*canvas), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Phones, PhoneScreens, ::testing::Values(Upright, Turned),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
