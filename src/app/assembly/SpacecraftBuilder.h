#pragma once
// Turns the spacecraft models (content/spacecraft.json, format in docs/CONTENT.md) into the
// fleet's template children, in the order the fleet takes them by index: 0 the lift-off pad,
// 1 the landing pad, 2 the spacecraft template, then the 36 model pieces (the Shuttle's, the
// heavy launcher's, … the six satellites). A model is data: each piece lists its solids
// (cylinders, cones, spheres, boxes, panels, nozzles, tori) with their materials, its
// figures, its engine flames and emitters, and is built into one mesh here.
//
// Every template is inactive (only copies fly). A piece's frame: +z its nose, centred on its
// origin, metres.

#include "platform/scene/ModelGeometry.h"

#include <memory>
#include <string>

class GameObject;
class Resources;

class SpacecraftBuilder {
public:
    /// The models' resource name.
    static constexpr const char* ModelsName = "content/spacecraft.json";
    /// How many templates the fleet takes by index.
    static constexpr int TemplateCount = 39;

    /// Reads the models and adds the templates under the fleet's object, which must have no
    /// children yet. False with a message naming the file, the piece and the field on any
    /// fault (nothing is added then); a missing file is a fault too.
    static bool build(GameObject& fleet, const Resources& resources, std::string* error);
    /// The same from the text; fileName is only used in messages.
    static bool buildFromText(GameObject& fleet, const std::string& text,
                              const std::string& fileName, std::string* error);
};
