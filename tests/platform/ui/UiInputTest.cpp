/*
 * Drives the interface's input pass with scripted gestures on a laid-out scene and checks which
 * widgets react and how. In the fixture a script fills an InputSnapshot frame by frame,
 * UiInput::process turns it into presses on the scene's widgets, and listeners write what they
 * hear to a shared log. Two flags that UiInput holds by address show whether a button press or a
 * slider drag is under way. Other tests call hit testing, named presses or the widgets' own
 * methods directly, without a script. Coordinates are pixels with y counted upwards.
 */
#include "platform/ui/UiInput.h"

#include "platform/runtime/InputSnapshot.h"
#include "platform/runtime/ScriptedInput.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTextLabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Has to agree with the screen size set in the fixture's InputSnapshot, or the boxes computed here
// and those the input pass uses would differ.
constexpr glm::vec2 kScreen{1000, 500};

/// A canvas on a 1000 x 500 screen, widgets placed by their lower-left corner and size,
/// and a script runner that logs what the widgets report.
class UiInputFixture : public ::testing::Test {
protected:
    void SetUp() override {
        pressingButton = false;
        movingSlider = false;
        canvas = &scene.createObject("Canvas");
        canvas->addComponent<Canvas>();
    }
    void TearDown() override {
        pressingButton = false;
        movingSlider = false;
    }

    // With the pivot and both anchors at the lower-left corner, min is an offset from the parent's
    // lower-left corner, not a screen position. A child at (50, 50) in a parent at (100, 100)
    // therefore starts at (150, 150) on screen.
    static GameObject& place(GameObject& parent, const std::string& name, glm::vec2 min,
                             glm::vec2 size) {
        GameObject& o = parent.createChild(name);
        auto& r = o.addComponent<RectTransform>();
        r.pivot = {0, 0};
        r.setAnchoredBox({0, 0}, size, min);
        return o;
    }
    GameObject& place(const std::string& name, glm::vec2 min, glm::vec2 size) {
        return place(*canvas, name, min, size);
    }
    // The listeners copy the name because the parameter is often a temporary string that is gone
    // by the time an event fires. They are registered before a test can add its own, which matters
    // to tests whose listeners destroy or disable the button.
    Button& button(GameObject& parent, const std::string& name, glm::vec2 min, glm::vec2 size) {
        GameObject& o = place(parent, name, min, size);
        o.addComponent<Image>();
        auto& b = o.addComponent<Button>();
        b.onPointerDown.addListener([this, name] { log.push_back(name + " down"); });
        b.onPointerUp.addListener([this, name] { log.push_back(name + " up"); });
        b.onClick.addListener([this, name] { log.push_back(name + " click"); });
        return b;
    }
    Button& button(const std::string& name, glm::vec2 min, glm::vec2 size) {
        return button(*canvas, name, min, size);
    }

    /// Runs frames 0..last of a script through the input pass; `each` sees every frame.
    template <class Each>
    void run(const std::string& script, int last, Each each) {
        std::string error;
        auto parsed = ScriptedInput::parse(script, &error);
        ASSERT_TRUE(parsed) << error;
        for (int f = 0; f <= last; ++f) {
            input.beginFrame();
            parsed->fill(f, input);
            // The pass runs after the script has filled the frame and before the callback, so the
            // callback sees the input as the interface leaves it for later readers.
            ui.process(scene, input);
            each(f);
        }
    }
    void run(const std::string& script, int last) {
        run(script, last, [](int) {});
    }

    Scene scene;
    GameObject* canvas = nullptr;
    InputSnapshot input = [] {
        InputSnapshot s;
        s.screenWidth = 1000;
        s.screenHeight = 500;
        return s;
    }();
    bool pressingButton = false;  ///< the flags the input reports its gestures in
    bool movingSlider = false;
    // The flags are declared before this member because its initializer takes their addresses.
    // Those pointers aim at the fixture, not at the local UiInput, so they stay valid when that
    // object is returned.
    UiInput ui = [this] {
        UiInput input;
        input.setGestureFlags({&pressingButton, &movingSlider});
        return input;
    }();
    std::vector<std::string> log;
};

// The dash for null lets the tables of expected hits write "nothing there" as an ordinary name.
std::string nameOf(const Component* c) {
    return c ? c->gameObject().name : "-";
}
std::string nameOf(const GameObject* o) {
    return o ? o->name : "-";
}

