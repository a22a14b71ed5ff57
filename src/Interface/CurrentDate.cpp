/*
 * Shows the date at the camera target and how far it lags the clock. Start finds the two labels,
 * and Update rewrites or clears them from Globals on every call. The lag is Globals::date minus
 * Globals::localDate in ticks, which lightTimeNote turns into words.
 */
#include "CurrentDate.h"

#include "Globals.h"
#include "Utils.h"
#include "platform/runtime/CompositeFormat.h"
#include "platform/runtime/DateTime.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiTextLabel.h"

#include <algorithm>

void CurrentDate::Start() {
    textDate = gameObject().getComponent<UiTextLabel>();
    Transform* note = transform().child(0);
    textNote = note ? note->gameObject().getComponent<UiTextLabel>() : nullptr;
}

void CurrentDate::Update() {
    if (!textDate) return;
    if (Globals::cinematicModeStatus == CinematicModeStatus::Full ||
        Globals::localDate == DateTime::minValue()) {
        textDate->text.clear();
        if (textNote) textNote->text.clear();
        return;
    }
    textDate->text = Utils::dateToString(Globals::localDate);
    // Multiplying before dividing keeps the integer result close: 25 gives 18. A size of 1 would
    // give 0, hence the floor of 1.
    if (textNote) {
        textNote->text = lightTimeNote(Globals::date.ticks() - Globals::localDate.ticks());
        // Smaller than the date, but well readable: three quarters of the interface's size.
        if (Globals::FONT_SIZE > 0) textNote->fontSize = std::max(1, Globals::FONT_SIZE * 3 / 4);
    }
}

std::string CurrentDate::lightTimeNote(int64_t lagTicks) {
    const double s = static_cast<double>(lagTicks) / static_cast<double>(DateTime::TicksPerSecond);
    // Also covers a negative lag, where the shown date is ahead of the clock.
    if (!(s >= 1.0)) return {};
    constexpr double Minute = 60, Hour = 3600, Day = 86400, Year = 365.25 * Day;
    std::string ago;
    if (s < Minute)
        ago = compositeFormat("{0:f1} s", {s});
    else if (s < 2 * Hour)
        ago = compositeFormat("{0:f0} min", {s / Minute});
    else if (s < 2 * Day)
        ago = compositeFormat("{0:f1} h", {s / Hour});
    else if (s < 2 * Year)
        ago = compositeFormat("{0:f0} days", {s / Day});
    else if (s < 100 * Year)
        ago = compositeFormat("{0:f1} years", {s / Year});
    else
        ago = compositeFormat("{0:f0} years", {s / Year});
    return "seen from Earth, " + ago + " ago";
}
