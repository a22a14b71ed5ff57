#pragma once
// The names over the real stars while the constellation setting is on: the proper names of
// the stars bright enough to stand out from where the camera is, and each constellation's name
// where its figure stands. They ask the label layout for room after every body's name, so a
// planet, a moon or a star system is never crowded out by a star's name, and they hide with
// the stars: the stars setting off, or the real stars faded out far from the Sun.

#include "StarCatalogue.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiRect.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <vector>

class StarPoints;
class TextLabel;

class SkyNames : public ComponentOf<SkyNames> {
public:
    /// A name that wants a place this frame.
    struct Name {
        const std::string* text = nullptr;  ///< the catalogue's, which outlives the frame
        glm::vec3 direction{0.0f};          ///< unit, scene frame, from the observer
        int rank = 0;                       ///< the label layout's importance
        float weight = 0;                   ///< within a rank, the larger first
    };
    /// After every body's name (LabelLayout::rankOf gives 0 to 7): star names, then the
    /// constellations'.
    static constexpr int StarRank = 8;
    static constexpr int ConstellationRank = 9;
    /// Named stars stand this many magnitudes above the faintest drawn: in a dark sky, where
    /// stars show to magnitude 7, those to 3.5, the ones a person picks out.
    static constexpr float NamedAboveLimit = 3.5f;
    /// Constellation names go with the figures as seen from the Sun's neighbourhood; farther
    /// away the figures come apart and their names would point at nothing.
    static constexpr float ConstellationReachParsecs = 5.0f;
    /// Most names drawn at once; the screen has room for fewer.
    static constexpr int Capacity = 120;
    static constexpr glm::vec4 StarColour{0.85f, 0.88f, 0.95f, 0.85f};
    static constexpr glm::vec4 ConstellationColour{0.45f, 0.6f, 0.9f, 0.9f};

    /// Takes the catalogue and makes the drawn texts (children of this object, hidden).
    void load(std::shared_ptr<const StarCatalogue> catalogue);
    /// The names this frame, from the real stars' state on the same object; none while the
    /// setting or the stars are off.
    const std::vector<Name>& ask();
    /// Text height for this frame's names, pixels.
    static float pixels();
    /// Shows the names the layout found room for (index into ask()'s list, box in pixels, y
    /// up) and hides every other.
    void show(const std::vector<std::pair<std::size_t, UiRect>>& placed);

    /// The names seen from a place (parsecs from the Sun) down to a magnitude. Stars that a
    /// star system of the universe draws keep their names out when `withSystemStars` is
    /// false (that system's own label names it then). In fast flight (`moving`, the drawn
    /// stars' state) a star is as bright as the Doppler shift leaves it: a star shifted out
    /// of sight loses its name with its light.
    static std::vector<Name> namesFrom(const StarCatalogue& catalogue, const glm::vec3& observer,
                                       float faintestNamed, bool withSystemStars,
                                       const StarPoints* moving = nullptr);

    std::shared_ptr<const StarCatalogue> catalogue;
    std::vector<TextLabel*> texts;  ///< Capacity of them, on children of this object

private:
    std::vector<Name> names_;
};