// The target is the topmost picture or widget under the point, and the widget is the nearest
// pressable one found from there up through its parents. At (155, 155) the target is Icon but the
// widget is its parent Front. Overlay has only the canvas above it, so it blocks Front at (290,
// 290) without passing the press on.
TEST_F(UiInputFixture, HitTestingFindsTheTopmostWidgetAndBubblesToItsButton) {
    button("Back", {0, 0}, {200, 200});
    Button& front = button("Front", {100, 100}, {200, 200});
    GameObject& icon =
        place(front.gameObject(), "Icon", {50, 50}, {20, 20});  // (150, 150) on screen
    icon.addComponent<Image>();
    GameObject& label = place(front.gameObject(), "Label", {100, 20}, {50, 20});
    label.addComponent<UiTextLabel>("text does not stop presses");
    place("Overlay", {250, 250}, {100, 100}).addComponent<Image>();
    // Covers the whole screen and comes last on its canvas, so it would take nearly every point
    // below if inactive objects were not skipped.
    Button& hidden = button("Hidden", {0, 0}, {1000, 500});
    hidden.gameObject().setActive(false);
    // A later canvas with a higher order is on top even though it comes later in the tree.
    GameObject& popup = scene.createObject("Popup");
    popup.addComponent<Canvas>().sortingOrder = 5;
    button(popup, "PopupButton", {0, 400}, {100, 100});
    GameObject& low = scene.createObject("Low");
    low.addComponent<Canvas>().sortingOrder = -1;
    // Shares the area around (50, 450) with PopupButton, where order 5 beats order -1. At (500,
    // 450) nothing else is in the way and this button is hit.
    button(low, "Under", {0, 400}, {1000, 100});

    struct Case {
        glm::vec2 point;
        const char* target;
        const char* widget;
    };
    const auto nodes = UiTree::collect(scene, kScreen);
    for (const Case c :
         {Case{{50, 50}, "Back", "Back"},
          Case{{150, 120}, "Front", "Front"},  // overlap: the later sibling
          Case{{155, 155}, "Icon", "Front"},   // a picture inside the button
          Case{{210, 125}, "Front", "Front"},  // text is not a target
          Case{{290, 290}, "Overlay", "-"},    // a plain picture swallows it
          Case{{320, 320}, "Overlay", "-"}, Case{{50, 450}, "PopupButton", "PopupButton"},
          Case{{500, 450}, "Under", "Under"},
          Case{{700, 50}, "-", "-"},     // empty screen: the camera's
          Case{{200, 50}, "-", "-"}}) {  // right edge is outside
        const auto hit = UiInput::hitTest(nodes, c.point);
        EXPECT_EQ(nameOf(hit.target), c.target) << c.point.x << "," << c.point.y;
        EXPECT_EQ(nameOf(hit.widget), c.widget) << c.point.x << "," << c.point.y;
    }
}

