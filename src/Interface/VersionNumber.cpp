/*
 * Fetches the version string once in Start; later changes to it would not reach the label.
 */
#include "VersionNumber.h"

#include "platform/runtime/ApplicationVersion.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiTextLabel.h"

void VersionNumber::Start() {
    textVersionNumber = gameObject().getComponent<UiTextLabel>();
    if (textVersionNumber) textVersionNumber->text = ApplicationVersion::text();
}
