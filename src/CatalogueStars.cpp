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

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Where the procedural nearby-star field fades in (GalaxyManager): the real stars fade out
// over the same distances, so the one takes over from the other without a seam.
constexpr double FadeStart = 9.4607306e17;  // 100 ly, metres
constexpr double FadeEnd = 1.8921461e18;    // 200 ly
constexpr double MetresPerParsec = 3.0856775814913673e16;
constexpr float FigureAlpha = 0.45f;
constexpr float SunAbsoluteMagnitude = 4.83f;
constexpr float SunTemperature = 5772.0f;  // K
// The stars nearer the Sun than this are drawn whatever the view and the sky: the observer
// may come near enough to them to change their magnitude and direction at will.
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

namespace {

// The patches: each face of a cube about the Sun cut into CellsPerEdge × CellsPerEdge, about
// 11° across; a view of 60° meets a tenth of them.
constexpr int CellsPerEdge = 8;

int cellOf(const glm::vec3& p) {
    const glm::vec3 a = glm::abs(p);
    int face, u, v;
    float s, t;
    if (a.x >= a.y && a.x >= a.z) {
        face = p.x > 0 ? 0 : 1;
        s = p.y / a.x;
        t = p.z / a.x;
    } else if (a.y >= a.z) {
        face = p.y > 0 ? 2 : 3;
        s = p.x / a.y;
        t = p.z / a.y;
    } else {
        face = p.z > 0 ? 4 : 5;
        s = p.x / a.z;
        t = p.y / a.z;
    }
    u = std::clamp(int((s + 1.0f) * 0.5f * CellsPerEdge), 0, CellsPerEdge - 1);
    v = std::clamp(int((t + 1.0f) * 0.5f * CellsPerEdge), 0, CellsPerEdge - 1);
    return (face * CellsPerEdge + v) * CellsPerEdge + u;
}

float magnitudeFromSun(const StarVertex& v) {
    return v.absoluteMagnitude + 5.0f * std::log10(std::max(glm::length(v.parsecs), 5e-8f)) - 5.0f;
}

}  // namespace

CatalogueStars::Layout CatalogueStars::arrange(const std::vector<StarVertex>& points,
                                               std::vector<uint32_t>* order) {
    Layout layout;
    constexpr int Cells = 6 * CellsPerEdge * CellsPerEdge;
    std::vector<float> magnitude(points.size()), distance(points.size());
    std::vector<std::vector<uint32_t>> members(Cells + 1);  // the last: the nearby stars
    for (uint32_t i = 0; i < points.size(); ++i) {
        distance[i] = glm::length(points[i].parsecs);
        magnitude[i] = magnitudeFromSun(points[i]);
        members[i == 0 || distance[i] < NearbyParsecs ? Cells : cellOf(points[i].parsecs)].push_back(i);
    }
    order->clear();
    order->reserve(points.size());
    order->insert(order->end(), members[Cells].begin(), members[Cells].end());
    layout.nearbyCount = uint32_t(order->size());
    for (int c = 0; c < Cells; ++c) {
        std::vector<uint32_t>& m = members[c];
        if (m.empty()) continue;
        // Brightest from the Sun first; the given order breaks ties.
        std::stable_sort(m.begin(), m.end(),
                         [&](uint32_t a, uint32_t b) { return magnitude[a] < magnitude[b]; });
        Cell cell;
        cell.first = uint32_t(order->size());
        cell.size = uint32_t(m.size());
        glm::dvec3 sum(0.0);
        cell.nearestParsecs = std::numeric_limits<float>::infinity();
        for (uint32_t i : m) {
            sum += glm::dvec3(points[i].parsecs / distance[i]);
            cell.nearestParsecs = std::min(cell.nearestParsecs, distance[i]);
        }
        cell.axis = glm::vec3(glm::normalize(sum));
        float widest = 1.0f;  // the smallest cosine from the axis
        for (uint32_t i : m) widest = std::min(widest, glm::dot(cell.axis, points[i].parsecs / distance[i]));
        // A little over for the float rounding of the directions.
        cell.halfAngle = std::acos(std::clamp(widest, -1.0f, 1.0f)) + 1e-4f;
        layout.cells.push_back(cell);
        order->insert(order->end(), m.begin(), m.end());
    }
    layout.magnitudesFromSun.resize(order->size());
    for (std::size_t k = 0; k < order->size(); ++k) layout.magnitudesFromSun[k] = magnitude[(*order)[k]];
    // Each becomes the faintest from it on in its cell, so the count of a cell is a search.
    for (const Cell& cell : layout.cells)
        for (uint32_t k = cell.first + cell.size - 1; k > cell.first; --k)
            layout.magnitudesFromSun[k - 1] =
                std::min(layout.magnitudesFromSun[k - 1], layout.magnitudesFromSun[k]);
    return layout;
}

