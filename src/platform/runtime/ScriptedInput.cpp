/*
 * Plays a text script of timed input events into an InputSnapshot, frame by frame. load() hands
 * the file's text to parse(), which turns each event line into a Gesture with an inclusive span of
 * frames, then assigns finger ids and builds an index by start frame. After that fill() applies
 * what is due on a frame, and widgetPresses() reports the widget names that fill() leaves out. The
 * index refers to gestures by their position in file order, so the gestures must stay put once it
 * is built. fill() is const yet remembers how far it has walked, so its calls affect one another.
 */
#include "ScriptedInput.h"
#include "DecimalText.h"

#include "Utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <queue>
#include <set>
#include <sstream>

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Frames and durations stay well inside int so that start + duration + 1 cannot overflow.
constexpr int64_t kMaxFrame = 1'000'000'000;

// Thrown by the argument helpers below and caught in toGesture, which adds the line number. The
// helpers therefore need no knowledge of where in the script they are, and must be called only
// inside that try block.
struct Failure {
    std::string message;
};

// Built on the first call and shared from then on. The match is exact and the names are lower
// case, so 'Space' or 'F1' is an unknown key.
const std::set<std::string>& keyNames() {
    static const std::set<std::string> names = [] {
        std::set<std::string> n = {"space",  "escape", "enter", "tab",    "backspace", "left",
                                   "right",  "up",     "down",  "pageup", "pagedown",  "home",
                                   "end",    "plus",   "minus", "comma",  "period",    "slash",
                                   "lshift", "rshift", "lctrl", "rctrl"};
        for (char c = 'a'; c <= 'z'; ++c) n.insert(std::string(1, c));
        for (char c = '0'; c <= '9'; ++c) n.insert(std::string(1, c));
        for (int f = 1; f <= 12; ++f) n.insert("f" + std::to_string(f));
        return n;
    }();
    return names;
}

// Splits a line into words. Double quotes group words ("Time Faster") and may hold \" and
// \\; a # outside quotes starts a comment. Returns false on an unterminated quote.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::string* problem) {
    // A quote opens a group only at the start of a word; inside a bare word it is an ordinary
    // character. A # ends a bare word at once, so 'a#b' gives the word a and a comment. A pair of
    // quotes with nothing between them still yields a word, an empty one, so it counts as an
    // argument.
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char q = line[i];
                // A backslash before any other character stays in the word, so \n inside quotes is
                // two characters, not a line break.
                if (q == '\\' && i + 1 < line.size() &&
                    (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    word += line[i + 1];
                    i += 2;
                } else if (q == '"') {
                    ++i;
                    closed = true;
                    break;
                } else {
                    word += q;
                    ++i;
                }
            }
            if (!closed) {
                *problem = "unterminated quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
                   line[i] != '#') {
                word += line[i++];
            }
        }
        words.push_back(std::move(word));
    }
    return true;
}

