#pragma once
// Turns the universe catalogue (content/universe.json, format in docs/CONTENT.md) into the
// scene hierarchy the universe registry walks, in the child order the bodies rely on.
//
//   RelativisticSpace
//     Universe (UniverseManager)            the universe root
//       0 Spaceships                        the fleet's object
//       1 Sky                               not a star system; never read by the loader:
//                                           the sky layers (SkyContent.h, GalaxyManager.h)
//       2… one object per system            StarSystemObject + SpaceObject (STAR_SYSTEM)
//            0 label, then its stars, then its own planets
//   Main Camera (SpaceCamera)               a root of its own
//
// A star's children: 0 surface, 1 light, 2 label, 3 far flare, then its planets. A planet's
// or moon's: 0 surface, [1 ring shadow when it has rings], label, far flare, then its moons.
// Every body starts at local position 0 under its parent; the load places it on its orbit.

#include <string>

class GameObject;
class Resources;
class Scene;

class UniverseBuilder {
public:
    /// What a successful build made.
    struct Built {
        GameObject* relativisticSpace = nullptr;
        GameObject* root = nullptr;    ///< the universe root, carrying the UniverseManager
        GameObject* camera = nullptr;  ///< the main camera's object
        int systems = 0;
        int stars = 0;
        int planets = 0;  ///< planets and dwarf planets, own and of every star
        int moons = 0;
        int bodies() const { return stars + planets + moons; }
    };

    /// The catalogue's resource name.
    static constexpr const char* CatalogueName = "content/universe.json";

    /// Reads the catalogue through the resources and adds the hierarchy to the scene. On any
    /// fault (missing or unreadable file, bad JSON, a missing field, a wrong type, an impossible
    /// value) nothing is added and the message names the file, the item and the field.
    static bool build(Scene& scene, const Resources& resources, Built* built, std::string* error);
    /// The same from the catalogue's text; fileName is only used in messages.
    static bool buildFromText(Scene& scene, const std::string& text, const std::string& fileName,
                              Built* built, std::string* error);
};
