#pragma once
// The main view's date entry: a field, opened by "g" or the date button, that takes an ISO
// 8601 date or date-time (or "now") and jumps the simulation clock there. Bad input keeps the
// field open with a message that says what is wrong; escape closes it.
//
// Children of the "Date Entry" object (built by build()):
//   0 "Date Button"   opens the field
//   1 "Date Panel"    shown while open: 0 "Date Field", 1 "Date Status" (hint or error),
//                     2 "Date Go" (enters the text), 3 "Date Now" (jumps to the present)

#include "platform/runtime/DateTime.h"
#include "platform/scene/Component.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class GameObject;
class UiTextLabel;

class DateEntry : public ComponentOf<DateEntry> {
public:
    /// Longest text, bytes.
    static constexpr std::size_t MaxTextLength = 40;

    /// What a text means: a date, or the reason it is none.
    struct Parsed {
        std::optional<DateTime> date;  ///< UTC; none when the text is refused
        std::string error;             ///< empty when there is a date
    };

    std::string text;   ///< what the user typed
    std::string error;  ///< the last refusal shown; empty when none

    DateEntry() = default;
    DateEntry(const DateEntry&) = default;
    /// Gives the keyboard back when the field goes while open.
    ~DateEntry() override;

    /// Adds a "Date Entry" object with its button and panel under the parent.
    static DateEntry& build(GameObject& parent);

    int executionOrder() const override;
    void Start() override;
    /// Opens on "g"; reads typing, enter and escape while open; hides the button in cinematic
    /// mode and closes when the main view is left.
    void Update() override;

    bool isOpen() const { return open_; }
    void open();
    void close();
    /// Parses the text and, when it is a date, jumps the clock there and closes; otherwise
    /// shows the error and stays open. Returns whether the clock jumped.
    bool submit();

    /// Reads "now" (any case; the given real time) or YYYY-MM-DD with an optional time
    /// THH:MM[:SS[.fraction]] (a space may stand for the T) and an optional Z or ±HH:MM
    /// offset; a time without an offset is UTC. Refuses anything else, and dates before
    /// minDate or after the latest date-time value, with a message for the user.
    static Parsed parse(std::string_view text, DateTime now, DateTime minDate);
    /// Puts the simulation clock at the date (clamped to minDate … the latest value) the way
    /// the clock itself would: Globals::date and timeMs, and the local date recomputed; the
    /// real-time fields (oldTime, newTime) are left alone so the next frame advances from
    /// the new date by one frame's time only. The launch windows are rebuilt.
    static void jumpTo(DateTime date, DateTime minDate);
    /// The earliest date the clock may reach: the running clock's minDate, else
    /// TimeManager::MinClockDate.
    static DateTime clockMinDate();
    /// The present: the scene's real clock, else the frame's Globals::newTime.
    static DateTime realNow(const Component& from);

private:
    void refresh();
    void showPanel(bool shown);

    bool open_ = false;
    GameObject* button_ = nullptr;
    GameObject* panel_ = nullptr;
    UiTextLabel* field_ = nullptr;
    UiTextLabel* status_ = nullptr;
};
