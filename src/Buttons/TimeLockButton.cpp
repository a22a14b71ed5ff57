#include "TimeLockButton.h"

#include "Globals.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace {

GameObject* childObject(Transform& parent, std::size_t index) {
    Transform* child = parent.child(index);
    return child ? &child->gameObject() : nullptr;
}

void bindClick(GameObject* picture) {
    if (!picture) return;
    if (auto* button = picture->getComponent<Button>())
        button->onClick.addListener([] { TimeLockButton::click(); });
}

void show(GameObject* picture, bool visible) {
    if (picture) picture->setActive(visible);
}

}  // namespace

void TimeLockButton::Start() {
    buttonLocked = childObject(transform(), 0);
    buttonUnlocked = childObject(transform(), 1);
    bindClick(buttonLocked);
    bindClick(buttonUnlocked);
}

void TimeLockButton::Update() {
    const bool hidden =
        Globals::cinematicModeStatus == CinematicModeStatus::Full || Globals::fastforward;
    show(buttonLocked, !hidden && Globals::timeLock);
    show(buttonUnlocked, !hidden && !Globals::timeLock);
}

void TimeLockButton::click() {
    Globals::timeLock = !Globals::timeLock;
}
