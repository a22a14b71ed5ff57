/*
 * Shows names on the sky through a fixed pool of text labels. load() takes the catalogue and
 * builds the pool, ask() lists the candidate names with direction and rank, and show() writes
 * those that were given a screen box into the labels. The indices handed to show() refer to the
 * list from the latest ask(). Entries of that list point at strings inside the catalogue, which
 * therefore has to stay alive as long as they are used.
 */
#include "SkyNames.h"

#include "CatalogueStars.h"
#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/RotationModel.h"
#include "SpaceObjects/Universe.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/StarPoints.h"
#include "platform/scene/TextLabel.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <string>

namespace {

// The star systems' own labels show from 200 AU from the camera's target on: before that a
// system's Hipparcos star may carry its name itself.
constexpr double SystemLabelsFrom = 2.9919998e13;  // metres
// Below half their light, far from the Sun, the stars are fading into the procedural field
// and their names would float over points no longer seen.
constexpr float NamedFromBrightness = 0.5f;

}  // namespace

void SkyNames::load(std::shared_ptr<const StarCatalogue> stars) {
    catalogue = std::move(stars);
    // The labels are made once. A later call just exchanges the catalogue, and ask() must then run
    // before show(), because names_ still points into the previous one.
    if (!texts.empty()) return;
    texts.reserve(Capacity);
    for (int i = 0; i < Capacity; ++i) {
        GameObject& child = gameObject().createChild("Sky Name " + std::to_string(i));
        TextLabel& text = child.addComponent<TextLabel>();
        text.enabled = false;
        texts.push_back(&text);
    }
}

// A FONT_SIZE of 20 gives 17 pixels; below about 12 the floor of 10 applies.
float SkyNames::pixels() {
    return std::max(10.0f, 0.85f * static_cast<float>(Globals::FONT_SIZE));
}

std::vector<SkyNames::Name> SkyNames::namesFrom(const StarCatalogue& catalogue,
                                                const glm::vec3& observer, float faintestNamed,
                                                bool withSystemStars, const StarPoints* moving) {
    std::vector<Name> out;
    const bool shifted = moving && moving->gamma > 1;
    for (const StarCatalogue::Name& n : catalogue.names) {
        const StarCatalogue::Star& s = catalogue.stars[n.star];
        if (!withSystemStars && (s.flags & StarCatalogue::DrawnByUniverse)) continue;
        float magnitude = StarCatalogue::apparentMagnitude(s, observer);
        const glm::vec3 towards = s.parsecs - observer;
        const float distance = glm::length(towards);
        // An observer exactly at the star has no direction to it, and normalising would divide by
        // zero.
        if (!(distance > 0)) continue;
        const glm::vec3 direction = towards / distance;
        // The Doppler loss is added before the limit is tested, so a star dimmed by fast flight
        // loses its name too.
        if (shifted)
            magnitude += moving->dopplerMagnitudeLoss(CatalogueStars::temperatureFor(s.colourIndex),
                                                      direction);
        if (!(magnitude <= faintestNamed)) continue;
        // Smaller magnitudes are brighter, so the sign is turned to make brighter stars score
        // higher: magnitude 1 gives -1, magnitude 3 gives -3.
        out.push_back(Name{&n.text, direction, StarRank, -magnitude});
    }
    // Figure directions do not depend on the observer's position, so they are listed just within
    // this reach of the origin.
    if (glm::length(observer) <= ConstellationReachParsecs)
        for (const StarCatalogue::Figure& f : catalogue.figures)
            out.push_back(Name{&f.name,
                               glm::vec3(RotationModel::sceneDirection(f.rightAscension,
                                                                       f.declination)),
                               ConstellationRank, 0.0f});
    return out;
}

const std::vector<SkyNames::Name>& SkyNames::ask() {
    // Cleared first, so that every early return gives an empty list and a following show() hides
    // all labels.
    names_.clear();
    const auto* stars = gameObject().getComponent<CatalogueStars>();
    const auto* points = gameObject().getComponent<StarPoints>();
    if (!catalogue || !stars || !points) return names_;
    if (!Globals::config_constellations || !Globals::config_stars ||
        points->brightness < NamedFromBrightness)
        return names_;
    const SpaceCamera* camera = Universe::spaceCameraComponent;
    const bool systemsUnlabelled = !camera || camera->distanceFromTarget_m < SystemLabelsFrom;
    names_ = namesFrom(*catalogue, stars->observerParsecs,
                       points->magnitudeLimit - NamedAboveLimit, systemsUnlabelled, points);
    // The names stay over their stars when fast flight squashes the sky.
    if (points->skyTurn != glm::mat3(1.0f))
        for (Name& n : names_) n.direction = glm::normalize(points->skyTurn * n.direction);
    return names_;
}

void SkyNames::show(const std::vector<std::pair<std::size_t, UiRect>>& placed) {
    // Counts labels while index counts names; the two differ as soon as a name was given no box.
    std::size_t k = 0;
    for (const auto& [index, box] : placed) {
        if (k >= texts.size() || index >= names_.size()) break;
        TextLabel& t = *texts[k++];
        const Name& n = names_[index];
        t.text = *n.text;
        t.color = n.rank == ConstellationRank ? ConstellationColour : StarColour;
        t.screenPlaced = true;
        t.screenMin = box.min;
        t.screenMax = box.max;
        t.enabled = true;
    }
    // Labels still lit from an earlier, longer list would otherwise stay on the screen.
    for (; k < texts.size(); ++k) {
        texts[k]->enabled = false;
        texts[k]->screenPlaced = false;
    }
}
