/*
 * Eases the shown frame rate towards the measured one, touching the label only on frames when it
 * moves.
 */
#include "DebugInfo.h"

#include "Globals.h"
#include "platform/runtime/CompositeFormat.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiTextLabel.h"

void DebugInfo::Start() {
    textDebugInfo = gameObject().getComponent<UiTextLabel>();
    if (textDebugInfo) textDebugInfo->text.clear();
}

void DebugInfo::Update() {
    // A steady 58 brings 60 down to 58.5, not 58.
    if (Globals::fps > storedFps + Step)
        storedFps += Step;
    else if (Globals::fps < storedFps - Step)
        storedFps -= Step;
    else
        return;
    if (textDebugInfo) textDebugInfo->text = compositeFormat(" Fps: {0:f1}", {storedFps});
}
