// What a first-time user trips over, on the assembled program at 1280×720: buttons that share
// the time slider's band, texts that run off the screen, a search that leaves the pick as a
// far dot, and screens the back key cannot leave.

#include "AssembledSimulator.h"
#include "Globals.h"
#include "Interface/DateEntry.h"
#include "Interface/HelpOverlay.h"
#include "Interface/InterfaceManager.h"
#include "ScriptedRun.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "app/assembly/InterfaceBuilder.h"
#include "app/assembly/SceneAssembler.h"
#include "app/runners/HeadlessRunner.h"
#include "platform/runtime/InputSnapshot.h"
#include "platform/runtime/RealTimeClock.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Services.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiTextLabel.h"
#include "platform/ui/UiTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr float ScreenWidth = 1280.0f;
constexpr float ScreenHeight = 720.0f;
// The time slider's band along the top edge: twice the interface font (1280 / 50 = 25 px).
constexpr float SliderBandBottom = ScreenHeight - 2.0f * 25.0f;

// The main view as the desktop shows it after "Enter the simulation", looking at Earth.
class MainViewLayout : public ::testing::Test, protected AssembledSimulator {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(assemble(&error)) << error;
        InterfaceBuilder::enterSimulation();
        frame();
        frame();
        ASSERT_TRUE(Globals::mainScreenView);
    }
    void TearDown() override { dismantle(); }
};

TEST_F(MainViewLayout, NoButtonSharesTheTimeSlidersBand) {
    // A press inside the band also sets the clock's speed, whatever button lies on top.
    int buttons = 0;
    for (const UiTree::Node& node : UiTree::collect(*scene, {ScreenWidth, ScreenHeight})) {
        if (!node.object->getComponent<Button>()) continue;
        ++buttons;
        EXPECT_LE(node.rect.max.y, SliderBandBottom) << node.object->name;
    }
    EXPECT_GT(buttons, 5) << "the main view's buttons were not found";
}

TEST_F(MainViewLayout, EveryTextStaysOnTheScreen) {
    // The monospace estimate is wider than the interface font, so a text that fits here
    // fits on the desktop too.
    for (const UiTree::Node& node : UiTree::collect(*scene, {ScreenWidth, ScreenHeight})) {
        const UiTextLabel* label = node.object->getComponent<UiTextLabel>();
        if (!label || !label->enabled || label->plainText().empty()) continue;
        const auto pieces = TextLayout::layout(label->runs(), node.rect, label->alignment,
                                               label->effectiveFontSize(), label->color,
                                               TextLayout::monospaceWidth);
        for (const PlacedText& piece : pieces) {
            EXPECT_GE(piece.topLeft.x, 0.0f) << node.object->name << ": " << piece.text;
            EXPECT_LE(piece.topLeft.x + piece.width, ScreenWidth)
                << node.object->name << ": " << piece.text;
        }
    }
}

// Scripted sessions through the headless runner, as the desktop would play them.
using Newcomer = ScriptedRun;

TEST_F(Newcomer, TappingTheTopButtonsOpensThemAndLeavesTheClockAlone) {
    // Taps at the buttons' centres (y up from the bottom edge), as a mouse click makes them.
    const struct {
        const char* what;
        float x, y;
        const char* opened;
    } cases[] = {
        {"search", 1203, 646, "Search Field"},
        {"date", 1082, 646, "Date Field"},
        {"help", 979, 646, "Help Text"},
    };
    for (const auto& c : cases) {
        Globals::resetForTests();
        const auto r = run(
            "@1 widget MenuEnter\n@3 tap " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n",
            8);
        EXPECT_EQ(r.timeScale, 1) << c.what;
        EXPECT_TRUE(shows(r, c.opened)) << c.what;
    }
}