// The tap goes down on frame 1 and up on frame 2, so both the flag and the button's own pressed
// state are true on frame 1 alone.
TEST_F(UiInputFixture, TapPressesReleasesAndClicksWithThePressFlagWhileHeld) {
    Button& b = button("Play", {100, 100}, {100, 50});
    std::vector<bool> flag;
    std::vector<bool> held;
    run("@1 tap 150 120\n", 3, [&](int) {
        flag.push_back(pressingButton);
        held.push_back(b.pressed());
    });
    EXPECT_EQ(log, (std::vector<std::string>{"Play down", "Play up", "Play click"}));
    EXPECT_EQ(flag, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(held, (std::vector<bool>{false, true, false, false}));
    EXPECT_FALSE(movingSlider);
}

// A click needs the press and the release over the same button, whatever the pointer does in
// between. Leaving and coming back still clicks, releasing outside gives only the up event, and a
// press begun elsewhere gives nothing even if it ends on the button.
TEST_F(UiInputFixture, ClickNeedsTheReleaseOverTheButton) {
    button("Play", {100, 100}, {100, 50});
    struct Case {
        const char* name;
        const char* script;
        std::vector<std::string> log;
    };
    const std::vector<Case> cases{
        {"DraggedOff", "@1 drag 150 120 600 120 3\n", {"Play down", "Play up"}},
        {"DraggedOffAndBack",
         "@1 mouse down left 150 120\n@2 mouse move 600 120\n@3 mouse up left 160 130\n",
         {"Play down", "Play up", "Play click"}},
        {"StartedElsewhere", "@1 drag 600 120 150 120 3\n", {}},
        {"MouseClick",
         "@1 mouse down left 150 120\n@2 mouse up left 150 120\n",
         {"Play down", "Play up", "Play click"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // A new UiInput for each case keeps any press state from leaking out of the case before.
        ui = UiInput();
        run(c.script, 8);
        EXPECT_EQ(log, c.log);
        EXPECT_FALSE(pressingButton);
    }
}

TEST_F(UiInputFixture, AClickWithinOneFrameOnAButtonIsGoneFromTheInputElsewhereItStays) {
    // A slow frame brings a quick click's press and release together: on a button both are
    // the interface's, so whatever reads the mouse after it (the camera) sees no click.
    button("Play", {100, 100}, {100, 50});
    const int left = static_cast<int>(MouseButton::Left);
    std::vector<std::pair<bool, bool>> edges;
    // The first pair falls on the button and the second on empty screen, each with press and
    // release in a single frame.
    run("@1 mouse down left 150 120\n@1 mouse up left 150 120\n"
        "@3 mouse down left 600 300\n@3 mouse up left 600 300\n",
        3, [&](int f) {
            if (f == 1 || f == 3) edges.emplace_back(input.mouseDown[left], input.mouseUp[left]);
        });
    EXPECT_EQ(log, (std::vector<std::string>{"Play down", "Play up", "Play click"}));
    EXPECT_EQ(edges, (std::vector<std::pair<bool, bool>>{{false, false}, {true, true}}));
    EXPECT_FALSE(pressingButton);
}

TEST_F(UiInputFixture, DisabledButtonsAndPicturesSwallowPressesWithoutEvents) {
    Button& off = button("Off", {0, 0}, {100, 100});
    off.interactable = false;
    button("Below", {300, 0}, {100, 100});
    place("Cover", {300, 0}, {100, 100}).addComponent<Image>();
    // Each starts at the opposite of the expected value, so the checks fail if the callback never
    // reaches frame 1 or frame 4.
    bool flagOnDisabled = false, flagOnCover = true;
    run("@1 tap 50 50\n@4 tap 350 50\n", 6, [&](int f) {
        if (f == 1) flagOnDisabled = pressingButton;
        if (f == 4) flagOnCover = pressingButton;
    });
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(flagOnDisabled);  // still the interface's press: the camera stays put
    EXPECT_FALSE(flagOnCover);
    EXPECT_FALSE(pressingButton);
}

// Both presses share one flag, so it may drop only when the last of them ends. The drag starts on
// frame 1, moves on frames 2 to 7 and lets go on frame 8 at (60, 50), still over its button, which
// is why Hold clicks as well.
TEST_F(UiInputFixture, SecondFingerDoesNotEndTheFirstFingersPress) {
    button("Hold", {0, 0}, {100, 100});
    button("Tap", {500, 0}, {100, 100});
    std::vector<bool> flag;
    run("@1 drag 50 50 60 50 6\n@2 tap 550 50\n", 9,
        [&](int) { flag.push_back(pressingButton); });
    EXPECT_EQ(log, (std::vector<std::string>{"Hold down", "Tap down", "Tap up", "Tap click",
                                             "Hold up", "Hold click"}));
    // Held from the drag's first frame (1) until its release (8); the tap's release at
    // frame 3 leaves it set.
    EXPECT_EQ(flag,
              (std::vector<bool>{false, true, true, true, true, true, true, true, false, false}));
}

TEST_F(UiInputFixture, ReleasesElsewhereLeaveFlagsOfOtherGesturesAlone) {
    button("Play", {0, 0}, {100, 100});
    place("Picture", {500, 0}, {100, 100}).addComponent<Image>();
    // A self-drawn slider's drag outside the widgets set this; the interface must not end it.
    movingSlider = true;
    // One tap on a button, one on a plain picture and one on empty screen: none of these releases
    // may clear a flag that this UiInput did not set.
    run("@1 tap 50 50\n@3 tap 550 50\n@5 tap 900 400\n", 7);
    EXPECT_TRUE(movingSlider);
}

// The track runs from x = 100 to 600 for values 0 to 10, so every 100 pixels are worth 2. The
// pointer is at 100 on frame 1 and moves 100 per frame: frame 3 is at 300 and gives 4, and frame 7
// at 700 is held at 10. Its height leaves the track from frame 2 on without ending the drag.
TEST_F(UiInputFixture, SliderDragSetsValuesFromTheHorizontalPositionOnly) {
    GameObject& o = place("Volume", {100, 0}, {500, 50});
    auto& s = o.addComponent<Slider>();
    s.minValue = 0;
    s.maxValue = 10;
    s.wholeNumbers = true;
    std::vector<float> changes;
    s.onValueChanged.addListener([&](float v) { changes.push_back(v); });
    std::vector<float> values;
    std::vector<bool> moving;
    // From the left end to well past the right end, drifting up off the track on the way.
    run("@1 drag 100 25 700 400 6\n", 8, [&](int) {
        values.push_back(s.value());
        moving.push_back(movingSlider);
    });
    EXPECT_EQ(values, (std::vector<float>{0, 0, 2, 4, 6, 8, 10, 10, 10}));
    // There is no 0 at the start and no second 10 at the end, because listeners hear only of
    // values that differ from the current one.
    EXPECT_EQ(changes, (std::vector<float>{2, 4, 6, 8, 10}));
    EXPECT_EQ(moving, (std::vector<bool>{false, true, true, true, true, true, true, true, false}));
    EXPECT_FALSE(s.dragging());
    EXPECT_FALSE(pressingButton);
}

TEST_F(UiInputFixture, TapOnTheTrackJumpsThereAndFollowsTheFillAndHandle) {
    GameObject& o = place("Engine", {0, 0}, {400, 40});
    auto& s = o.addComponent<Slider>();
    s.maxValue = 5;
    GameObject& fillArea = place(o, "Fill Area", {0, 0}, {400, 40});
    GameObject& fill = fillArea.createChild("Fill");
    fill.addComponent<RectTransform>().stretch();
    GameObject& handle = o.createChild("Handle");
    handle.addComponent<RectTransform>().setAnchoredBox({0, 0.5f}, {10, 40}, {0, 0});
    // The paths are child indices from the slider down: {0, 0} is the first child of the first
    // child, here Fill, and {1} is the second child, Handle. Creating the children in another
    // order would point them at other objects.
    s.fillPath = {0, 0};
    s.handlePath = {1};
    run("@1 tap 300 20\n", 2);
    // 300 of 400 pixels along a range of 0 to 5 is 3.75, and the fill's right edge and the
    // handle's centre end up at that same x of 300.
    EXPECT_FLOAT_EQ(s.value(), 3.75f);
    scene.update();  // the slider's own frame hook places its fill and handle
    const UiRect fillRect = RectTransform::rectOf(fill, kScreen);
    EXPECT_FLOAT_EQ(fillRect.max.x, 300.0f);
    EXPECT_FLOAT_EQ(RectTransform::rectOf(handle, kScreen).center().x, 300.0f);
}

// The list hangs from the control's lower edge at y = 400 in rows 50 high: row 0 covers 350 to
// 400, row 1 covers 300 to 350, and row 2 covers 250 to 300, exactly over Below. The log has to
// stay empty because an open list takes the press before anything under it.
TEST_F(UiInputFixture, DropdownOpensSelectsAndClosesWithoutPressingWhatIsBelow) {
    GameObject& o = place("Mission", {0, 400}, {200, 50});
    auto& d = o.addComponent<Dropdown>();
    d.options = {"Orbit", "Landing", "Flyby"};
    std::vector<int> changes;
    d.onValueChanged.addListener([&](int i) { changes.push_back(i); });
    button("Below", {0, 250}, {200, 50});  // under the second option row (350..300 is row 0)

    run("@1 tap 100 420\n", 3);
    EXPECT_TRUE(d.expanded());
    run("@1 tap 100 320\n", 3);  // row 1: 350..300
    EXPECT_FALSE(d.expanded());
    EXPECT_EQ(d.value(), 1);
    EXPECT_EQ(changes, (std::vector<int>{1}));

    run("@1 tap 100 420\n@4 tap 100 270\n", 6);  // open, then a tap on row 2 over "Below"
    EXPECT_EQ(d.value(), 2);
    EXPECT_TRUE(log.empty());

    // A tap outside the list only closes it: the value stays 2 and no change is reported.
    run("@1 tap 100 420\n@4 tap 800 100\n", 6);  // open, then a tap beside the list
    EXPECT_FALSE(d.expanded());
    EXPECT_EQ(d.value(), 2);
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));
}

// The control spans y = 60 to 110, and the rows need 150 pixels. Opened upwards, the last row sits
// on the control at 110 to 160, row 1 at 160 to 210 and row 0 at 210 to 260, so the options still
// read from top to bottom.
TEST_F(UiInputFixture, ADropdownNearTheBottomOpensUpwardsInReadingOrder) {
    // 60 px above the bottom edge: three 50 px rows do not fit below.
    GameObject& o = place("Launch", {0, 60}, {200, 50});
    auto& d = o.addComponent<Dropdown>();
    d.options = {"Select", "Venus", "Mars"};
    const UiRect rect = RectTransform::rectOf(o, kScreen);
    ASSERT_TRUE(d.opensUpwards(rect));
    for (int i = 0; i < 3; ++i) {
        const UiRect row = d.optionRect(i, rect);
        EXPECT_GE(row.min.y, rect.max.y) << i;  // above the drop-down, none off the screen
        EXPECT_FLOAT_EQ(row.height(), 50.0f) << i;
        // Each row's top is the previous row's bottom, so the rows neither overlap nor leave gaps.
        if (i > 0) {
            EXPECT_FLOAT_EQ(row.max.y, d.optionRect(i - 1, rect).min.y) << i;
        }
    }
    EXPECT_FLOAT_EQ(d.optionRect(2, rect).min.y, rect.max.y);  // the last one on the control

    run("@1 tap 100 80\n@4 tap 100 185\n", 6);  // open, then the middle row: 160..210
    EXPECT_FALSE(d.expanded());
    EXPECT_EQ(d.value(), 1);

    // Where the rows fit below, they stay below.
    GameObject& high = place("High", {300, 400}, {200, 50});
    auto& h = high.addComponent<Dropdown>();
    h.options = d.options;
    // From y = 400 downwards there is ample room for the same three rows.
    EXPECT_FALSE(h.opensUpwards(RectTransform::rectOf(high, kScreen)));
}

// The toggle starts off, so three taps report on, off, on. The taps are three frames apart, which
// lets each release finish before the next press.
TEST_F(UiInputFixture, ToggleFlipsOnEachTap) {
    auto& t = place("Sound", {0, 0}, {50, 50}).addComponent<Toggle>();
    std::vector<bool> changes;
    t.onValueChanged.addListener([&](bool on) { changes.push_back(on); });
    run("@1 tap 25 25\n@4 tap 25 25\n@7 tap 25 25\n", 9);
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(t.isOn());
}

// Listeners may hide or destroy their own widget in the middle of its press. The logging listener
// runs first, so the down event is still recorded, but nothing after the widget's disappearance
// is: no up for Hide and Gone, no click for Vanish. Afterwards only Hide may be touched, since the
// references to the other two point at destroyed objects.
TEST_F(UiInputFixture, HidingOrDestroyingAWidgetDuringItsPressEndsItQuietly) {
    Button& hide = button("Hide", {0, 0}, {100, 100});
    hide.onPointerDown.addListener([&] { hide.gameObject().setActive(false); });
    Button& gone = button("Gone", {500, 0}, {100, 100});
    gone.onPointerDown.addListener([&] { scene.destroyImmediate(gone.gameObject()); });
    Button& vanish = button("Vanish", {800, 0}, {100, 100});
    vanish.onPointerUp.addListener([&] { scene.destroyImmediate(vanish.gameObject()); });
    run("@1 drag 50 50 60 50 3\n@6 drag 550 50 560 50 3\n@11 tap 850 50\n", 14);
    EXPECT_EQ(log,
              (std::vector<std::string>{"Hide down", "Gone down", "Vanish down", "Vanish up"}));
    EXPECT_FALSE(hide.pressed());
    EXPECT_FALSE(pressingButton);
    EXPECT_FALSE(ui.holding());
}

// A press by name takes a plain name for buttons and toggles, or name=value for sliders, toggles
// and drop-downs. It fails for widgets that are hidden, disabled or unknown, and for values that
// do not fit the widget.
TEST_F(UiInputFixture, NamedPressesReachWidgetsByName) {
    button("Time Faster", {0, 0}, {100, 100});
    Button& off = button("Locked", {200, 0}, {100, 100});
    off.interactable = false;
    button("Hidden", {400, 0}, {100, 100}).gameObject().setActive(false);
    auto& s = place("Altitude", {0, 200}, {300, 30}).addComponent<Slider>();
    s.maxValue = 100;
    auto& t = place("Clouds", {400, 200}, {30, 30}).addComponent<Toggle>();
    auto& d = place("Star", {600, 200}, {200, 30}).addComponent<Dropdown>();
    d.options = {"Solar System", "<color=yellow>Alpha Centauri</color>", "Sirius"};

    struct Case {
        const char* name;
        bool ok;
    };
    // The cases run in order on the same widgets, so the final values depend on it. Clouds flips
    // on and is then set off. Star goes to 1 by its text, matched without the colour tags, and
    // then to 2 by its index. The refused values leave both as they were.
    for (const Case c :
         {Case{"Time Faster", true}, Case{"Locked", false}, Case{"Hidden", false},
          Case{"Nobody", false}, Case{"Altitude=42.5", true}, Case{"Altitude", false},
          Case{"Altitude=high", false}, Case{"Clouds", true}, Case{"Clouds=off", true},
          Case{"Clouds=maybe", false}, Case{"Star=Alpha Centauri", true}, Case{"Star=2", true},
          Case{"Star=7", false}, Case{"Time Faster=1", false}}) {
        std::string error;
        EXPECT_EQ(ui.pressWidget(scene, c.name, kScreen, &error), c.ok) << c.name;
        // The error text is filled exactly when the press fails, so callers can rely on either
        // sign.
        EXPECT_EQ(error.empty(), c.ok) << c.name << ": " << error;
    }
    EXPECT_EQ(
        log, (std::vector<std::string>{"Time Faster down", "Time Faster up", "Time Faster click"}));
    EXPECT_FLOAT_EQ(s.value(), 42.5f);
    EXPECT_FALSE(t.isOn());
    EXPECT_EQ(d.value(), 2);
    EXPECT_FALSE(pressingButton);
}

// press() runs down, up and click without any input pass and has to check the button again between
// them. Gone is destroyed in its down event, so nothing follows. Off logs its up event before its
// second listener disables it, so only the click is dropped. Both calls still return true.
TEST(Button, ScriptedPressStopsWhenAListenerDestroysOrDisablesTheButton) {
    Scene scene;
    std::vector<std::string> log;
    // The explicit reference return type matters: plain deduction would hand back a copy, and the
    // listeners added later would sit on that copy instead of the scene's button.
    auto make = [&](const std::string& name) -> Button& {
        auto& b = scene.createObject(name).addComponent<Button>();
        b.onPointerUp.addListener([&log, name] { log.push_back(name + " up"); });
        b.onClick.addListener([&log, name] { log.push_back(name + " click"); });
        return b;
    };
    Button& gone = make("Gone");
    gone.onPointerDown.addListener([&] { scene.destroyImmediate(gone.gameObject()); });
    Button& off = make("Off");
    off.onPointerUp.addListener([&] { off.interactable = false; });
    EXPECT_TRUE(gone.press());
    EXPECT_TRUE(off.press());
    EXPECT_EQ(log, (std::vector<std::string>{"Off up"}));
}

TEST(Slider, ClampsRoundsAndIgnoresNonFiniteValues) {
    Slider s;
    s.minValue = 10;
    s.maxValue = 2;  // reversed ends still mean 2..10
    s.wholeNumbers = true;
    std::vector<float> changes;
    s.onValueChanged.addListener([&](float v) { changes.push_back(v); });
    struct Case {
        float in, out;
    };
    // The values are set one after another: 5.4 rounds to 5, 5.6 to 6, -3 is raised to 2 and 99
    // lowered to 10. NaN and infinity then leave 10 in place and report no change.
    for (const Case c : {Case{5.4f, 5}, Case{5.6f, 6}, Case{-3, 2}, Case{99, 10},
                         Case{std::nanf(""), 10}, Case{INFINITY, 10}}) {
        s.setValue(c.in);
        EXPECT_FLOAT_EQ(s.value(), c.out) << c.in;
    }
    EXPECT_EQ(changes, (std::vector<float>{5, 6, 2, 10}));
}

// An index outside the options is moved to the nearest valid one: with two options 5 becomes 1 and
// -1 becomes 0. With no options the value is 0, the text is empty and the list refuses to open.
TEST(Dropdown, SelectionStaysWithinTheOptions) {
    Dropdown d;
    EXPECT_EQ(d.value(), 0);
    EXPECT_EQ(d.selectedText(), "");
    d.show();
    EXPECT_FALSE(d.expanded());  // nothing to choose from
    d.options = {"a", "b"};
    d.setValue(5);
    EXPECT_EQ(d.value(), 1);
    d.setValue(-1);
    EXPECT_EQ(d.value(), 0);
    // Shrinking the list to one entry makes index 1 invalid, and the silent setter limits it just
    // as the normal one does.
    d.options = {"only"};
    d.setValueWithoutNotify(1);
    EXPECT_EQ(d.selectedText(), "only");
}

}  // namespace

