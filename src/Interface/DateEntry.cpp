#include "DateEntry.h"

#include "Constants.h"
#include "Globals.h"
#include "Interface/KeyboardFocus.h"
#include "Interface/OverlayLayout.h"
#include "SpaceObjects/Universe.h"
#include "TimeManager.h"
#include "platform/runtime/InputSnapshot.h"
#include "platform/runtime/RealTimeClock.h"
#include "platform/runtime/Services.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiTextLabel.h"

#include <algorithm>
#include <cctype>

namespace {

// The panel's sides (fractions of the screen) and the text rows' sides (of the panel).
constexpr float PanelLeft = 0.25f, PanelRight = 0.735f, PanelBottom = 0.58f, PanelTop = 0.90f;
constexpr float StatusLeft = 0.03f, StatusRight = 0.97f, StatusBottom = 0.25f, StatusTop = 0.78f;

constexpr const char* Hint =
    "Type a date: 2031-03-05, 2031-03-05 14:07 or 2031-03-05T14:07:09Z, or now";

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string shown(DateTime d) {
    return d.format("yyyy-MM-dd HH:mm:ss") + " UTC";
}

/// The ISO form of what people type: a space or a lower-case t between date and time, a
/// lower-case z.
std::string normalised(std::string_view s) {
    std::string out(s);
    if (out.size() > 10 && (out[10] == ' ' || out[10] == 't')) out[10] = 'T';
    for (char& c : out)
        if (c == 'z') c = 'Z';
    return out;
}

/// Five or more digits before the first '-': a year past 9999.
bool yearBeyondCalendar(std::string_view s) {
    std::size_t digits = 0;
    while (digits < s.size() && std::isdigit(static_cast<unsigned char>(s[digits]))) ++digits;
    return digits > 4 && digits < s.size() && s[digits] == '-';
}

}  // namespace

DateEntry::~DateEntry() {
    KeyboardFocus::release(this);
}

int DateEntry::executionOrder() const {
    return KeyboardFocus::ExecutionOrderTextEntry;
}

DateEntry& DateEntry::build(GameObject& parent) {
    GameObject& root = parent.createChild("Date Entry");
    OverlayLayout::box(root, 0.0f, 0.0f, 1.0f, 1.0f);
    DateEntry& entry = root.addComponent<DateEntry>();
    OverlayLayout::button(root, "Date Button", "Date", 0.80f, 0.87f, 0.89f, 0.925f,
                          [&entry] { entry.open(); });
    // Three rows, so that a reason of any length has the panel's width below the field and
    // never runs under the buttons: the field, the hint or reason (wrapped), the buttons.
    GameObject& panel =
        OverlayLayout::shade(root, "Date Panel", PanelLeft, PanelBottom, PanelRight, PanelTop);
    OverlayLayout::label(panel, "Date Field", "", StatusLeft, 0.80f, StatusRight, 0.97f);
    OverlayLayout::label(panel, "Date Status", "", StatusLeft, StatusBottom, StatusRight, StatusTop,
                         TextAlignment::UpperLeft);
    OverlayLayout::button(panel, "Date Go", "Go", 0.56f, 0.04f, 0.75f, 0.22f,
                          [&entry] { entry.submit(); });
    OverlayLayout::button(panel, "Date Now", "Now", 0.77f, 0.04f, 0.97f, 0.22f, [&entry] {
        entry.text = "now";
        entry.submit();
    });
    panel.setActive(false);
    return entry;
}

void DateEntry::Start() {
    Transform& t = transform();
    if (Transform* b = t.child(0)) button_ = &b->gameObject();
    if (Transform* p = t.child(1)) {
        panel_ = &p->gameObject();
        if (Transform* f = p->child(0)) field_ = f->gameObject().getComponent<UiTextLabel>();
        if (Transform* s = p->child(1)) status_ = s->gameObject().getComponent<UiTextLabel>();
    }
    showPanel(open_);
}

void DateEntry::Update() {
    if (button_)
        button_->setActive(Globals::cinematicModeStatus == CinematicModeStatus::Inactive && !open_);
    if (!Globals::mainScreenView) {
        if (open_) close();
        return;
    }
    const Scene* s = scene();
    const InputSnapshot* input = s ? s->services().input : nullptr;
    if (!input) return;
    if (!open_) {
        // The "g" that opens the field is not part of the date: this frame's typing is left.
        if (input->getKeyDown("g") && !KeyboardFocus::held()) open();
        return;
    }
    if (input->getKeyDown("escape") || input->backPressed) {
        close();
        return;
    }
    if (KeyboardFocus::applyTyping(text, *input, MaxTextLength)) error.clear();
    if (input->getKeyDown("enter") && submit()) return;
    refresh();
}