TEST_F(Newcomer, ASearchPickIsZoomedInOnOnceTheGlideEnds) {
    const struct {
        const char* query;
        const char* target;
        double radius;  // metres, as in the catalogue
    } cases[] = {
        {"mars", "Mars", 3.3895e6},
        {"io", "Io", 1.8216e6},
        {"titan", "Titan", 2.57473e6},
    };
    for (const auto& c : cases) {
        Globals::resetForTests();
        const auto r = run(std::string("@1 widget MenuEnter\n@3 widget \"Search Button\"\n") +
                               "@5 text \"" + c.query + "\"\n@7 key enter\n",
                           240);
        EXPECT_EQ(r.target, c.target) << c.query;
        EXPECT_NEAR(r.targetDistance, 2.5 * c.radius, 0.01 * c.radius) << c.query;
        EXPECT_FALSE(r.globals.at("movingCamera").get<bool>()) << c.query;
    }
}

TEST_F(Newcomer, ASearchedStarSystemIsLeftInViewFromAfar) {
    const auto r = run(
        "@1 widget MenuEnter\n@3 widget \"Search Button\"\n@5 text \"alpha\"\n@7 key enter\n", 240);
    EXPECT_EQ(r.target, "Alpha Centauri");
    // Its barycentre has no surface: no zoom down to nothing.
    EXPECT_GT(r.targetDistance, 1e12);
}

TEST_F(Newcomer, TheBackKeyLeavesEveryScreenItsBackButtonLeaves) {
    const struct {
        const char* screen;
        const char* open;    // script lines that open the screen
        const char* shown;   // a text of the screen
        bool mainViewAfter;  // where the back key leads: the main view, else the menu
    } cases[] = {
        {"information", "@1 widget MenuEnter\n@3 widget Information\n", "ObjectInfoBack", true},
        {"size comparison", "@1 widget MenuEnter\n@3 widget \"Compare sizes\"\n",
         "SizeComparisonBack", true},
        {"settings", "@1 widget MenuSettings\n", "ConfigBack", false},
        {"credits", "@1 widget MenuCredits\n", "CreditsBack", false},
        {"tutorials", "@1 widget MenuTutorials\n", "TutorialsBack", false},
    };
    for (const auto& c : cases) {
        Globals::resetForTests();
        const auto opened = run(c.open, 6);
        ASSERT_TRUE(shows(opened, c.shown)) << c.screen;

        Globals::resetForTests();
        const auto r = run(std::string(c.open) + "@6 key escape\n", 9);
        EXPECT_FALSE(shows(r, c.shown)) << c.screen;
        EXPECT_EQ(r.globals.at("mainScreenView").get<bool>(), c.mainViewAfter) << c.screen;
        // One press goes back one screen: from the information screen not on to the menu.
        EXPECT_EQ(shows(r, "MenuEnter"), !c.mainViewAfter) << c.screen;
        EXPECT_TRUE(r.widgetErrors.empty()) << c.screen;
    }
}

TEST_F(Newcomer, CinematicModesFullestStageShowsNothingButTheSky) {
    // Saturn's first view has every kind of button: links, sound, launch list, showcases.
    const std::string enter =
        "@1 widget MenuEnter\n@3 widget \"Search Button\"\n@5 text \"saturn\"\n@7 key enter\n";
    const auto plain = run(enter, 250);
    ASSERT_EQ(plain.target, "Saturn");
    EXPECT_TRUE(shows(plain, "Encyclopedia")) << "the view has its buttons before";

    const auto full = run(enter + "@250 key c\n@252 key c\n", 255);
    EXPECT_EQ(full.globals.at("cinematicModeStatus").get<int>(), 2);
    for (const auto& [widget, text] : full.texts)
        EXPECT_TRUE(text.empty()) << widget << ": " << text;

    // On a touch screen no key shows the controls again: the back gesture does, and stays.
    const auto back = run(enter + "@250 key c\n@252 key c\n@254 back\n", 257);
    EXPECT_EQ(back.globals.at("cinematicModeStatus").get<int>(), 0);
    EXPECT_TRUE(back.globals.at("mainScreenView").get<bool>());
    EXPECT_TRUE(shows(back, "Encyclopedia"));
}

