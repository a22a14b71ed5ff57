// The search box: prefix matches over every system, star, planet and moon (case, order,
// limits, no match), typing and picking with keys or taps, and the glide to the pick.

#include "Interface/SearchBox.h"

#include "Interface/InterfaceFixture.h"
#include "Interface/KeyboardFocus.h"
#include "platform/runtime/InputSnapshot.h"
#include "platform/runtime/Services.h"
#include "platform/ui/Button.h"

#include <string>
#include <vector>

namespace {

// Adds a second scene to the fixture's universe, with the search box in it and an input snapshot
// that the tests fill by hand. The helpers put a key or some text into the snapshot and run one
// frame.
class SearchBoxTest : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        // A moon of Mars, so a prefix matches in both systems.
        phobos = &planet(3)->gameObject().createChild("Phobos").addComponent<SpaceObject>();
        phobos->objectType = spaceObjectType::SATELLITE;
        phobos->parentSpaceObject = planet(3);
        // The four indices mirror the place where the record is pushed below: system 0, star 0,
        // planet 3, satellite 0.
        phobos->setIndex(0, 0, 3, 0);
        Satellite record;
        record.satelliteObject = &phobos->gameObject();
        record.satelliteObjectComponent = phobos;
        Universe::solarSystems[0].stars[0].planets[3].satellites.push_back(record);

        Services services;
        services.input = &input;
        typing = std::make_unique<Scene>(services);
        GameObject& screen = typing->createObject("MainScreen");
        box = &SearchBox::build(screen);
        frame();
    }

    void frame() {
        // The update comes first so that the box sees the input, and beginFrame then ends that
        // input's life. Otherwise text would be typed again in the next frame, and a backspace
        // after "Ma" would not leave "M".
        typing->update();
        input.beginFrame();
    }
    void key(const std::string& name) {
        // Replaces the keys but leaves textTyped alone, so a test can set text beforehand and have
        // both arrive in the same frame.
        input.keysDown = {name};
        frame();
    }
    void type(const std::string& text) {
        input.textTyped = text;
        frame();
    }

    static std::vector<std::string> names(const std::vector<SpaceObject*>& found) {
        std::vector<std::string> out;
        for (const SpaceObject* b : found) out.push_back(SearchBox::nameOf(*b));
        return out;
    }

    SpaceObject* phobos = nullptr;
    // Declared before the scene that is given its address, and therefore destroyed after it.
    InputSnapshot input;
    std::unique_ptr<Scene> typing;
    SearchBox* box = nullptr;
};

// The letter "p" shows the ordering. From system 1 Proxima Centauri b comes before Phobos,
// although it is later in the alphabet. With -1 no system is preferred and the names alone decide.
// An empty query matches nothing rather than everything.
TEST_F(SearchBoxTest, PrefixMatchesIgnoreCaseAndListTheCurrentSystemFirstThenByName) {
    const struct {
        const char* query;
        short currentSystem;
        std::vector<std::string> expected;
    } cases[] = {
        {"m", 0, {"Mars", "Mercury", "Moon"}},
        {"MA", 0, {"Mars"}},
        {"eArTh", 0, {"Earth"}},
        {"s", 0, {"Solar System", "Sun"}},
        {"alpha", 0, {"Alpha Centauri"}},
        {"p", 0, {"Phobos", "Proxima Centauri b"}},
        {"p", 1, {"Proxima Centauri b", "Phobos"}},
        {"p", -1, {"Phobos", "Proxima Centauri b"}},
        {"Proxima Centauri b", 0, {"Proxima Centauri b"}},
        {"", 0, {}},
        {"x", 0, {}},
        {"Earthx", 0, {}},
        {"ars", 0, {}},  // inside a name is not a prefix
    };
    for (const auto& c : cases)
        EXPECT_EQ(names(SearchBox::findMatches(c.query, c.currentSystem)), c.expected)
            << c.query << " from system " << c.currentSystem;
}

// The cut is made on the ordered list: "m" has three matches, and a limit of 2 drops Moon, the
// last by name. A limit of zero gives an empty list.
TEST_F(SearchBoxTest, TheListStopsAtTheLimitKeepingTheBestMatches) {
    EXPECT_EQ(names(SearchBox::findMatches("m", 0, 2)),
              (std::vector<std::string>{"Mars", "Mercury"}));
    EXPECT_TRUE(SearchBox::findMatches("m", 0, 0).empty());
}

