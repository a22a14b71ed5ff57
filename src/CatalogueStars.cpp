#include "CatalogueStars.h"

#include "GalaxyManager.h"
#include "Constants.h"
#include "Globals.h"
#include "SkyNames.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SolarSystem.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "Utils.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/StarPoints.h"
#include "platform/scene/Transform.h"

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Where the procedural nearby-star field fades in (GalaxyManager): the real stars fade out
// over the same distances, so the one takes over from the other without a seam.
constexpr double FadeStart = 9.4607306e17;  // 100 ly, metres
constexpr double FadeEnd = 1.8921461e18;    // 200 ly
constexpr double MetresPerParsec = 3.0856775814913673e16;
constexpr float FigureAlpha = 0.45f;
constexpr float SunAbsoluteMagnitude = 4.83f;
constexpr float SunTemperature = 5772.0f;  // K
// Within this reach of the Sun the stars' order from the Sun still says which can show; the
// stars within NearbyParsecs are checked one by one.
constexpr float ReachParsecs = 1.0f;
constexpr float NearbyParsecs = 10.0f;

}  // namespace

float CatalogueStars::fadeFor(double L) {
    if (L <= FadeStart) return 1.0f;
    if (L >= FadeEnd) return 0.0f;
    return static_cast<float>((FadeEnd - L) / (FadeEnd - FadeStart));
}

float CatalogueStars::limitFor(float illumination) {
    return 2.0f + 5.0f * std::clamp(illumination, 0.0f, 1.0f);
}

float CatalogueStars::temperatureFor(float bv) {
    const float b = std::clamp(bv, -0.4f, 2.0f);
    return 4600.0f * (1.0f / (0.92f * b + 1.7f) + 1.0f / (0.92f * b + 0.62f));
}

void CatalogueStars::load(std::shared_ptr<const StarCatalogue> stars) {
    catalogue = std::move(stars);
    if (!points) points = gameObject().getComponent<StarPoints>();
    if (!points || !catalogue) return;
    auto list = std::make_shared<std::vector<StarVertex>>();
    list->reserve(catalogue->stars.size() + 1);
    // The Sun is no Hipparcos star, yet from another star it is one: at the origin of the
    // stars' frame, with its own magnitude and colour, first, so that it is always among the
    // points drawn. The pass leaves out any star within 1000 AU of the camera, where the body
    // itself is drawn.
    StarVertex sun;
    sun.absoluteMagnitude = SunAbsoluteMagnitude;
    sun.color = glm::vec3(Utils::getStarColor(SunTemperature, 1.0f));
    sun.temperature = SunTemperature;
    list->push_back(sun);
    magnitudesFromSun.assign(1, -std::numeric_limits<float>::infinity());
    nearby.clear();
    for (const StarCatalogue::Star& s : catalogue->stars) {
        StarVertex v;
        v.parsecs = s.parsecs;
        v.absoluteMagnitude = s.absoluteMagnitude;
        v.temperature = temperatureFor(s.colourIndex);
        v.color = glm::vec3(Utils::getStarColor(v.temperature, 1.0f));
        v.shown = (s.flags & StarCatalogue::DrawnByUniverse) ? 0.0f : 1.0f;
        if (glm::length(s.parsecs) < NearbyParsecs) nearby.push_back(uint32_t(list->size()));
        magnitudesFromSun.push_back(StarCatalogue::apparentMagnitude(s, glm::vec3(0.0f)));
        list->push_back(v);
    }
    // Each becomes the faintest from it on, so a star that breaks the order by a rounding (or
    // a catalogue out of order) only makes the count larger, never leaves a star out.
    for (std::size_t i = magnitudesFromSun.size() - 1; i > 0; --i)
        magnitudesFromSun[i - 1] = std::min(magnitudesFromSun[i - 1], magnitudesFromSun[i]);
    largestGain = 0;
    for (const StarVertex& v : *list)
        largestGain = std::max(largestGain, Utils::calculateMagnitudeCorrection(v.temperature * 0.10352f));
    points->stars = std::move(list);
    points->dopplerTable = dopplerTable();
    auto segments = std::make_shared<std::vector<uint32_t>>(catalogue->segments);
    for (uint32_t& i : *segments) ++i;  // past the Sun
    points->segments = std::move(segments);
    if (SkyNames* names = gameObject().getComponent<SkyNames>()) names->load(catalogue);
}