// The number must fill the whole string: from_chars stops at the first character it cannot use, so
// '12x' leaves p short of the end. It also skips no spaces and takes no leading plus sign, and a
// value too large for 64 bits sets ec.
bool parseWhole(const std::string& s, int64_t& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

float number(const std::string& s, const char* what) {
    const std::optional<double> parsed = DecimalText::parseWhole(s);
    // Finiteness is tested after narrowing, because a double beyond the range of float is no
    // longer finite once converted.
    const float v = parsed ? static_cast<float>(*parsed) : 0.0f;
    if (!parsed || !std::isfinite(v))
        throw Failure{std::string(what) + " '" + s + "' is not a number"};
    return v;
}

int frameCount(const std::string& s) {
    int64_t n = 0;
    // Parsing into 64 bits first lets the range test run before the narrowing below. The lower
    // bound of 1 also keeps the divisions by the step count in lerp and applyTouch away from zero.
    if (!parseWhole(s, n) || n < 1 || n > kMaxFrame)
        throw Failure{"frame count '" + s + "' is not a whole number from 1 to 1000000000"};
    return static_cast<int>(n);
}

// Call this before indexing e.args; the branches of toGesture rely on it, or on their own size
// checks, for every a[n] they read.
void expectArgs(const ScriptedInput::Event& e, size_t count, const char* usage) {
    if (e.args.size() != count) {
        throw Failure{"'" + e.kind + "' takes " + usage + ", got " + std::to_string(e.args.size()) +
                      " value" + (e.args.size() == 1 ? "" : "s")};
    }
}

const std::string& keyName(const std::string& s) {
    if (keyNames().count(s) == 0)
        throw Failure{"unknown key '" + s + "' (names such as a, 7, space, lshift, f1)"};
    return s;
}

// The enum value is stored as an int because fill() uses it as the index into the snapshot's
// button arrays.
int mouseButton(const std::string& s) {
    if (s == "left") return static_cast<int>(MouseButton::Left);
    if (s == "right") return static_cast<int>(MouseButton::Right);
    if (s == "middle") return static_cast<int>(MouseButton::Middle);
    throw Failure{"unknown mouse button '" + s + "' (left, right or middle)"};
}

glm::vec2 lerp(glm::vec2 a, glm::vec2 b, int k, int n) {
    // The last step lands exactly on the end point rather than within rounding of it.
    if (k >= n) return b;
    return a + (b - a) * (static_cast<float>(k) / static_cast<float>(n));
}

// Moves the touch with this finger id, or adds one if the snapshot has none. The delta is measured
// from the position already in the snapshot, so it is right only if the caller carries the touches
// over from one frame to the next.
void setTouch(InputSnapshot& snapshot, int fingerId, TouchPhase phase, glm::vec2 position) {
    for (Touch& t : snapshot.touches) {
        if (t.fingerId != fingerId) continue;
        // Finger ids are reused, so the stored position may belong to an earlier gesture; a touch
        // that begins must not report the jump from there as movement.
        t.deltaPosition = phase == TouchPhase::Began ? glm::vec2(0.0f) : position - t.position;
        t.position = position;
        t.phase = phase;
        return;
    }
    Touch t;
    t.fingerId = fingerId;
    t.position = position;
    t.phase = phase;
    snapshot.touches.push_back(t);
}


}  // namespace

std::optional<ScriptedInput::Gesture> ScriptedInput::toGesture(const Event& e, std::string* error) {
    Gesture g;
    // Both ends are inclusive. Events that act on a single frame keep end equal to start; the
    // longer ones move end further on below.
    g.start = e.frame;
    g.end = e.frame;
    try {
        const auto& a = e.args;
        if (e.kind == "tap") {
            expectArgs(e, 2, "X Y");
            g.action = Action::Tap;
            g.from = {number(a[0], "x"), number(a[1], "y")};
            // A tap needs two frames, one for Began and one for Ended; applyTouch picks a single
            // phase per frame.
            g.end = e.frame + 1;
        } else if (e.kind == "drag") {
            expectArgs(e, 5, "X1 Y1 X2 Y2 FRAMES");
            g.action = Action::Drag;
            g.from = {number(a[0], "x1"), number(a[1], "y1")};
            g.to = {number(a[2], "x2"), number(a[3], "y2")};
            g.steps = frameCount(a[4]);
            // The extra frame is for lifting the finger. A drag of 3 frames at frame 10 begins at
            // 10, moves on 11 to 13, reaching the end point at 13, and ends at 14 in the same
            // place.
            g.end = e.frame + g.steps + 1;
        } else if (e.kind == "pinch") {
            expectArgs(e, 5, "X Y FROM TO FRAMES");
            g.action = Action::Pinch;
            g.from = {number(a[0], "x"), number(a[1], "y")};
            g.fromSeparation = number(a[2], "start separation");
            g.toSeparation = number(a[3], "end separation");
            if (g.fromSeparation < 0.0f || g.toSeparation < 0.0f)
                throw Failure{"pinch separations must not be negative"};
            g.steps = frameCount(a[4]);
            g.end = e.frame + g.steps + 1;
        } else if (e.kind == "mouse") {
            if (a.empty()) throw Failure{"'mouse' needs down, up or move"};
            if (a[0] == "down" || a[0] == "up") {
                // The action word is itself an argument, so BUTTON X Y makes four. The message
                // subtracts it again, which is why a size of 2 is reported as one value.
                if (a.size() != 4) {
                    throw Failure{"'mouse " + a[0] + "' takes BUTTON X Y, got " +
                                  std::to_string(a.size() - 1) + " value" +
                                  (a.size() == 2 ? "" : "s")};
                }
                g.action = a[0] == "down" ? Action::MouseDown : Action::MouseUp;
                g.button = mouseButton(a[1]);
                g.from = {number(a[2], "x"), number(a[3], "y")};
            } else if (a[0] == "move") {
                if (a.size() != 3) {
                    throw Failure{"'mouse move' takes X Y, got " + std::to_string(a.size() - 1) +
                                  " value" + (a.size() == 2 ? "" : "s")};
                }
                g.action = Action::MouseMove;
                g.from = {number(a[1], "x"), number(a[2], "y")};
            } else {
                throw Failure{"unknown mouse action '" + a[0] + "' (down, up or move)"};
            }
        } else if (e.kind == "scroll") {
            expectArgs(e, 2, "DX DY");
            g.action = Action::Scroll;
            // A scroll keeps its amount in g.to, where fill() reads it; g.from is not used.
            g.to = {number(a[0], "dx"), number(a[1], "dy")};
        } else if (e.kind == "key" || e.kind == "keydown" || e.kind == "keyup") {
            expectArgs(e, 1, "one KEY");
            g.action = e.kind == "key"       ? Action::Key
                       : e.kind == "keydown" ? Action::KeyDown
                                             : Action::KeyUp;
            g.name = keyName(a[0]);
            // A key is pressed on the start frame and released on the next, while keydown and
            // keyup each act on one frame.
            if (g.action == Action::Key) g.end = e.frame + 1;
        } else if (e.kind == "back" || e.kind == "quit") {
            expectArgs(e, 0, "no values");
            g.action = e.kind == "back" ? Action::Back : Action::Quit;
        } else if (e.kind == "widget") {
            expectArgs(e, 1, "one NAME (quote names with spaces)");
            // An empty name is refused here, whereas the text event below accepts an empty string.
            if (a[0].empty()) throw Failure{"widget name is empty"};
            g.action = Action::Widget;
            g.name = a[0];
        } else if (e.kind == "text") {
            expectArgs(e, 1, "one quoted TEXT");
            g.action = Action::Text;
            g.name = a[0];
        } else {
            throw Failure{"unknown event '" + e.kind +
                          "' (tap, drag, pinch, mouse, scroll, key, keydown, keyup, back, quit, "
                          "widget, text)"};
        }
    } catch (const Failure& f) {
        if (error) *error = "line " + std::to_string(e.line) + ": " + f.message;
        return std::nullopt;
    }
    return g;
}

