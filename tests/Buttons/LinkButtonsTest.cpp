// When the main view's main-menu, encyclopedia and space-agency buttons are shown.

#include "Buttons/MainMenuButton.h"
#include "Buttons/NasaButton.h"
#include "Buttons/WikipediaButton.h"
#include "Interface/InterfaceManager.h"

#include "Interface/InterfaceFixture.h"

namespace {

// Puts the three buttons under a main screen, each as a component on a holder whose child "Button"
// is what gets shown or hidden. The ship is a target of spacecraft type.
class LinkButtonsTest : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        mainScreen = &scene.createObject("MainScreen");
        InterfaceManager::mainScreen = mainScreen;
        menu = add<MainMenuButton>("MainMenuButton");
        nasa = add<NasaButton>("NasaButton");
        wiki = add<WikipediaButton>("WikipediaButton");
        ship.addComponent<SpaceObject>().objectType = spaceObjectType::SPACESHIP;
    }
    void TearDown() override {
        InterfaceManager::clearPanels();
        InterfaceFixture::TearDown();
    }
    // The child exists before the component is added, and it is the child that is returned, since
    // the tests read its active state.
    template <class T>
    GameObject* add(const std::string& name) {
        GameObject& holder = mainScreen->createChild(name);
        GameObject* button = &holder.createChild("Button");
        holder.addComponent<T>();
        return button;
    }

    GameObject* mainScreen = nullptr;
    GameObject* menu = nullptr;
    GameObject* nasa = nullptr;
    GameObject* wiki = nullptr;
    GameObject ship{"Explorer"};
};

// The rows run in order on the same scene and each builds on the state left before it, so moving
// one can change what the others test.
TEST_F(LinkButtonsTest, EachButtonShowsOnlyWhenItCanAct) {
    const struct {
        const char* what;
        std::function<void()> setup;
        bool menu, nasa, wiki;
    } cases[] = {
        {"Earth with both links", [&] { look(earth); }, true, true, true},
        {"Earth without a space-agency page", [&] { earth->infoUrlNasa.clear(); }, true, false,
         true},
        {"a body without links", [&] { look(jupiter); }, true, false, false},
        {"cinematic mode hides only the menu button",
         [&] {
             look(earth);
             // Restores the link that the second row cleared.
             earth->infoUrlNasa = "https://science.nasa.gov/earth/";
             Globals::cinematicModeStatus = CinematicModeStatus::Active;
         },
         false, true, true},
        {"a spacecraft",
         [&] {
             // Cinematic mode goes off first, so that the hidden menu button is down to the ship
             // alone.
             Globals::cinematicModeStatus = CinematicModeStatus::Inactive;
             look(ship.getComponent<SpaceObject>());
         },
         false, false, false},
        {"no target", [&] { look(nullptr); }, false, false, false},
    };
    for (const auto& c : cases) {
        c.setup();
        scene.update();
        EXPECT_EQ(menu->activeSelf(), c.menu) << c.what;
        EXPECT_EQ(nasa->activeSelf(), c.nasa) << c.what;
        EXPECT_EQ(wiki->activeSelf(), c.wiki) << c.what;
    }
}

// Asks shown() directly, without a scene update. Earth stays the target throughout, so only the
// screen changes: active, then inactive, then none at all.
TEST_F(LinkButtonsTest, TheMenuButtonNeedsTheMainViewOnScreen) {
    look(earth);
    EXPECT_TRUE(MainMenuButton::shown());
    mainScreen->setActive(false);
    EXPECT_FALSE(MainMenuButton::shown());
    InterfaceManager::mainScreen = nullptr;
    EXPECT_FALSE(MainMenuButton::shown());
}

}  // namespace
