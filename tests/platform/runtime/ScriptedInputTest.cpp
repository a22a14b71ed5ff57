/*
 * Parses small input scripts given as text and checks what playback puts into the snapshots frame
 * by frame: touches, keys, buttons, scroll and typed text. Playback tests mostly go through
 * parseOrFail and play, then look up the saved snapshots by frame number. Events that span frames,
 * such as drags and pinches, are checked against positions worked out by hand, and scripts that
 * share a frame or overlap check order and finger ids. Separate tests cover widget presses, the
 * last frame, the exact message for each malformed line, and loading from disk.
 */
#include "platform/runtime/ScriptedInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <set>
#include <glm/geometric.hpp>

#include "TempFolder.h"

namespace {

// A parse error is recorded with its message but does not stop the test, because googletest's
// ASSERT macros cannot be used in a function that returns a value. The caller then goes on with an
// empty script, so a failure here is often followed by others.
ScriptedInput parseOrFail(const std::string& text) {
    std::string error;
    auto script = ScriptedInput::parse(text, &error);
    EXPECT_TRUE(script.has_value()) << error;
    return script ? *script : ScriptedInput();
}

// Plays frames 0..lastFrame the way the runner does and keeps every frame's snapshot.
std::vector<InputSnapshot> play(const ScriptedInput& script, int lastFrame) {
    // One entry is pushed for each frame from 0, so an index into the result is the frame number.
    std::vector<InputSnapshot> frames;
    // The same snapshot is carried through all frames. Held keys, held buttons and the pointer
    // position therefore persist, while beginFrame has to clear what lasts one frame before fill
    // adds the new events.
    InputSnapshot s;
    for (int f = 0; f <= lastFrame; ++f) {
        s.beginFrame();
        script.fill(f, s);
        frames.push_back(s);
    }
    return frames;
}

// Looks a touch up by finger id instead of by its place in the list. The pointer leads into the
// snapshot passed in, so it is valid only while that snapshot lives unchanged; an id with no touch
// gives nullptr.
const Touch* finger(const InputSnapshot& s, int id) {
    for (const Touch& t : s.touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}

// ---- every event kind shows at its frame and not before ----

struct KindCase {
    // May hold several script lines joined by a newline, as the button-up case does to press the
    // button before releasing it.
    const char* line;
    // Must be at least 1, because the test also reads the snapshot of the frame before.
    int frame;
    const char* what;
    // Must be true at the frame and false one frame earlier, so a condition that also holds on an
    // untouched snapshot cannot be used.
    std::function<bool(const InputSnapshot&)> seen;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// KindCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.line << " (" << c.what << ")";
}

class EventKinds : public ::testing::TestWithParam<KindCase> {};

// Plays just far enough to reach the frame in question. The frame before must not satisfy the same
// condition, which catches an event that comes early or a condition that is true anyway.
TEST_P(EventKinds, AppearAtTheirFrameOnly) {
    const KindCase& c = GetParam();
    const auto frames = play(parseOrFail(c.line), c.frame);
    EXPECT_TRUE(c.seen(frames[c.frame])) << c.what << " at frame " << c.frame;
    EXPECT_FALSE(c.seen(frames[c.frame - 1])) << c.what << " before frame " << c.frame;
}

// Cases that share a script line check its separate stages: a tap on frame 10 begins there and
// ends on 11, and a key pressed on frame 30 goes up on 31.
INSTANTIATE_TEST_SUITE_P(
    Script, EventKinds,
    ::testing::Values(
        KindCase{"@10 tap 640 360", 10, "tap begins",
                 [](const InputSnapshot& s) {
                     // The position is compared exactly, which works because 640 and 360 have
                     // exact float values.
                     return s.touchCount() == 1 && s.touches[0].phase == TouchPhase::Began &&
                            s.touches[0].position == glm::vec2(640, 360);
                 }},
        KindCase{"@10 tap 640 360", 11, "tap ends",
                 [](const InputSnapshot& s) {
                     // On frame 10 the count and position already match, so the phase alone makes
                     // the check for the frame before come out false.
                     return s.touchCount() == 1 && s.touches[0].phase == TouchPhase::Ended &&
                            s.touches[0].position == glm::vec2(640, 360);
                 }},
        KindCase{"@5 mouse down left 640 360", 5, "left button down",
                 [](const InputSnapshot& s) {
                     // A press sets both the one-frame edge and the held state, and also moves the
                     // pointer and marks a mouse as present.
                     return s.getMouseButtonDown(MouseButton::Left) &&
                            s.getMouseButton(MouseButton::Left) && s.mousePresent &&
                            s.mousePosition == glm::vec2(640, 360);
                 }},
        KindCase{"@5 mouse down right 1 2", 5, "right button down",
                 [](const InputSnapshot& s) {
                     return s.getMouseButtonDown(MouseButton::Right) &&
                            !s.getMouseButton(MouseButton::Left);
                 }},
        KindCase{"@6 mouse move 650 360", 6, "pointer moves",
                 [](const InputSnapshot& s) { return s.mousePosition == glm::vec2(650, 360); }},
        KindCase{"@5 mouse down middle 0 0\n@7 mouse up middle 650 360", 7, "button up",
                 [](const InputSnapshot& s) {
                     // The release carries a position of its own, so the pointer must be at 650
                     // 360 and no longer at the 0 0 of the press.
                     return s.getMouseButtonUp(MouseButton::Middle) &&
                            !s.getMouseButton(MouseButton::Middle) &&
                            s.mousePosition == glm::vec2(650, 360);
                 }},
        KindCase{"@8 scroll 0 -3", 8, "scroll",
                 [](const InputSnapshot& s) { return s.scroll == glm::vec2(0, -3); }},
        KindCase{"@30 key space", 30, "key down",
                 [](const InputSnapshot& s) { return s.getKeyDown("space") && s.getKey("space"); }},
        KindCase{"@30 key space", 31, "key up",
                 [](const InputSnapshot& s) { return s.getKeyUp("space") && !s.getKey("space"); }},
        KindCase{"@50 back", 50, "back", [](const InputSnapshot& s) { return s.backPressed; }},
        KindCase{"@50 key escape", 50, "escape is the back key",
                 [](const InputSnapshot& s) { return s.backPressed; }},
        KindCase{"@60 quit", 60, "quit", [](const InputSnapshot& s) { return s.quitRequested; }},
        KindCase{"@90 text \"Mars\"", 90, "typed text",
                 [](const InputSnapshot& s) { return s.textTyped == "Mars"; }},
        KindCase{"@70 pinch 640 360 100 200 20", 70, "pinch begins with two fingers",
                 [](const InputSnapshot& s) {
                     // Both fingers have to begin on the same frame.
                     return s.touchCount() == 2 && s.touches[0].phase == TouchPhase::Began &&
                            s.touches[1].phase == TouchPhase::Began;
                 }}));

TEST(ScriptedInput, EdgesLastOneFrame) {
    // All four events fall on frame 8, so frame 9 is the first on which their traces must be gone.
    const auto frames = play(parseOrFail("@8 scroll 0 -3\n@8 text \"a\"\n@8 back\n@8 key q"), 9);
    EXPECT_EQ(frames[9].scroll, glm::vec2(0.0f));
    EXPECT_TRUE(frames[9].textTyped.empty());
    EXPECT_FALSE(frames[9].backPressed);
    // The key goes up on frame 9, so only its down edge is checked here.
    EXPECT_FALSE(frames[9].getKeyDown("q"));
}

TEST(ScriptedInput, EventsOfOneFrameAddUp) {
    const auto frames = play(parseOrFail("@2 scroll 0 -3\n@2 scroll 1 1\n@2 text \"ab\"\n"
                                         "@2 text \"c\"\n@2 key period\n@2 key period\n"
                                         "@2 key period\n@3 key period"),
                             3);
    // The two scrolls are summed: (0, -3) + (1, 1) = (1, -2).
    EXPECT_EQ(frames[2].scroll, glm::vec2(1, -2));
    // Text events of one frame are joined in file order.
    EXPECT_EQ(frames[2].textTyped, "abc");
    // Three presses of one key in one frame are three presses.
    EXPECT_EQ(frames[2].getKeyPresses("period"), 3);
    // The count starts again with each frame, so this is 1 and not 4, even though the releases of
    // the frame 2 presses fall due on this frame too.
    EXPECT_EQ(frames[3].getKeyPresses("period"), 1);
}

// ---- gestures over several frames ----

TEST(ScriptedInput, DragBeginsMovesEvenlyAndEnds) {
    struct Expected {
        int frame;
        TouchPhase phase;
        glm::vec2 position;
        glm::vec2 delta;
    };
    // Four frames of movement from (100, 100) to (300, 140) give steps of 200 / 4 = 50 and 40 / 4
    // = 10. The finger reaches the end on frame 24 and lifts on 25, in the same place and with no
    // delta.
    const Expected table[] = {
        {20, TouchPhase::Began, {100, 100}, {0, 0}},
        {21, TouchPhase::Moved, {150, 110}, {50, 10}},
        {22, TouchPhase::Moved, {200, 120}, {50, 10}},
        {23, TouchPhase::Moved, {250, 130}, {50, 10}},
        {24, TouchPhase::Moved, {300, 140}, {50, 10}},
        {25, TouchPhase::Ended, {300, 140}, {0, 0}},
    };
    // Played one frame past the release, to see that the touch is gone on 26.
    const auto frames = play(parseOrFail("@20 drag 100 100 300 140 4"), 26);
    EXPECT_EQ(frames[19].touchCount(), 0);
    for (const Expected& e : table) {
        const InputSnapshot& s = frames[e.frame];
        // Has to be fatal, since the checks below index touches[0].
        ASSERT_EQ(s.touchCount(), 1) << "frame " << e.frame;
        EXPECT_EQ(s.touches[0].phase, e.phase) << "frame " << e.frame;
        EXPECT_FLOAT_EQ(s.touches[0].position.x, e.position.x) << "frame " << e.frame;
        EXPECT_FLOAT_EQ(s.touches[0].position.y, e.position.y) << "frame " << e.frame;
        EXPECT_FLOAT_EQ(s.touches[0].deltaPosition.x, e.delta.x) << "frame " << e.frame;
        EXPECT_FLOAT_EQ(s.touches[0].deltaPosition.y, e.delta.y) << "frame " << e.frame;
    }
    EXPECT_EQ(frames[26].touchCount(), 0);
}

TEST(ScriptedInput, LongDragLandsExactlyOnItsEnd) {
    const auto frames = play(parseOrFail("@0 drag 0.1 0.3 1000.7 -33.3 7"), 7);
    // Compared with == on purpose: these coordinates have no exact float form, so adding up seven
    // rounded steps could miss the end by a little. The last moving frame has to give the end
    // point itself.
    EXPECT_EQ(frames[7].touches[0].position, glm::vec2(1000.7f, -33.3f));
}

TEST(ScriptedInput, PinchSpreadsTwoFingersWithConsistentDeltas) {
    const auto script = parseOrFail("@70 pinch 640 360 100 200 20");
    const auto frames = play(script, 91);
    // 70 + 20 frames of spreading + 1 frame for the release = 91.
    EXPECT_EQ(script.lastFrame(), 91);
    for (int f = 70; f <= 91; ++f) {
        const InputSnapshot& s = frames[f];
        ASSERT_EQ(s.touchCount(), 2) << "frame " << f;
        const Touch& a = s.touches[0];
        const Touch& b = s.touches[1];
        EXPECT_NE(a.fingerId, b.fingerId);
        // The separation grows by (200 - 100) / 20 = 5 each frame: 100 on frame 70, 150 on frame
        // 80, 200 on frame 90. The release on frame 91 keeps the 200.
        const float expected = f >= 90 ? 200.0f : 100.0f + 5.0f * (f - 70);
        EXPECT_NEAR(glm::length(b.position - a.position), expected, 1e-3) << "frame " << f;
        // The fingers move apart evenly, so their midpoint stays at the pinch centre on every
        // frame.
        EXPECT_FLOAT_EQ((a.position.y + b.position.y) / 2, 360.0f);
        EXPECT_FLOAT_EQ((a.position.x + b.position.x) / 2, 640.0f);
        // A zoom reads last frame's separation back from position minus movement.
        if (f > 70 && f < 91) {
            // On frame 80, for example, the fingers are 150 apart and their deltas must lead back
            // to 145. Frame 70 has no earlier touch to compare with, and frame 91 is the release.
            const float previous =
                glm::length((b.position - b.deltaPosition) - (a.position - a.deltaPosition));
            const float was =
                glm::length(frames[f - 1].touches[1].position - frames[f - 1].touches[0].position);
            EXPECT_NEAR(previous, was, 1e-3) << "frame " << f;
            EXPECT_EQ(a.phase, TouchPhase::Moved);
        }
    }
    EXPECT_EQ(frames[91].touches[0].phase, TouchPhase::Ended);
}

TEST(ScriptedInput, OverlappingTouchesGetTheirOwnFingers) {
    // A tap during a drag is a second finger; a later tap reuses the first free one.
    const auto frames = play(parseOrFail("@0 drag 0 0 100 0 10\n@5 tap 50 50\n@20 tap 7 7"), 20);
    // Fatal because touches[1] is read below.
    ASSERT_EQ(frames[5].touchCount(), 2);
    const Touch* dragging = finger(frames[5], frames[0].touches[0].fingerId);
    ASSERT_NE(dragging, nullptr);
    EXPECT_EQ(dragging->phase, TouchPhase::Moved);
    // Halfway through the ten frames the drag is at x = 50. This also fixes the order in the list:
    // the older touch comes first.
    EXPECT_EQ(frames[5].touches[0].position, glm::vec2(50, 0));
    EXPECT_EQ(frames[5].touches[1].phase, TouchPhase::Began);
    EXPECT_NE(frames[5].touches[1].fingerId, dragging->fingerId);
    EXPECT_EQ(frames[6].touches[1].phase, TouchPhase::Ended);
    // The tap began on 5 and ended on 6, so only the drag is left.
    EXPECT_EQ(frames[7].touchCount(), 1);
    EXPECT_EQ(frames[7].touches[0].phase, TouchPhase::Moved);
    ASSERT_EQ(frames[20].touchCount(), 1);
    // The drag lifted on frame 11, so its finger is free again when the tap begins on frame 20.
    EXPECT_EQ(frames[20].touches[0].fingerId, frames[0].touches[0].fingerId);
}

TEST(ScriptedInput, HeldKeysAndButtonsLastUntilReleased) {
    // The key lines stand before the mouse lines although their frames are later, so playback must
    // go by frame number and not by place in the file.
    const auto frames = play(parseOrFail("@31 keydown lshift\n@40 keyup lshift\n"
                                         "@5 mouse down left 640 360\n@6 mouse move 650 360\n"
                                         "@9 mouse up left 660 370"),
                             41);
    struct Expected {
        int frame;
        bool held, down, up;
    };
    // Each edge shows on one frame only: down on 31 together with held, up on 40 together with not
    // held. The frames either side make sure that neither edge lingers.
    const Expected keys[] = {{30, false, false, false}, {31, true, true, false},
                             {32, true, false, false},  {39, true, false, false},
                             {40, false, false, true},  {41, false, false, false}};
    for (const Expected& e : keys) {
        EXPECT_EQ(frames[e.frame].getKey("lshift"), e.held) << "frame " << e.frame;
        EXPECT_EQ(frames[e.frame].getKeyDown("lshift"), e.down) << "frame " << e.frame;
        EXPECT_EQ(frames[e.frame].getKeyUp("lshift"), e.up) << "frame " << e.frame;
    }
    const Expected buttons[] = {{4, false, false, false}, {5, true, true, false},
                                {6, true, false, false},  {8, true, false, false},
                                {9, false, false, true},  {10, false, false, false}};
    for (const Expected& e : buttons) {
        EXPECT_EQ(frames[e.frame].getMouseButton(MouseButton::Left), e.held) << e.frame;
        EXPECT_EQ(frames[e.frame].getMouseButtonDown(MouseButton::Left), e.down) << e.frame;
        EXPECT_EQ(frames[e.frame].getMouseButtonUp(MouseButton::Left), e.up) << e.frame;
    }
    EXPECT_EQ(frames[8].mousePosition, glm::vec2(650, 360));
    // The release on frame 9 moved the pointer to 660 370, and it stays there long after the last
    // event.
    EXPECT_EQ(frames[20].mousePosition, glm::vec2(660, 370));
}

TEST(ScriptedInput, FillAddsToStateHeldByTheWindowOrEarlierFrames) {
    InputSnapshot s;
    // Stands for a key held by something other than the script; it has to survive both beginFrame
    // and fill.
    s.keysHeld.insert("a");
    s.mousePosition = {1, 2};
    s.beginFrame();
    parseOrFail("@0 keydown b").fill(0, s);
    // The whole set is compared, so a lost key and an extra one both fail.
    EXPECT_EQ(s.keysHeld, (std::set<KeyName>{"a", "b"}));
    // A script without mouse events must leave the pointer where it was.
    EXPECT_EQ(s.mousePosition, glm::vec2(1, 2));
}

// ---- widgets, frames, comments ----

TEST(ScriptedInput, WidgetPressesAreReportedNotApplied) {
    const auto script = parseOrFail("@80 widget \"Time Faster\"\n@80 widget Pause\n@81 tap 1 1");
    // Names come back in file order and without their quotes.
    EXPECT_EQ(script.widgetPresses(80), (std::vector<std::string>{"Time Faster", "Pause"}));
    EXPECT_TRUE(script.widgetPresses(79).empty());
    EXPECT_TRUE(script.widgetPresses(81).empty());
    InputSnapshot s;
    // Filling the frame of the widget presses adds no touch; acting on the names from
    // widgetPresses is left to the caller.
    script.fill(80, s);
    EXPECT_EQ(s.touchCount(), 0);
}

TEST(ScriptedInput, LastFrameCountsReleases) {
    struct Case {
        const char* text;
        int last;
    };
    // No events gives -1. A key or tap counts its release one frame later, so a tap on 10 ends on
    // 11, and the drag ends on 20 + 30 + 1 = 51, after the later-starting back on 40. The last row
    // shows that the largest frame wins even when it stands first in the file.
    const Case table[] = {{"", -1},
                          {"# only a comment\n\n", -1},
                          {"@3 back", 3},
                          {"@3 key a", 4},
                          {"@10 tap 1 1", 11},
                          {"@20 drag 0 0 1 1 30\n@40 back", 51},
                          {"@60 quit\n@2 tap 0 0", 60}};
    for (const Case& c : table) EXPECT_EQ(parseOrFail(c.text).lastFrame(), c.last) << c.text;
}

TEST(ScriptedInput, CommentsBlankLinesAndQuotes) {
    const auto script = parseOrFail(
        "# a person looks for Mars\r\n"
        "\n"
        "   \t\n"
        "@1 text \"say \\\"hi\\\" # not a comment\"   # a comment\n"
        "@2 widget \"Back \\\\ Forth\"\n");
    ASSERT_EQ(script.events().size(), 2u);
    EXPECT_EQ(script.events()[0].line, 4);
    EXPECT_EQ(script.events()[0].kind, "text");
    EXPECT_EQ(script.events()[0].args, (std::vector<std::string>{"say \"hi\" # not a comment"}));
    EXPECT_EQ(script.widgetPresses(2), (std::vector<std::string>{"Back \\ Forth"}));
}

// ---- malformed lines ----

struct BadLine {
    const char* text;
    // The complete message, compared exactly, so rewording an error or adding an event kind to its
    // list means changing this table too.
    const char* message;
};

void PrintTo(const BadLine& c, std::ostream* os) {
    *os << c.text;
}

class MalformedScript : public ::testing::TestWithParam<BadLine> {};

// A bad line yields no script at all, even when the lines before it are fine.
TEST_P(MalformedScript, FailsNamingTheLineAndTheFault) {
    std::string error;
    EXPECT_FALSE(ScriptedInput::parse(GetParam().text, &error).has_value());
    EXPECT_EQ(error, GetParam().message);
}

// Values are counted after the event word, or after the action for a mouse event, so 'mouse down
// left 1' has two. Byte positions count from 1 within their own line: in '@2 text "' the quote is
// byte 9, so the first byte after it is 10. For a sequence cut short, the position is that of its
// first byte.
INSTANTIATE_TEST_SUITE_P(
    Script, MalformedScript,
    ::testing::Values(
        BadLine{"tap 1 2", "line 1: expected '@FRAME' at the start, found 'tap'"},
        BadLine{"# ok\n@1 back\n@x tap 1 2",
                "line 3: frame 'x' is not a whole number from 0 to 1000000000"},
        BadLine{"@-1 back", "line 1: frame '-1' is not a whole number from 0 to 1000000000"},
        BadLine{"@5000000000 back",
                "line 1: frame '5000000000' is not a whole number from 0 to 1000000000"},
        BadLine{"@2", "line 1: no event after '@2'"},
        BadLine{"@2 jump",
                "line 1: unknown event 'jump' (tap, drag, pinch, mouse, scroll, key, "
                "keydown, keyup, back, quit, widget, text)"},
        BadLine{"@2 tap 1", "line 1: 'tap' takes X Y, got 1 value"},
        BadLine{"@2 tap 1 2 3", "line 1: 'tap' takes X Y, got 3 values"},
        BadLine{"@2 tap 1 y", "line 1: y 'y' is not a number"},
        BadLine{"@2 tap nan 1", "line 1: x 'nan' is not a number"},
        BadLine{"@2 tap 1e99 1", "line 1: x '1e99' is not a number"},
        BadLine{"@2 drag 0 0 1 1", "line 1: 'drag' takes X1 Y1 X2 Y2 FRAMES, got 4 values"},
        BadLine{"@2 drag 0 0 1 1 0",
                "line 1: frame count '0' is not a whole number from 1 to 1000000000"},
        BadLine{"@2 drag 0 0 1 1 2.5",
                "line 1: frame count '2.5' is not a whole number from 1 to 1000000000"},
        BadLine{"@2 pinch 1 1 -5 10 3", "line 1: pinch separations must not be negative"},
        BadLine{"@2 mouse", "line 1: 'mouse' needs down, up or move"},
        BadLine{"@2 mouse click left 1 1",
                "line 1: unknown mouse action 'click' (down, up or move)"},
        BadLine{"@2 mouse down thumb 1 1",
                "line 1: unknown mouse button 'thumb' (left, right or middle)"},
        BadLine{"@2 mouse down left 1", "line 1: 'mouse down' takes BUTTON X Y, got 2 values"},
        BadLine{"@2 mouse move 1", "line 1: 'mouse move' takes X Y, got 1 value"},
        BadLine{"@2 scroll -3", "line 1: 'scroll' takes DX DY, got 1 value"},
        BadLine{"@2 key spacebar",
                "line 1: unknown key 'spacebar' (names such as a, 7, space, lshift, f1)"},
        BadLine{"@2 keydown", "line 1: 'keydown' takes one KEY, got 0 values"},
        BadLine{"@2 back now", "line 1: 'back' takes no values, got 1 value"},
        BadLine{"@2 widget Time Faster",
                "line 1: 'widget' takes one NAME (quote names with spaces), got 2 values"},
        BadLine{"@2 widget \"\"", "line 1: widget name is empty"},
        BadLine{"@2 text \"Mars", "line 1: unterminated quote"},
        // Bytes that are not UTF-8 never reach a text field or a report.
        BadLine{"@0 back\n@2 text \"\xff\xfe\"",
                "line 2: byte 10 is not valid UTF-8; save the script as UTF-8 text"},
        BadLine{"@2 widget \"Time\xC3\"",
                "line 1: byte 16 is not valid UTF-8; save the script as UTF-8 text"},
        BadLine{"@2 text \"\xE2\x82\"", "line 1: byte 10 is not valid UTF-8; save the script as UTF-8 text"},
        // A byte-order mark belongs only at the very start.
        BadLine{"@0 back\n\xEF\xBB\xBF@1 back",
                "line 2: expected '@FRAME' at the start, found '\xEF\xBB\xBF@1'"}));

TEST(ScriptedInput, AByteOrderMarkAtTheStartIsNoPartOfTheFirstLine) {
    // The three mark bytes must be skipped for '@3' to count as the start of the line. The two
    // bytes after 'Caf' are one UTF-8 character and must come back unchanged.
    const ScriptedInput script = parseOrFail("\xEF\xBB\xBF@3 widget Caf\xC3\xA9\n@4 back");
    EXPECT_EQ(script.widgetPresses(3), std::vector<std::string>{"Caf\xC3\xA9"});
    EXPECT_EQ(script.lastFrame(), 4);
}

TEST(ScriptedInput, ManyTouchesShareFewFingersAndEventsKeepTheirFileOrder) {
    // Taps every other frame never overlap, so one finger serves them all; a long drag
    // under them keeps its own.
    std::string text = "@0 drag 0 0 100 0 100000\n";
    // A tap covers two frames, so the one on frame 1 ends on 2 and the next begins on 3. The last,
    // on 199999, ends on 200000, where the loop below stops.
    for (int f = 1; f < 200000; f += 2) text += "@" + std::to_string(f) + " tap 1 1\n";
    // Same frame, file order: the later text comes last, the key goes down after it went up.
    text += "@7 text \"b\"\n@7 text \"a\"\n@9 keyup q\n@9 keydown q\n";
    // The lines for frames 7 and 9 come after those for much later frames, so ordering by frame
    // must keep the file order of events that share one.
    const ScriptedInput script = parseOrFail(text);
    std::set<int> fingers;
    InputSnapshot s;
    // Runs its own loop instead of calling play, which would keep 200001 snapshots.
    for (int f = 0; f <= 200000; ++f) {
        s.beginFrame();
        script.fill(f, s);
        for (const Touch& t : s.touches) fingers.insert(t.fingerId);
        if (f == 7) {
            EXPECT_EQ(s.textTyped, "ba");
        }
        // Had the two events been swapped, the key would end the frame released.
        if (f == 9) {
            EXPECT_TRUE(s.getKey("q"));
        }
    }
    // Finger ids start at 0: the drag takes 0 on the first frame, and the taps beneath it share 1.
    EXPECT_EQ(fingers, (std::set<int>{0, 1}));
}

TEST(ScriptedInput, LoadNamesTheFile) {
    TempFolder tmp;
    const auto path = (tmp.path() / "input.txt").string();
    std::string error;
    // Nothing has been written into the fresh folder yet, so the file does not exist.
    EXPECT_FALSE(ScriptedInput::load(path, &error).has_value());
    EXPECT_EQ(error, "Cannot read input script " + path);

    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before load reads it.
    std::ofstream(path) << "@1 tap 1 1\n@2 spin\n";
    EXPECT_FALSE(ScriptedInput::load(path, &error).has_value());
    // rfind with position 0 only tests whether the message starts this way, so the list of known
    // events after it is left unchecked.
    EXPECT_EQ(error.rfind(path + ": line 2: unknown event 'spin'", 0), 0u) << error;

    // Opening the file again truncates it, so the faulty second line is gone.
    std::ofstream(path) << "@1 tap 1 1\n";
    auto script = ScriptedInput::load(path, &error);
    ASSERT_TRUE(script.has_value());
    EXPECT_EQ(script->lastFrame(), 2);
}

}  // namespace