// All or nothing: the first bad line ends the parse with a message and no script. Blank and
// comment lines produce no words and are skipped, but they still count towards the line numbers.
std::optional<ScriptedInput> ScriptedInput::parse(const std::string& text, std::string* error) {
    ScriptedInput script;
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    auto fail = [&](const std::string& message) -> std::optional<ScriptedInput> {
        if (error) *error = "line " + std::to_string(lineNumber) + ": " + message;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        // Editors on some systems start a UTF-8 file with a byte-order mark; it is no part of
        // the first line.
        if (lineNumber == 1 && line.rfind(ByteOrderMark, 0) == 0)
            line.erase(0, ByteOrderMark.size());
        // Names and typed text are shown and reported as text: bytes that are not UTF-8 would
        // end up in a field or a report that cannot hold them.
        if (const std::size_t bad = Utf8::firstInvalid(line); bad != std::string::npos)
            return fail("byte " + std::to_string(bad + 1) +
                        " is not valid UTF-8; save the script as UTF-8 text");
        std::vector<std::string> words;
        std::string problem;
        if (!splitWords(line, words, &problem)) return fail(problem);
        if (words.empty()) continue;

        const std::string& at = words[0];
        if (at.size() < 2 || at[0] != '@')
            return fail("expected '@FRAME' at the start, found '" + at + "'");
        int64_t frame = 0;
        // The range is checked while the frame is still 64 bits wide, so the cast to int below
        // cannot change its value. The limit of 1000000000 also leaves room for start + duration +
        // 1, at most 2000000001, within a 32-bit int.
        if (!parseWhole(at.substr(1), frame) || frame < 0 || frame > kMaxFrame)
            return fail("frame '" + at.substr(1) + "' is not a whole number from 0 to 1000000000");
        if (words.size() < 2) return fail("no event after '" + at + "'");

        Event e;
        e.frame = static_cast<int>(frame);
        e.kind = words[1];
        e.args.assign(words.begin() + 2, words.end());
        e.line = lineNumber;
        auto g = toGesture(e, error);
        // toGesture has already written a message with its line number; going through fail() would
        // replace it.
        if (!g) return std::nullopt;
        // The two lists grow together, so an event and its gesture share one index. The event is
        // moved only now because toGesture had to read it first.
        script.events_.push_back(std::move(e));
        script.gestures_.push_back(std::move(*g));
    }
    // Both steps store positions in gestures_ or sort by them, so they run once the last line has
    // been added.
    script.assignFingers();
    script.index();
    return script;
}

