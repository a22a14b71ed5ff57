#pragma once
// The real stars: every Hipparcos star with its place, absolute magnitude and colour index,
// the constellation figures and the stars' proper names, as content/stars.bin holds them
// (written by tools/stars/build_stars.mjs; the layout is in docs/CONTENT.md).

#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class StarCatalogue {
public:
    static constexpr uint16_t PlacedByParallax = 1;  ///< its place comes from a reliable parallax
    static constexpr uint16_t DrawnByUniverse = 2;   ///< a star system of the universe draws it

    struct Star {
        glm::vec3 parsecs{0.0f};       ///< from the Sun, scene frame (y to the celestial pole)
        float absoluteMagnitude = 0;   ///< V
        float colourIndex = 0.65f;     ///< B−V
        uint16_t flags = 0;
    };
    struct Name {
        uint32_t star = 0;
        std::string text;
    };
    struct Figure {
        float rightAscension = 0, declination = 0;  ///< where its name goes, degrees (J2000)
        std::string name;
    };

    std::vector<Star> stars;               ///< brightest from Earth first
    std::vector<uint32_t> segments;        ///< constellation lines: pairs of star indices
    std::vector<Name> names;
    std::vector<Figure> figures;

    /// Reads the file's bytes; none with a message naming the file and what is wrong.
    static std::optional<StarCatalogue> parse(std::string_view bytes, const std::string& file,
                                              std::string* error);
    /// Apparent magnitude of a star seen from a place (parsecs from the Sun).
    static float apparentMagnitude(const Star& star, const glm::vec3& observerParsecs);
};
