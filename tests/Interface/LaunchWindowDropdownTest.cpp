// The launch-window list: its options for a planet and a moon, what an entry picks, the
// window it computes, the reset, the open-list flag and when the list is offered.

#include "Interface/LaunchWindowDropdown.h"

#include "platform/ui/Dropdown.h"

#include "InterfaceFixture.h"

namespace {

class LaunchWindowDropdownTest : public InterfaceFixture {
protected:
    // The base SetUp has to run first: it resets the globals and would undo the date. The fixed
    // date keeps the computed windows the same whatever day the test runs. Caption and dropdown
    // are in place before the list component that works with them is added.
    void SetUp() override {
        InterfaceFixture::SetUp();
        Globals::date = *DateTime::fromCivil(2030, 1, 1, 0, 0, 0, 0, DateTime::Kind::Utc);
        GameObject& o = scene.createObject("Launch Window");
        caption = &o.createChild("Caption").addComponent<UiTextLabel>();
        dropdown = &o.addComponent<Dropdown>();
        list = &o.addComponent<LaunchWindowDropdown>();
    }
    UiTextLabel* caption = nullptr;
    Dropdown* dropdown = nullptr;
    LaunchWindowDropdown* list = nullptr;
};

TEST_F(LaunchWindowDropdownTest, OptionsNameTheInnerBodiesByL1AndTheOuterOnesByL2) {
    using V = std::vector<std::string>;
    // Entry 0 is the heading and the origin itself is left out. Bodies nearer the parent than the
    // origin are reached from L1, those farther out from L2. A moon without siblings keeps the
    // heading alone, while origins that are neither planet nor moon get no entries, not even the
    // heading.
    const struct {
        const char* what;
        SpaceObject* origin;
        V expected;
    } cases[] = {
        {"the third planet",
         earth,
         {"Select Launch Window", "From L1 to Mercury", "From L1 to Venus", "From L2 to Mars",
          "From L2 to Jupiter"}},
        {"the first planet",
         planet(0),
         {"Select Launch Window", "From L2 to Venus", "From L2 to Earth", "From L2 to Mars",
          "From L2 to Jupiter"}},
        {"the last planet",
         jupiter,
         {"Select Launch Window", "From L1 to Mercury", "From L1 to Venus", "From L1 to Earth",
          "From L1 to Mars"}},
        {"a lone moon", moon, {"Select Launch Window"}},
        {"a star", sun, {}},
        {"a star system", solarSystemBody, {}},
        {"nothing", nullptr, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LaunchWindowDropdown::optionsFor(c.origin), c.expected) << c.what;
}

TEST_F(LaunchWindowDropdownTest, AnEntryMapsBackToItsBodySkippingTheOrigin) {
    // Seen from Earth, planet index 2, entries before its place are one ahead of the planet index
    // and later ones equal to it: entry 2 is planet 1, entry 3 is planet 3. The heading and
    // entries out of range give null.
    const struct {
        int entry;
        SpaceObject* expected;
    } cases[] = {{0, nullptr},   {1, planet(0)}, {2, planet(1)}, {3, planet(3)},
                 {4, planet(4)}, {5, nullptr},   {-1, nullptr}};
    for (const auto& c : cases)
        EXPECT_EQ(LaunchWindowDropdown::destinationFor(earth, c.entry), c.expected) << c.entry;
}

TEST_F(LaunchWindowDropdownTest, StartsEmptyAndIsBuiltForTheCameraTarget) {
    look(earth);
    scene.update();
    EXPECT_EQ(Globals::launchWindowOrigin, earth);
    EXPECT_FALSE(Globals::updateLaunchWindow);
    // The heading and the four other planets.
    EXPECT_EQ(dropdown->options.size(), 5u);
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(caption->text, "Select Launch Window");

    // The camera moves to a star: the list is emptied on the next rebuild.
    Globals::launchWindowOrigin = sun;
    // The flag asks for one rebuild, and the update clears it. The camera still looks at Earth
    // here: the rebuild goes by launchWindowOrigin, not by the camera.
    Globals::updateLaunchWindow = true;
    scene.update();
    EXPECT_TRUE(dropdown->options.empty());
    EXPECT_EQ(caption->text, "Select Launch Window");
}

TEST_F(LaunchWindowDropdownTest, PickingADestinationComputesItsWindowAndClosesTheList) {
    look(earth);
    scene.update();
    // Opening the list does not raise the flag at once; the component notices the open list on its
    // next update.
    dropdown->press();
    scene.update();
    EXPECT_TRUE(Globals::selectLaunchWindow) << "the open list keeps touches from the camera";

    // The pick takes effect inside setValue, without another frame: the window is computed, the
    // list closed and the flag lowered. Entry 3 is Mars, as Earth is skipped.
    dropdown->setValue(3);
    EXPECT_FALSE(Globals::selectLaunchWindow);
    EXPECT_FALSE(dropdown->expanded());
    EXPECT_EQ(Globals::launchWindowDestination, planet(3));
    EXPECT_EQ(caption->text, "From L2 to Mars");
    EXPECT_GE(Globals::nextLaunchWindowDate, Globals::date);
    EXPECT_GT(Globals::nextLaunchWindowEnd, Globals::nextLaunchWindowDate);
    EXPECT_EQ(Globals::launchWindowDestinationText, "L2 to Mars");

    // Going back to the heading drops the choice; minValue as the date stands for no window.
    dropdown->setValue(0);
    EXPECT_EQ(Globals::launchWindowDestination, nullptr);
    EXPECT_EQ(Globals::nextLaunchWindowDate, DateTime::minValue());

    // Picks Venus first, so that the reset has a choice to undo.
    dropdown->setValue(2);
    list->resetLaunchWindow();
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(caption->text, "Select Launch Window");

    dropdown->press();
    scene.update();
    dropdown->press();  // closed without a pick
    scene.update();
    EXPECT_FALSE(Globals::selectLaunchWindow);
}

TEST_F(LaunchWindowDropdownTest, TheListIsOfferedForAPlanetOrMoonWithCompanions) {
    // A star with a single planet, built apart from the fixture's bodies, which have no planet
    // without siblings. The two components are plain locals of this test and are not entered in
    // the registry.
    GameObject extra("Extra");
    auto& loneParent = extra.createChild("Lone star").addComponent<SpaceObject>();
    loneParent.objectType = spaceObjectType::STAR;
    // The count includes the planet itself, so 1 means no companions. The Moon's row works the
    // same way through Earth's nChildren of 1.
    loneParent.nChildren = 1;
    auto& lonePlanet = extra.createChild("Lone planet").addComponent<SpaceObject>();
    lonePlanet.parentSpaceObject = &loneParent;
    // The second and third rows change one thing each from the first, so a failure points to the
    // condition at fault: time must run forwards and cinematic mode must be off.
    const struct {
        const char* what;
        const SpaceObject* target;
        int direction;
        CinematicModeStatus mode;
        bool visible;
    } cases[] = {
        {"a planet among five", earth, 1, CinematicModeStatus::Inactive, true},
        {"backwards", earth, -1, CinematicModeStatus::Inactive, false},
        {"cinematic", earth, 1, CinematicModeStatus::Active, false},
        {"a planet alone around its star", &lonePlanet, 1, CinematicModeStatus::Inactive, false},
        {"the only moon of its planet", moon, 1, CinematicModeStatus::Inactive, false},
        {"a star", sun, 1, CinematicModeStatus::Inactive, false},
        {"no target", nullptr, 1, CinematicModeStatus::Inactive, false},
    };
    for (const auto& c : cases) {
        // Direction and mode reach selectorVisible through globals, so both are set again for each
        // row.
        Globals::timeDirection = c.direction;
        Globals::cinematicModeStatus = c.mode;
        EXPECT_EQ(LaunchWindowDropdown::selectorVisible(c.target), c.visible) << c.what;
    }
}

}  // namespace