std::optional<ScriptedInput> ScriptedInput::load(const std::string& path, std::string* error) {
    // Binary mode leaves carriage returns in the text; splitWords treats them as spaces, so files
    // with Windows line ends parse the same.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error) *error = "Cannot read input script " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    std::string message;
    auto script = parse(text.str(), &message);
    if (!script && error) *error = path + ": " + message;
    return script;
}

// Each touch gesture gets the lowest finger ids not held by another gesture during its span,
// so that overlapping gestures (a second finger during a drag) stay apart and a finger id is
// reused only after its touch has ended. One sweep in start order: the gestures still held
// are kept by their end, the ids given back wait in order, so a script of a million taps
// takes n log n steps, not n².
void ScriptedInput::assignFingers() {
    std::vector<size_t> order;
    for (size_t i = 0; i < gestures_.size(); ++i) {
        const Action a = gestures_[i].action;
        if (a == Action::Tap || a == Action::Drag || a == Action::Pinch) order.push_back(i);
    }
    // A stable sort keeps gestures with the same start in file order, so the earlier line gets the
    // lower id.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t l, size_t r) { return gestures_[l].start < gestures_[r].start; });

    using Held = std::pair<int, size_t>;  // end frame, gesture
    // std::greater turns the queue into a min-heap: the gesture that ends first is on top, and the
    // release loop can stop at the first one still held.
    std::priority_queue<Held, std::vector<Held>, std::greater<Held>> held;
    std::set<int> returned;  // ids below `fresh` that no held gesture uses
    int fresh = 0;           // every id from here up is free
    auto take = [&] {
        // Ids in returned are all below fresh, so taking the smallest of them first yields the
        // lowest free id.
        if (!returned.empty()) {
            const int id = *returned.begin();
            returned.erase(returned.begin());
            return id;
        }
        return fresh++;
    };
    for (size_t i : order) {
        Gesture& g = gestures_[i];
        // Placed gestures start no later than this one, so they overlap it exactly when they
        // have not ended before it starts.
        while (!held.empty() && held.top().first < g.start) {
            // A gesture still holds its fingers on its end frame. A tap at 10 ends at 11 with id
            // 0; a tap at 11 therefore gets id 1, and a tap at 12 can have 0 again.
            const Gesture& done = gestures_[held.top().second];
            returned.insert(done.fingers[0]);
            if (done.action == Action::Pinch) returned.insert(done.fingers[1]);
            held.pop();
        }
        g.fingers[0] = take();
        // The second id need not follow the first: with id 1 held by another gesture, a pinch gets
        // 0 and 2.
        if (g.action == Action::Pinch) g.fingers[1] = take();
        held.push({g.end, i});
    }
}

// The gestures by start frame, so that a frame visits only the gestures acting on it.
void ScriptedInput::index() {
    byStart_.resize(gestures_.size());
    for (size_t i = 0; i < gestures_.size(); ++i) byStart_[i] = i;
    // Positions are sorted rather than the gestures themselves, because file order decides how
    // events of one frame are applied.
    std::stable_sort(byStart_.begin(), byStart_.end(),
                     [&](size_t l, size_t r) { return gestures_[l].start < gestures_[r].start; });
    cursor_ = 0;
    active_.clear();
    lastFilled_ = -1;
}

void ScriptedInput::applyTouch(const Gesture& g, int frame, InputSnapshot& snapshot) const {
    const int k = frame - g.start;
    const bool last = frame == g.end;
    // The start is tested first. Touch gestures span at least two frames, so Began and Ended never
    // fall on the same one.
    const TouchPhase phase = k == 0 ? TouchPhase::Began
                             : last ? TouchPhase::Ended
                                    : TouchPhase::Moved;
    if (g.action == Action::Tap) {
        setTouch(snapshot, g.fingers[0], phase, g.from);
    } else if (g.action == Action::Drag) {
        setTouch(snapshot, g.fingers[0], phase, lerp(g.from, g.to, k, g.steps));
    } else {
        // The fingers lie on a horizontal line through the centre; only their distance matters
        // to a zoom.
        const float s = k >= g.steps ? g.toSeparation
                                     : g.fromSeparation + (g.toSeparation - g.fromSeparation) *
                                                              (static_cast<float>(k) / g.steps);
        // Each finger sits half the separation from the centre. Going from 100 to 200 in 4 steps,
        // the separation is 150 at k = 2, so around x = 400 the fingers are at 325 and 475.
        const glm::vec2 half(s * 0.5f, 0.0f);
        setTouch(snapshot, g.fingers[0], phase, g.from - half);
        setTouch(snapshot, g.fingers[1], phase, g.from + half);
    }
}

