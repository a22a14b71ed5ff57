#include "SceneAssembler.h"

#include "TimeManager.h"
#include "platform/scene/Scene.h"

void SceneAssembler::assembleSimulator(Scene& scene) {
    GameObject& clock = scene.createObject("TimeManager");
    clock.addComponent<TimeManager>();
}
