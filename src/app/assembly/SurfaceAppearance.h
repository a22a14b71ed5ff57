#pragma once
// Gives every body's surface its default look from the catalogue's `appearance` entries: a
// sphere mesh in the body's colours (lit by its star, or self-lit for stars), its atmosphere,
// cloud layer and rings, and a star's corona, prominences and flare particles.

#include <string>

class GameObject;
class Resources;
class Scene;

class SurfaceAppearance {
public:
    /// Decorates the bodies under the universe root; returns how many surfaces got a mesh.
    /// A catalogue that cannot be read gives 0 and the message; bodies without an
    /// `appearance` get a plain grey sphere so nothing is invisible.
    static int apply(GameObject& universeRoot, const Resources& resources, std::string* error);
    /// The same from the catalogue's text.
    static int applyFromText(GameObject& universeRoot, const std::string& text, std::string* error);
    /// Paints the colour maps of the bodies named in the feature file's text (the Moon's
    /// maria, Mars's caps and dark regions…) onto their surfaces; the count painted.
    static int paintFeatureMaps(GameObject& universeRoot, const std::string& text,
                                std::string* error);
};