void DateEntry::open() {
    open_ = true;
    text.clear();
    error.clear();
    KeyboardFocus::take(this, &gameObject());
    showPanel(true);
    refresh();
}

void DateEntry::close() {
    open_ = false;
    KeyboardFocus::release(this);
    showPanel(false);
}

bool DateEntry::submit() {
    const DateTime minDate = clockMinDate();
    const Parsed parsed = parse(text, realNow(*this), minDate);
    if (!parsed.date) {
        error = parsed.error;
        refresh();
        return false;
    }
    jumpTo(*parsed.date, minDate);
    Globals::postMessage("Date set to " + shown(Globals::date));
    close();
    return true;
}

DateEntry::Parsed DateEntry::parse(std::string_view input, DateTime now, DateTime minDate) {
    const std::string_view t = trimmed(input);
    Parsed result;
    if (t.empty()) {
        result.error = Hint;
        return result;
    }
    std::optional<DateTime> date;
    if (t.size() == 3 && std::tolower(static_cast<unsigned char>(t[0])) == 'n' &&
        std::tolower(static_cast<unsigned char>(t[1])) == 'o' &&
        std::tolower(static_cast<unsigned char>(t[2])) == 'w')
        date = now.withKind(DateTime::Kind::Utc);
    else
        date = DateTime::parseIso8601(normalised(t));

    const DateTime latest(DateTime::MaxTicks, DateTime::Kind::Utc);
    if (!date) {
        // parseIso8601 cannot say why; a year past the calendar is the one refusal worth
        // telling apart, since the fix is a different number, not a different form.
        result.error = yearBeyondCalendar(t)
                           ? "Too late: the clock ends at " + shown(latest)
                           : "Not a date: \"" + std::string(t) +
                                 "\". Use YYYY-MM-DD, optionally with THH:MM[:SS] and Z or "
                                 "+HH:MM";
        return result;
    }
    if (*date < minDate) {
        result.error = "Too early: the clock goes back to " + shown(minDate);
        return result;
    }
    result.date = date->withKind(DateTime::Kind::Utc);
    return result;
}

void DateEntry::jumpTo(DateTime date, DateTime minDate) {
    const DateTime clamped = date < minDate ? minDate : date;
    Globals::date = clamped.withKind(DateTime::Kind::Utc);
    Globals::timeMs = Globals::date.ticks() / Constants::millisecondsToTicks;
    // Without a camera target the light-time step leaves the local date alone, which would
    // keep showing the old date: start from the new one.
    Globals::localDate = Globals::date;
    TimeManager::calculateLocalTime();
    Globals::updateLaunchWindow = true;
}

DateTime DateEntry::clockMinDate() {
    if (const auto* clock = dynamic_cast<const TimeManager*>(Universe::timeManager);
        clock && clock->minDate > DateTime())
        return clock->minDate;
    return TimeManager::MinClockDate;
}

DateTime DateEntry::realNow(const Component& from) {
    const Scene* s = from.scene();
    if (s && s->services().clock)
        return DateTime(s->services().clock->nowTicks(), DateTime::Kind::Utc);
    return DateTime(Globals::newTime, DateTime::Kind::Utc);
}

void DateEntry::showPanel(bool shown) {
    if (panel_) panel_->setActive(shown);
    if (button_) button_->setActive(!shown);
}

void DateEntry::refresh() {
    if (field_) field_->text = "Date (UTC): " + text + "_";
    if (status_) {
        status_->color = error.empty() ? glm::vec4(1.0f) : OverlayLayout::ErrorColour;
        // Wrapped to the screen it is on (a phone held upright has half the columns), and a
        // little smaller when even so the reason needs more lines than its row has.
        const Scene* s = scene();
        const InputSnapshot* input = s ? s->services().input : nullptr;
        const glm::vec2 screen = input && input->screenWidth > 0 && input->screenHeight > 0
                                     ? glm::vec2(input->screenWidth, input->screenHeight)
                                     : glm::vec2(1280.0f, 720.0f);
        const float base = Globals::FONT_SIZE > 0 ? float(Globals::FONT_SIZE) : 25.0f;
        const glm::vec2 box =
            screen * glm::vec2((PanelRight - PanelLeft) * (StatusRight - StatusLeft),
                               (PanelTop - PanelBottom) * (StatusTop - StatusBottom));
        const std::string& reason = error.empty() ? std::string(Hint) : error;
        float size = base;
        std::string wrapped;
        for (;; size -= 1.0f) {
            wrapped = OverlayLayout::wrap(reason, OverlayLayout::columnsIn(box.x, size));
            const auto lines = 1 + std::count(wrapped.begin(), wrapped.end(), '\n');
            if (float(lines) * size <= box.y || size <= base * 0.6f) break;
        }
        status_->fontSize = size < base ? int(size) : 0;
        status_->text = wrapped;
    }
}
