#include "CurrentDate.h"

#include "Globals.h"
#include "Utils.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiTextLabel.h"

void CurrentDate::Start() {
    textDate = gameObject().getComponent<UiTextLabel>();
}

void CurrentDate::Update() {
    if (!textDate) return;
    if (Globals::cinematicModeStatus == CinematicModeStatus::Full ||
        Globals::localDate == DateTime::minValue()) {
        textDate->text.clear();
        return;
    }
    textDate->text = Utils::dateToString(Globals::localDate);
}