TEST_F(Newcomer, AFarTargetsDateSaysItIsTheLightTimeDate) {
    const struct {
        const char* query;
        const char* target;
        const char* unit;  // of the note's figure
        double low, high;  // the figure's range at any date: the target's distance from Earth
    } cases[] = {
        {"saturn", "Saturn", "min", 66, 92},    // 7.9 to 11.1 AU
        {"jupiter", "Jupiter", "min", 33, 54},  // 4.0 to 6.5 AU
        {"moon", "Moon", "s", 1.1, 1.4},
    };
    for (const auto& c : cases) {
        Globals::resetForTests();
        SCOPED_TRACE(c.query);
        const auto r = run(std::string("@1 widget MenuEnter\n@3 widget \"Search Button\"\n") +
                               "@5 text \"" + c.query + "\"\n@7 key enter\n",
                           250);
        ASSERT_EQ(r.target, c.target);
        ASSERT_TRUE(shows(r, "LightTimeNote"));
        const std::string note = r.texts.at("LightTimeNote");
        const std::string prefix = "seen from Earth, ";
        ASSERT_EQ(note.rfind(prefix, 0), 0u) << note;
        const double figure = std::stod(note.substr(prefix.size()));
        EXPECT_NE(note.find(std::string(" ") + c.unit + " ago"), std::string::npos) << note;
        EXPECT_GE(figure, c.low) << note;
        EXPECT_LE(figure, c.high) << note;
    }
    // Earth's own date is the clock's: no note.
    const auto earth = run("@1 widget MenuEnter\n", 4);
    EXPECT_EQ(earth.target, "Earth");
    EXPECT_TRUE(!shows(earth, "LightTimeNote") || earth.texts.at("LightTimeNote").empty());
}

TEST_F(Newcomer, TheBackKeyInTheMainViewStillLeadsToTheMenu) {
    const auto r = run("@1 widget MenuEnter\n@4 key escape\n", 7);
    EXPECT_FALSE(r.globals.at("mainScreenView").get<bool>());
    EXPECT_TRUE(shows(r, "MenuEnter"));
}

}  // namespace

namespace {

TEST_F(MainViewLayout, TheHelpListFitsItsPanelOnALaptopAndOnAPhone) {
    GameObject* overlay = scene->find("Help Overlay");
    if (!overlay) {
        for (std::size_t i = 0; i < scene->rootCount() && !overlay; ++i)
            if (Transform* t = scene->root(i)->transform().find("Help Overlay"))
                overlay = &t->gameObject();
    }
    ASSERT_NE(overlay, nullptr);
    HelpOverlay* help = overlay->getComponent<HelpOverlay>();
    ASSERT_NE(help, nullptr);
    help->show(true);
    for (const glm::vec2 screen :
         {glm::vec2(1280, 720), glm::vec2(720, 1280), glm::vec2(960, 540)}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        input.screenWidth = int(screen.x);
        input.screenHeight = int(screen.y);
        frame();
        bool found = false;
        UiRect panel{};
        for (const UiTree::Node& node : UiTree::collect(*scene, screen))
            if (node.object->name == "Help Panel") panel = node.rect;
        for (const UiTree::Node& node : UiTree::collect(*scene, screen)) {
            if (node.object->name != "Help Text") continue;
            found = true;
            const UiTextLabel* text = node.object->getComponent<UiTextLabel>();
            for (const PlacedText& piece : TextLayout::layout(
                     text->runs(), node.rect, text->alignment, text->effectiveFontSize(),
                     text->color, TextLayout::monospaceWidth)) {
                EXPECT_GE(piece.topLeft.x, panel.min.x) << piece.text;
                EXPECT_LE(piece.topLeft.x + piece.width, panel.max.x) << piece.text;
                EXPECT_LE(piece.topLeft.y, panel.max.y) << piece.text;
                EXPECT_GE(piece.topLeft.y - piece.size, panel.min.y) << piece.text;
            }
        }
        EXPECT_TRUE(found);
    }
    // On a laptop's screen the list reads at a book's size: side by side in two columns it
    // needs far less shrinking than one long column, which came out 11 pixels high.
    input.screenWidth = 1280;
    input.screenHeight = 720;
    frame();
    for (const UiTree::Node& node : UiTree::collect(*scene, glm::vec2(1280, 720)))
        if (node.object->name == "Help Text") {
            EXPECT_GE(node.object->getComponent<UiTextLabel>()->effectiveFontSize(), 16.0f);
        }
}

}  // namespace