std::size_t CatalogueStars::countShown(const std::vector<StarVertex>& list,
                                      const std::vector<float>& fromSun,
                                      const std::vector<uint32_t>& near, const glm::vec3& observer,
                                      float faintest) {
    const float r = glm::length(observer);
    if (fromSun.size() != list.size() || !(r <= ReachParsecs)) return list.size();
    // A star NearbyParsecs or farther brightens by at most 5·log10(10 / 9) = 0.23 magnitudes
    // for an observer within a parsec of the Sun.
    const float margin = 5.0f * std::log10(NearbyParsecs / (NearbyParsecs - ReachParsecs));
    std::size_t count = std::size_t(
        std::upper_bound(fromSun.begin(), fromSun.end(), faintest + margin) - fromSun.begin());
    for (uint32_t i : near) {
        if (i < count) continue;
        const StarVertex& v = list[i];
        const float d = std::max(glm::length(v.parsecs - observer), 5e-8f);
        if (v.absoluteMagnitude + 5.0f * std::log10(d) - 5.0f <= faintest) count = i + 1;
    }
    return std::max<std::size_t>(count, 1);
}

void CatalogueStars::Start() {
    if (!points) points = gameObject().getComponent<StarPoints>();
}

void CatalogueStars::Update() {
    if (!points) return;
    const SpaceCamera* camera = Universe::spaceCameraComponent;
    const GameObject* cameraObject = Universe::mainCamera;
    const SpaceObject* sun = Universe::sun;
    if (!camera || !cameraObject || !sun || Globals::Scale <= 0) {
        points->brightness = 0;
        return;
    }
    followFlight(*points, transform(), Globals::Scale);
    // The stars' frame is centred on the Sun; the camera's offset from it in metres, taken
    // back out of the squash of fast flight.
    const glm::dvec3 offset =
        glm::dmat3(glm::inverse(points->skyTurn)) *
        ((glm::dvec3(cameraObject->transform().position()) - glm::dvec3(sun->transform().position())) /
         static_cast<double>(Globals::Scale));
    observerParsecs = glm::vec3(offset / MetresPerParsec);
    fade = fadeFor(camera->distanceFromTarget_m);
    // The sky layers' manager, above this object, knows how bright the sky is.
    float illumination = 1.0f;
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (const auto* sky = t->gameObject().getComponent<GalaxyManager>()) {
            illumination = sky->skyboxIllumination;
            break;
        }
    points->observerParsecs = observerParsecs;
    points->brightness = Globals::config_stars ? fade : 0.0f;
    points->magnitudeLimit = limitFor(illumination);
    points->lineAlpha = Globals::config_constellations ? FigureAlpha : 0.0f;
    // Seen shifted, a star can come nearer the eye's colours than at rest and brighten by
    // what it lost at rest.
    const float gain = points->gamma > 1 ? largestGain : 0.0f;
    if (points->stars)
        points->drawCount = countShown(
            *points->stars, magnitudesFromSun, nearby, observerParsecs,
            StarPoints::faintestShown(points->magnitudeLimit, points->brightness) + gain);
}

std::shared_ptr<const std::array<glm::vec4, StarPoints::DopplerSamples>> CatalogueStars::dopplerTable() {
    static const auto table = [] {
        auto t = std::make_shared<std::array<glm::vec4, StarPoints::DopplerSamples>>();
        for (int i = 0; i < StarPoints::DopplerSamples; ++i) {
            const float peak = StarPoints::dopplerSampleAt(i);
            // getStarColor takes a temperature and a shift whose product × 0.10352 is the peak.
            (*t)[std::size_t(i)] = glm::vec4(glm::vec3(Utils::getStarColor(peak / 0.10352f, 1.0f)),
                                             Utils::calculateMagnitudeCorrection(peak));
        }
        return t;
    }();
    return table;
}

glm::mat3 CatalogueStars::skyTurnOf(const Transform& stars, float scale) {
    // The stars' object sits in the universe, scaled by the view's scale; what is left of its
    // placement is the squash of fast flight that every other layer of the sky gets too.
    const glm::mat3 turn = glm::mat3(stars.localToWorldMatrix()) / scale;
    const float det = glm::determinant(turn);
    if (!(std::fabs(det) > 1e-6f) || !std::isfinite(det)) return glm::mat3(1.0f);
    return turn;
}

void CatalogueStars::followFlight(StarPoints& points, const Transform& stars, float scale) {
    points.skyTurn = skyTurnOf(stars, scale);
    if (Globals::lorentzFactor > Constants::lorentzFactorThreshold) {
        points.gamma = static_cast<float>(Globals::lorentzFactor);
        points.beta = Globals::spaceshipDirection * (Globals::spaceshipSpeed / Constants::c);
    } else {
        points.gamma = 1;
        points.beta = glm::vec3(0.0f);
    }
}
