// The model pieces of each spacecraft type, taken from the fleet's template children by
// name: what a mission launch and a free flight of that type are assembled from.

#include "SpaceObjects/SpaceshipList.h"

#include "SpaceObjects/Spaceship.h"
#include "SpaceObjects/SpaceshipModelType.h"
#include "platform/scene/GameObject.h"

namespace {

using T = SpaceshipModelType;

// Template names for one spacecraft type, sorted by role. A null booster or lander, or an empty
// list, means the type has no such piece and no lookup is made for it.
struct Pieces {
    const char* booster;
    std::vector<const char*> launcher;
    std::vector<const char*> modules;
    const char* lander;
};

// The number of names matters: missionParts() compares it with the number of templates found.
const std::vector<const char*> HeavyLauncher = {"SLS_MainModule", "SLS_MainEngines", "SLS_Fairing"};

Pieces missionPieces(T type) {
    switch (type) {
        case T::STS:
            return {"STS_BoosterRocket", {}, {"STS_ExternalTank"}, "SpaceShuttle"};
        case T::FalconHeavy:
            // The same template serves as booster and as first launcher module, so if that child
            // is missing the booster is null and the launcher list ends up empty too.
            return {"Falcon_Rocket", {"Falcon_Rocket", "Falcon_Interstage", "SLS_Fairing"},
                    {"Falcon_StageII"}, "TeslaRoadster"};
        case T::NuclearFerry:
            return {"SLS_BoosterRocket", HeavyLauncher,
                    {"NuclearFerry_Exhaust", "NuclearFerry_Fuel", "NuclearFerry_Payload"}, "X33"};
        case T::LewisIonRocket:
            return {"SLS_BoosterRocket", HeavyLauncher,
                    {"LewisIonRocket_MainModule", "LewisIonRocket_Habitation", "LewisIonRocket_Fuel"},
                    "LewisIonRocketLander"};
        case T::ProjectOrion:
            return {"SLS_BoosterRocket", HeavyLauncher,
                    {"Orion_PusherPlate", "Orion_Fuel", "Orion_FuelSpine", "Orion_Payload"}, "X33"};
        case T::ProjectDaedalus:
            return {"SLS_BoosterRocket", HeavyLauncher, {"Daedalus_PhaseI", "Daedalus_PhaseII"}, "X33"};
        case T::AntimatterRocket:
            return {"SLS_BoosterRocket", HeavyLauncher,
                    {"Antimatter_Exhaust", "Antimatter_Fuel", "Antimatter_Payload"}, "X33"};
        case T::BussardRamjet:
            return {"SLS_BoosterRocket", HeavyLauncher, {"Ramjet"}, "X33"};
        case T::WarpShip:
            return {"SLS_BoosterRocket", HeavyLauncher, {}, "AlcubierreWarpShip"};
        // ArtificialSatellite lands here and yields no pieces, so both assembly methods return
        // parts with nothing filled in.
        default:
            return {nullptr, {}, {}, nullptr};
    }
}

}  // namespace

// Linear search by exact name, where the first match wins. The result is the fleet's own child,
// not a copy, and null means that no child from index 3 on has the name.
GameObject* SpaceshipList::modelTemplate(const std::string& name) const {
    const Transform& fleet = gameObject().transform();
    // The model pieces follow the pads and the spacecraft template.
    for (std::size_t i = 3; i < fleet.childCount(); ++i)
        if (fleet.child(i)->gameObject().name == name) return &fleet.child(i)->gameObject();
    return nullptr;
}

// A spaceship module without a template is left out and the rest are kept, while a missing booster
// or lander is null. Only the launcher is all or nothing: with two of the three heavy launcher
// templates found, 2 != 3 empties the list.
SpaceshipModelParts SpaceshipList::missionParts(SpaceshipModelType type) const {
    const Pieces p = missionPieces(type);
    SpaceshipModelParts parts;
    if (p.booster) parts.boosterRocket = modelTemplate(p.booster);
    for (const char* name : p.launcher)
        if (GameObject* t = modelTemplate(name)) parts.launcherModules.push_back(t);
    for (const char* name : p.modules)
        if (GameObject* t = modelTemplate(name)) parts.spaceshipModules.push_back(t);
    if (p.lander) parts.lander = modelTemplate(p.lander);
    // A launcher without its fairing is stacked as a plain launcher: the pieces come whole
    // or not at all.
    if (parts.launcherModules.size() != p.launcher.size()) parts.launcherModules.clear();
    return parts;
}

SpaceshipModelParts SpaceshipList::freeFlightParts(SpaceshipModelType type) const {
    SpaceshipModelParts parts;
    // In a mission the rocket and interstage belong to the launcher. In free flight they are part
    // of the craft itself and the fairing fills the lander slot, so this type bypasses the shared
    // table.
    if (type == T::FalconHeavy) {
        for (const char* name : {"Falcon_Rocket", "Falcon_Interstage", "Falcon_StageII"})
            if (GameObject* t = modelTemplate(name)) parts.spaceshipModules.push_back(t);
        parts.lander = modelTemplate("SLS_Fairing");
        return parts;
    }
    const Pieces p = missionPieces(type);
    for (const char* name : p.modules)
        if (GameObject* t = modelTemplate(name)) parts.spaceshipModules.push_back(t);
    if (p.lander) parts.lander = modelTemplate(p.lander);
    return parts;
}