namespace {

TEST_F(MainViewLayout, TheTargetsMagnitudeIsTheOneForWhereTheCameraNowIs) {
    // At the top speed Earth moves some 50,000 km between two frames, three times the
    // distance of the first view; the shown value must not keep any of that step.
    for (const int64_t scale : {int64_t(1), int64_t(10'000), int64_t(100'000'000)}) {
        SCOPED_TRACE(scale);
        Globals::timeScale = scale;
        for (int i = 0; i < 5; ++i) frame();
        SpaceObject* earth = Universe::spaceCameraComponent->targetComponent;
        ASSERT_NE(earth, nullptr);
        ASSERT_EQ(earth->gameObject().name, "Earth");
        const float shown = earth->apparentMagnitude;
        const float now = earth->calculateApparentMagnitude(Universe::view());
        EXPECT_NEAR(shown, now, 0.01);
        // Never brighter than full Earth at that distance, 1 AU from the Sun (H = -3.99).
        const double d = Universe::spaceCameraComponent->distanceFromTarget_m;
        const double full =
            -3.99 + 5.0 * std::log10(d * 1.496e11 / (1.496e11 * 1.496e11)) + 2.5 * std::log10(1.5);
        EXPECT_GT(shown, full - 0.1);
    }
}

}  // namespace

namespace {

GameObject* findInScene(Scene& scene, const std::string& name) {
    if (GameObject* o = scene.find(name)) return o;
    for (std::size_t i = 0; i < scene.rootCount(); ++i)
        if (Transform* t = scene.root(i)->transform().find(name)) return &t->gameObject();
    return nullptr;
}

bool overlaps(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST_F(MainViewLayout, TheDateEntrysReasonStaysInItsPanelClearOfTheButtons) {
    GameObject* root = findInScene(*scene, "Date Entry");
    ASSERT_NE(root, nullptr);
    DateEntry* entry = root->getComponent<DateEntry>();
    ASSERT_NE(entry, nullptr);
    const struct {
        const char* typed;
        const char* reason;
    } cases[] = {
        {"", "Type a date"},
        {"0020-01-01", "Too early: the clock goes back to 0050-12-31 22:59:59 UTC"},
        {"12345-01-01", "Too late"},
        {"a date that is far too long to be one!!", "Not a date"},
    };
    const struct {
        int width, height;
        float ratio;
    } screens[] = {{1280, 720, 1.0f}, {960, 540, 1.0f}, {1170, 2532, 3.0f}, {2532, 1170, 3.0f}};
    for (const auto& screen : screens) {
        input.screenWidth = screen.width;
        input.screenHeight = screen.height;
        input.pixelRatio = screen.ratio;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) + " " +
                         c.typed);
            entry->open();
            entry->text = c.typed;
            entry->submit();
            frame();
            ASSERT_EQ(entry->error.rfind(c.reason, 0) == 0 || (!*c.typed && entry->error.empty()),
                      true)
                << entry->error;
            const glm::vec2 size(screen.width, screen.height);
            UiRect panel{}, field{};
            std::vector<UiRect> buttons;
            const UiTree::Node* status = nullptr;
            const auto nodes = UiTree::collect(*scene, size);
            for (const UiTree::Node& node : nodes) {
                if (node.object->name == "Date Panel") panel = node.rect;
                if (node.object->name == "Date Field") field = node.rect;
                if (node.object->name == "Date Go" || node.object->name == "Date Now")
                    buttons.push_back(node.rect);
                if (node.object->name == "Date Status") status = &node;
            }
            ASSERT_NE(status, nullptr);
            ASSERT_EQ(buttons.size(), 2u);
            const UiTextLabel* text = status->object->getComponent<UiTextLabel>();
            EXPECT_NE(text->plainText().find(std::string(c.reason).substr(0, 8)),
                      std::string::npos);
            // The interface font is a little narrower than the estimate used here.
            for (const PlacedText& piece : TextLayout::layout(
                     text->runs(), status->rect, text->alignment, text->effectiveFontSize(),
                     text->color, TextLayout::monospaceWidth)) {
                const UiRect box{{piece.topLeft.x, piece.topLeft.y - piece.size},
                                 {piece.topLeft.x + piece.width, piece.topLeft.y}};
                EXPECT_GE(box.min.x, panel.min.x) << piece.text;
                EXPECT_LE(box.max.x, panel.max.x) << piece.text;
                EXPECT_GE(box.min.y, panel.min.y) << piece.text;
                EXPECT_LE(box.max.y, field.min.y + 1.0f) << piece.text;
                for (const UiRect& b : buttons) EXPECT_FALSE(overlaps(box, b)) << piece.text;
            }
            entry->close();
        }
    }
}

}  // namespace