namespace {

// Reads the box that hit testing uses, after any growth for fingertips, unlike
// RectTransform::rectOf, which takes an object instead of collected nodes. The first node with the
// name wins, so names should be unique. A missing name fails the test but still returns an empty
// box, letting the remaining cases run.
UiRect rectOf(const std::vector<UiTree::Node>& nodes, const std::string& name) {
    for (const UiTree::Node& n : nodes)
        if (n.object->name == name) return n.rect;
    ADD_FAILURE() << "no node " << name;
    return {};
}

}  // namespace

// Boxes below 90 pixels grow around their centre. Thin is 40 high around y = 220 and becomes 175
// to 265. Corner would reach from 945 to 1035 across, so it is moved back to 910 to 1000. Caption
// keeps its own size but follows the lower-left corner of its grown parent.
TEST_F(UiInputFixture, PressableBoxesTakeAFingertipAndStayOnTheScreen) {
    // A 3x screen: a fingertip is 90 pixels.
    canvas->getComponent<Canvas>()->pixelRatio = 3.0f;
    button("Thin", {400, 200}, {200, 40});        // too low: grows up and down
    button("Corner", {980, 480}, {20, 20});       // grows, then back onto the screen
    button("Roomy", {100, 100}, {120, 100});      // already a fingertip each way
    GameObject& caption = place(button("Small", {600, 300}, {30, 30}).gameObject(), "Caption",
                                {0, 0}, {30, 30});
    caption.addComponent<UiTextLabel>("Go");
    place("Picture", {0, 0}, {10, 10}).addComponent<Image>();  // nothing to press: as laid out
    const auto nodes = UiTree::collect(scene, kScreen);
    const struct {
        const char* name;
        glm::vec2 min, max;
    } cases[] = {{"Thin", {400, 175}, {600, 265}},   {"Corner", {910, 410}, {1000, 500}},
                 {"Roomy", {100, 100}, {220, 200}},  {"Small", {570, 270}, {660, 360}},
                 {"Caption", {570, 270}, {600, 300}}, {"Picture", {0, 0}, {10, 10}}};
    for (const auto& c : cases) {
        const UiRect r = rectOf(nodes, c.name);
        EXPECT_EQ(r.min, c.min) << c.name;
        EXPECT_EQ(r.max, c.max) << c.name;
    }
    // A press where only the grown box reaches lands on the button.
    EXPECT_EQ(nameOf(UiInput::hitTest(nodes, {500, 250}).widget), "Thin");
}

// The cells are 10 pixels wide and touch each other. Grown to 90 they would all cover each other's
// centres, and the last sibling would take every press, so grid cells switch the growth off.
TEST_F(UiInputFixture, GridCellsKeepTheirSizeSoEachPressLandsOnTheCellDrawnThere) {
    canvas->getComponent<Canvas>()->pixelRatio = 3.0f;
    for (int i = 0; i < 3; ++i)
        button("Cell " + std::to_string(i), {100.0f + 10.0f * float(i), 100}, {10, 10})
            .fingertipSized = false;
    const auto nodes = UiTree::collect(scene, kScreen);
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Cell " + std::to_string(i);
        EXPECT_EQ(rectOf(nodes, name).width(), 10.0f);
        EXPECT_EQ(nameOf(UiInput::hitTest(nodes, {105.0f + 10.0f * float(i), 105}).widget), name);
    }
}