TEST_F(SearchBoxTest, RowsSayWhatEachMatchIs) {
    // A moon's row also names the body it orbits, while stars and systems show only their kind.
    EXPECT_EQ(SearchBox::describe(*moon), "Moon - moon of Earth");
    EXPECT_EQ(SearchBox::describe(*sun), "Sun - star");
    EXPECT_EQ(SearchBox::describe(*alphaCentauriBody), "Alpha Centauri - star system");
}

TEST_F(SearchBoxTest, SlashOpensWithoutTypingTheSlashAndTakesTheKeyboard) {
    ASSERT_FALSE(box->isOpen());
    // Pressing slash yields a key and a character in one frame, so both are supplied here. The
    // query must still be empty afterwards.
    input.textTyped = "/";
    key("slash");
    EXPECT_TRUE(box->isOpen());
    EXPECT_EQ(box->query, "");
    EXPECT_TRUE(KeyboardFocus::heldBy(box));
    key("escape");
    EXPECT_FALSE(box->isOpen());
    EXPECT_FALSE(KeyboardFocus::held());
}

TEST_F(SearchBoxTest, TypingBackspaceArrowsAndEnterGlideToTheChosenMatch) {
    look(earth);
    key("slash");
    type("Ma");
    EXPECT_EQ(names(box->matches), (std::vector<std::string>{"Mars"}));
    key("backspace");
    EXPECT_EQ(box->query, "M");
    EXPECT_EQ(names(box->matches), (std::vector<std::string>{"Mars", "Mercury", "Moon"}));
    // The shorter query has widened the list to three rows. From row 0 the keys lead to 1, 2 and
    // back to 1, which is Mercury.
    key("down");
    key("down");
    key("up");
    EXPECT_EQ(box->selected, 1);
    key("enter");
    EXPECT_FALSE(box->isOpen());
    EXPECT_EQ(camera->targetComponent, planet(0));  // Mercury
    EXPECT_TRUE(Globals::movingCamera);
    EXPECT_FALSE(KeyboardFocus::held());
}

TEST_F(SearchBoxTest, UpFromTheFirstRowWrapsToTheLast) {
    key("slash");
    type("m");
    key("up");
    // "m" lists three rows, numbered 0 to 2, so stepping up from 0 lands on 2.
    EXPECT_EQ(box->selected, 2);
}

TEST_F(SearchBoxTest, ATapOnARowGlidesToThatMatch) {
    look(earth);
    key("slash");
    type("p");
    GameObject* panel = &box->transform().child(1)->gameObject();
    // The panel's child 1 is the status label and the match rows come after it, with the second
    // row at child 3. A new child placed ahead of the rows would shift this index.
    GameObject* secondRow = &panel->transform().child(3)->gameObject();
    ASSERT_TRUE(secondRow->activeInHierarchy());
    ASSERT_TRUE(secondRow->getComponent<Button>()->press());
    // Seen from the Earth, "p" lists Phobos first, so the second row leads to a planet of another
    // system.
    EXPECT_EQ(camera->targetComponent, Universe::solarSystems[1].planets[0].planetObjectComponent);
    EXPECT_FALSE(box->isOpen());
}

TEST_F(SearchBoxTest, NoMatchSaysSoAndEnterKeepsTheFieldOpen) {
    look(earth);
    key("slash");
    type("zz");
    EXPECT_TRUE(box->matches.empty());
    const auto* status =
        box->transform().child(1)->child(1)->gameObject().getComponent<UiTextLabel>();
    EXPECT_EQ(status->text, "No match");
    // With nothing to pick, Enter must neither close the field nor move the camera, so the query
    // can still be corrected.
    key("enter");
    EXPECT_TRUE(box->isOpen());
    EXPECT_EQ(camera->targetComponent, earth);
    EXPECT_FALSE(Globals::movingCamera);
}

TEST_F(SearchBoxTest, LeavingTheMainViewClosesTheField) {
    key("slash");
    Globals::mainScreenView = false;
    // The flag takes effect at the next update, where the box closes itself and also gives up the
    // keyboard.
    frame();
    EXPECT_FALSE(box->isOpen());
    EXPECT_FALSE(KeyboardFocus::held());
}

}  // namespace