// Adds this frame's events to the snapshot and clears no earlier ones: mouseDown, mouseUp, scroll
// and textTyped keep what the caller left in them. Call it for every frame in turn. On a jump from
// 10 to 20, a tap at 12 is taken in and dropped within the same call, so it never shows.
void ScriptedInput::fill(int frame, InputSnapshot& snapshot) const {
    // Frames come in increasing order; another order starts the walk again.
    if (frame < lastFilled_) {
        // Both must be reset together: with the cursor back at the start and the old entries kept,
        // gestures would be in active_ twice.
        cursor_ = 0;
        active_.clear();
    }
    lastFilled_ = frame;
    while (cursor_ < byStart_.size() && gestures_[byStart_[cursor_]].start <= frame)
        active_.push_back(byStart_[cursor_++]);
    std::erase_if(active_, [&](size_t i) { return gestures_[i].end < frame; });
    // Events of one frame act in the order of the file, as a person's would.
    std::sort(active_.begin(), active_.end());
    for (size_t i : active_) {
        const Gesture& g = gestures_[i];
        if (frame < g.start || frame > g.end) continue;
        switch (g.action) {
            case Action::Tap:
            case Action::Drag:
            case Action::Pinch:
                applyTouch(g, frame, snapshot);
                break;
            case Action::MouseDown:
                snapshot.mousePresent = true;
                snapshot.mousePosition = g.from;
                // Down and up each set a flag for the change and also the held state, so a button
                // stays held between the two events without any event on the frames in between.
                snapshot.mouseDown[g.button] = true;
                snapshot.mouseHeld[g.button] = true;
                break;
            case Action::MouseMove:
                snapshot.mousePresent = true;
                snapshot.mousePosition = g.from;
                break;
            case Action::MouseUp:
                snapshot.mousePresent = true;
                snapshot.mousePosition = g.from;
                snapshot.mouseUp[g.button] = true;
                snapshot.mouseHeld[g.button] = false;
                break;
            case Action::Scroll:
                // Scroll amounts add up, as typed text does below, so several such events on one
                // frame all count.
                snapshot.scroll += g.to;
                break;
            case Action::Key:
                if (frame == g.start)
                    snapshot.pressKey(g.name);
                else
                    snapshot.releaseKey(g.name);
                break;
            case Action::KeyDown:
                snapshot.pressKey(g.name);
                break;
            case Action::KeyUp:
                snapshot.releaseKey(g.name);
                break;
            case Action::Back:
                snapshot.backPressed = true;
                break;
            case Action::Quit:
                snapshot.quitRequested = true;
                break;
            case Action::Text:
                snapshot.textTyped += g.name;
                break;
            case Action::Widget:
                break;  // reported by widgetPresses; the interface layer presses it
        }
    }
}

// Searches the index directly and leaves the walk of fill() alone, so frames may be asked for in
// any order. A widget event lasts one frame, which makes comparing its start enough. The names
// come back in file order.
std::vector<std::string> ScriptedInput::widgetPresses(int frame) const {
    std::vector<std::string> names;
    const auto first = std::lower_bound(byStart_.begin(), byStart_.end(), frame,
                                        [&](size_t i, int f) { return gestures_[i].start < f; });
    std::vector<size_t> found;
    for (auto it = first; it != byStart_.end() && gestures_[*it].start == frame; ++it)
        if (gestures_[*it].action == Action::Widget) found.push_back(*it);
    std::sort(found.begin(), found.end());
    for (size_t i : found) names.push_back(gestures_[i].name);
    return names;
}

// The last line need not end last: a drag of 100 frames at 0 ends at 101, after a tap at 50. A
// script without events gives -1, one less than the first valid frame.
int ScriptedInput::lastFrame() const {
    int last = -1;
    for (const Gesture& g : gestures_) last = std::max(last, g.end);
    return last;
}