namespace {

TEST_F(MainViewLayout, UnitSubscriptsAreReadableBesideTheirText) {
    // The mass line of the main view, then the information screen's mass and insolation: a
    // subscript is 7/10 of its line (to the pixel below), whatever the line's size.
    const auto check = [this](const char* where, glm::vec2 screen) {
        int subscripts = 0;
        for (const UiTree::Node& node : UiTree::collect(*scene, screen)) {
            const UiTextLabel* label = node.object->getComponent<UiTextLabel>();
            if (!label || !label->enabled) continue;
            const float size = label->effectiveFontSize();
            for (const TextRun& run : label->runs()) {
                if (run.size <= 0.0f || run.size >= size) continue;
                ++subscripts;
                EXPECT_GE(run.size, 0.7f * size - 1.0f)
                    << where << " " << node.object->name << ": " << run.text;
            }
        }
        EXPECT_GT(subscripts, 0) << where;
    };
    const glm::vec2 screen(ScreenWidth, ScreenHeight);
    frame();
    check("main view", screen);
    GameObject* info = findInScene(*scene, "Information");
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->getComponent<Button>()->press());
    frame();
    frame();
    check("information screen", screen);
}

}  // namespace

namespace {

TEST_F(MainViewLayout, TheScrollingCreditsNeverPassUnderTheirButton) {
    // The block moves up through the whole panel, so no line may share the button's column.
    ASSERT_NE(InterfaceManager::creditsScreen, nullptr);
    if (InterfaceManager::mainScreen) InterfaceManager::mainScreen->setActive(false);
    InterfaceManager::creditsScreen->setActive(true);
    {
        const glm::vec2 screen(ScreenWidth, ScreenHeight);
        frame();
        const UiTree::Node* text = nullptr;
        UiRect back{};
        const auto nodes = UiTree::collect(*scene, screen);
        for (const UiTree::Node& node : nodes) {
            if (node.object->name == "CreditsText") text = &node;
            if (node.object->name == "CreditsBack") back = node.rect;
        }
        ASSERT_NE(text, nullptr);
        ASSERT_GT(back.width(), 0.0f);
        const UiTextLabel* label = text->object->getComponent<UiTextLabel>();
        int lines = 0;
        for (const PlacedText& piece : TextLayout::layout(
                 label->runs(), text->rect, label->alignment, label->effectiveFontSize(),
                 label->color, TextLayout::monospaceWidth)) {
            ++lines;
            EXPECT_LE(piece.topLeft.x + piece.width, back.min.x) << piece.text;
        }
        EXPECT_GT(lines, 10);
    }
}

}  // namespace
