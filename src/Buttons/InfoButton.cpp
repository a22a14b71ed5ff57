/*
 * Keeps the information button in step with the camera target. Update asks pictureFor for a
 * picture number each frame and hands it to TargetPicture, which it shares with the size
 * comparison button.
 */
#include "InfoButton.h"

#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "TargetPicture.h"
#include "platform/scene/GameObject.h"

void InfoButton::Start() {
    commonButtonObject = gameObject().child(0);
    satelliteInfoObject = gameObject().child(1);
    planetInfoObject = gameObject().child(2);
    starInfoObject = gameObject().child(3);
}

int InfoButton::pictureFor(const SpaceObject* target) { return TargetPicture::ofKind(target); }

void InfoButton::Update() {
    const SpaceCamera* camera = Universe::spaceCameraComponent;
    const int picture = pictureFor(camera ? camera->targetComponent : nullptr);
    // The pictures are listed in child order, 1 to 3, the numbering pictureFor uses.
    TargetPicture::show(commonButtonObject, {satelliteInfoObject, planetInfoObject, starInfoObject},
                        picture);
}