std::vector<StarRange> CatalogueStars::rangesShown(const Layout& layout, const glm::vec3& observer,
                                                   float faintest) {
    constexpr float HalfPi = 1.5707963f;
    const float r = glm::length(observer);
    std::vector<StarRange> out;
    out.reserve(layout.cells.size() + 1);
    StarRange nearby;
    nearby.first = 0;
    nearby.count = layout.nearbyCount;
    out.push_back(nearby);
    for (const Cell& cell : layout.cells) {
        StarRange range;
        range.first = cell.first;
        range.axis = cell.axis;
        if (!(r < cell.nearestParsecs)) {
            range.count = cell.size;  // sinReach stays past 1: any way
            out.push_back(range);
            continue;
        }
        // A star d from the Sun seen from r away from it turns by at most asin(r / d) and
        // brightens by at most 5·log10(d / (d − r)), most for the nearest.
        const float turn = std::asin(std::min(r / cell.nearestParsecs, 1.0f));
        const float margin = 5.0f * std::log10(cell.nearestParsecs / (cell.nearestParsecs - r));
        const auto begin = layout.magnitudesFromSun.begin() + cell.first;
        range.count = uint32_t(std::upper_bound(begin, begin + cell.size, faintest + margin) - begin);
        if (range.count == 0) continue;
        const float reach = cell.halfAngle + turn;
        range.sinReach = reach < HalfPi ? std::sin(reach) : 2.0f;
        out.push_back(range);
    }
    return out;
}

void CatalogueStars::load(std::shared_ptr<const StarCatalogue> stars) {
    catalogue = std::move(stars);
    if (!points) points = gameObject().getComponent<StarPoints>();
    if (!points || !catalogue) return;
    std::vector<StarVertex> given;
    given.reserve(catalogue->stars.size() + 1);
    // The Sun is no Hipparcos star, yet from another star it is one: at the origin of the
    // stars' frame, with its own magnitude and colour, among the points always drawn. The pass
    // leaves out any star within 1000 AU of the camera, where the body itself is drawn.
    StarVertex sun;
    sun.absoluteMagnitude = SunAbsoluteMagnitude;
    sun.color = glm::vec3(Utils::getStarColor(SunTemperature, 1.0f));
    sun.temperature = SunTemperature;
    given.push_back(sun);
    for (const StarCatalogue::Star& s : catalogue->stars) {
        StarVertex v;
        v.parsecs = s.parsecs;
        v.absoluteMagnitude = s.absoluteMagnitude;
        v.temperature = temperatureFor(s.colourIndex);
        v.color = glm::vec3(Utils::getStarColor(v.temperature, 1.0f));
        v.shown = (s.flags & StarCatalogue::DrawnByUniverse) ? 0.0f : 1.0f;
        given.push_back(v);
    }
    std::vector<uint32_t> order;
    layout = arrange(given, &order);
    auto list = std::make_shared<std::vector<StarVertex>>();
    list->reserve(order.size());
    std::vector<uint32_t> placeOf(given.size());
    for (uint32_t k = 0; k < order.size(); ++k) {
        list->push_back(given[order[k]]);
        placeOf[order[k]] = k;
    }
    largestGain = 0;
    for (const StarVertex& v : *list)
        largestGain = std::max(largestGain, Utils::calculateMagnitudeCorrection(v.temperature * 0.10352f));
    points->stars = std::move(list);
    points->dopplerTable = dopplerTable();
    auto segments = std::make_shared<std::vector<uint32_t>>(catalogue->segments);
    for (uint32_t& i : *segments) i = placeOf[i + 1];  // the catalogue's stars come past the Sun
    points->segments = std::move(segments);
    if (SkyNames* names = gameObject().getComponent<SkyNames>()) names->load(catalogue);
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
    if (points->stars && points->brightness > 0)
        points->ranges = rangesShown(
            layout, observerParsecs,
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
