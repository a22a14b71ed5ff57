/*
 * Turns a JSON catalogue of surface features into an RGBA map whose row 0 is the north edge and
 * whose column 0 starts at longitude -180°. parse validates the catalogue; paint then works in
 * layers on a floating-point buffer, ground, patches, craters and lines, each altering what the
 * earlier ones left, and converts to bytes at the end. Variation comes from the seed through hash,
 * with no stored state, so equal arguments repeat the same map. brightnessAt samples a finished
 * map using the same layout.
 */
#include "app/assembly/FeatureMapPainter.h"

#include <nlohmann/json.hpp>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using nlohmann::json;

namespace {

constexpr double Pi = 3.141592653589793;
constexpr double DegToRad = Pi / 180.0;

// A small hash-based value noise: the same seed paints the same map on every machine.
float hash(int x, int y, uint32_t seed) {
    // Unsigned arithmetic wraps by definition, so negative coordinates and overflowing products
    // are well defined. The low 16 bits become a value from 0 to 1, both ends included.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Has zero slope at 0 and 1, so neighbouring noise cells join without a crease; 0.25 becomes
// 0.15625.
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Value noise on the map's own grid, wrapping in longitude.
float noise(float x, float y, int period, uint32_t seed) {
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = smooth(x - float(x0)), fy = smooth(y - float(y0));
    // The double modulo brings negative columns into range too: with a period of 8, -1 becomes 7
    // and 8 becomes 0. Rows are not wrapped.
    auto at = [&](int i, int j) { return hash(((i % period) + period) % period, j, seed); };
    const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Fractal noise in 0..1 at a map position given in cells of the coarsest octave.
float fractal(float x, float y, int period, uint32_t seed, int octaves = 4) {
    // The period doubles along with the coordinates, so every octave still closes at the same
    // place. Dividing by the summed weights, 1.875 for four octaves, keeps the result in 0..1.
    float sum = 0, weight = 0, amplitude = 1;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * noise(x, y, period, seed + uint32_t(o) * 17u);
        weight += amplitude;
        amplitude *= 0.5f;
        x *= 2;
        y *= 2;
        period *= 2;
    }
    return sum / weight;
}

// The z axis points to the north pole and x to latitude 0, longitude 0. The dot product of two
// such vectors is the cosine of the angle between the places.
glm::dvec3 unit(double latRad, double lonRad) {
    return {std::cos(latRad) * std::cos(lonRad), std::cos(latRad) * std::sin(lonRad),
            std::sin(latRad)};
}

// Needs seven characters, a # and a remainder that reads as hexadecimal: #ff8000 gives 1, 0.502,
// 0. Anything else gives none, and the feature then takes the ground's colour scaled by albedo.
std::optional<glm::vec3> colour(const json& j) {
    if (!j.is_string()) return std::nullopt;
    const std::string s = j.get<std::string>();
    if (s.size() != 7 || s[0] != '#') return std::nullopt;
    char* end = nullptr;
    const unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
    if (*end != '\0') return std::nullopt;
    return glm::vec3(float((v >> 16) & 255), float((v >> 8) & 255), float(v & 255)) / 255.0f;
}

}  // namespace

std::optional<std::map<std::string, FeatureMapPainter::Body>> FeatureMapPainter::parse(
    const std::string& text, std::string* error) {
    // With exceptions off, a syntax error comes back as a discarded value and takes the same exit
    // as a file without bodies.
    const json file = json::parse(text, nullptr, false);
    if (file.is_discarded() || !file.contains("bodies") || !file["bodies"].is_object()) {
        if (error) *error = std::string(FileName) + ": not a feature file (no \"bodies\" object)";
        return std::nullopt;
    }
    std::map<std::string, Body> out;
    for (const auto& [name, entry] : file["bodies"].items()) {
        Body body;
        body.albedo = entry.value("albedo", 0.15);
        body.craters = entry.value("craters", 0);
        body.lineae = entry.value("lineae", 0);
        for (const json& f : entry.value("features", json::array())) {
            Feature feature;
            feature.name = f.value("name", "");
            feature.lat = f.value("lat", 0.0);
            feature.lon = f.value("lon", 0.0);
            feature.diameter = f.value("diameter", 0.0);
            feature.aspect = f.value("aspect", 1.0);
            feature.albedo = f.value("albedo", body.albedo);
            feature.color = colour(f.value("color", json()));
            // One feature out of range rejects the whole file. Longitudes up to 360 either way let
            // both the -180..180 and the 0..360 convention through, which the sines and cosines in
            // paint treat alike.
            const bool sane = std::abs(feature.lat) <= 90 && std::abs(feature.lon) <= 360 &&
                              feature.diameter > 0 && feature.aspect > 0 && feature.albedo >= 0;
            if (!sane) {
                if (error)
                    *error = std::string(FileName) + ": " + name + ", feature '" + feature.name +
                             "': latitude within ±90°, a positive diameter and aspect and an "
                             "albedo of at least 0 are needed";
                return std::nullopt;
            }
            body.features.push_back(feature);
        }
        out.emplace(name, std::move(body));
    }
    return out;
}

std::shared_ptr<PaintedMap> FeatureMapPainter::paint(const std::string& name, const Body& body,
                                                     double radiusKm, glm::vec3 ground,
                                                     uint32_t seed, int width, int height) {
    auto map = std::make_shared<PaintedMap>();
    map->name = mapName(name);
    map->width = width;
    map->height = height;
    std::vector<glm::vec3> c(size_t(width) * size_t(height));
    // The floor keeps the albedo ratio below from dividing by zero on a body of albedo 0.
    const float groundAlbedo = float(std::max(body.albedo, 1e-3));

    // The ground, mottled: ±12 % in brightness over continents' and hills' scales.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The map is 8 cells wide and the noise period is 8 as well, so the mottling meets
            // itself at the ±180° seam.
            const float fx = float(x) / float(width) * 8.0f, fy = float(y) / float(height) * 4.0f;
            const float m = fractal(fx, fy, 8, seed, 5);
            c[size_t(y) * width + x] = ground * (0.88f + 0.24f * m);
        }

    // Each feature: a patch of its albedo whose edge the noise frays.
    for (const Feature& f : body.features) {
        // Half the diameter as an angle at the body's centre: 1000 km on a radius of 1737 km gives
        // 500 / 1737 = 0.288, about 16.5°.
        const double angular = f.diameter * 0.5 / std::max(radiusKm, 1.0);  // radians
        const double east = angular, north = angular / f.aspect;
        const double reach = std::min(std::max(east, north) * 1.3, Pi);
        const glm::dvec3 centre = unit(f.lat * DegToRad, f.lon * DegToRad);
        // East depends on longitude alone, so it stays a unit vector even at a pole, where a cross
        // product with the axis would vanish.
        const glm::dvec3 e(-std::sin(f.lon * DegToRad), std::cos(f.lon * DegToRad), 0.0);
        const glm::dvec3 n = glm::cross(centre, e);
        const glm::vec3 tint =
            f.color ? *f.color : ground * float(f.albedo / groundAlbedo);
        // Limits the scan to rows the patch can touch: at latitude 30° with a reach of 10° and 512
        // rows, 142 to 200. Columns are scanned in full, because near a pole a patch can cross
        // every longitude.
        const int rowFrom = std::max(0, int((90.0 - f.lat - reach / DegToRad) / 180.0 * height));
        const int rowTo =
            std::min(height - 1, int((90.0 - f.lat + reach / DegToRad) / 180.0 * height) + 1);
        for (int y = rowFrom; y <= rowTo; ++y) {
            const double lat = (90.0 - (y + 0.5) * 180.0 / height) * DegToRad;
            for (int x = 0; x < width; ++x) {
                const double lon = ((x + 0.5) * 360.0 / width - 180.0) * DegToRad;
                const glm::dvec3 p = unit(lat, lon);
                const double cosd = glm::dot(p, centre);
                // Rounding can push the dot product slightly past 1, where acos would return NaN.
                const double d = std::acos(std::clamp(cosd, -1.0, 1.0));
                if (d > reach) continue;
                // Position in the feature's own east and north, as angles.
                const double s = d > 1e-9 ? d / std::sin(d) : 1.0;
                // The projections alone form a vector of length sin d; s stretches it to d. After
                // division by the half extents, r is 1 on the ellipse's outline.
                const double pe = glm::dot(p, e) * s, pn = glm::dot(p, n) * s;
                const double r = std::sqrt((pe / east) * (pe / east) + (pn / north) * (pn / north));
                // Frayed in the feature's own frame, at a tenth of its size and finer, so that
                // a mare's shore winds in bays and capes at any size instead of rounding a disc;
                // inside, the patch is uneven too (a mare's darker and lighter flows).
                const float fx = float(pe / east) * 5.0f + 40.0f, fy = float(pn / north) * 5.0f + 40.0f;
                // The pointer difference is the feature's index, so each patch frays differently,
                // and appending a feature leaves the noise of earlier ones unchanged.
                const uint32_t own = seed + 911u + 131u * uint32_t(&f - body.features.data());
                const float fray = fractal(fx, fy, 1 << 20, own, 4);
                const float edge = float(r) + (fray - 0.5f) * 0.8f;
                // Full weight up to an edge value of 0.7 and none from 1.15, with 0.925 giving
                // half, before the second factor varies it by up to a fifth.
                const float w = (1.0f - std::clamp((edge - 0.7f) / 0.45f, 0.0f, 1.0f)) *
                                (0.8f + 0.4f * fractal(fx * 0.5f, fy * 0.5f, 1 << 20, own + 66u, 3));
                if (w <= 0) continue;
                glm::vec3& px = c[size_t(y) * width + x];
                // The ground's mottling carries into the patch, so it is not a flat disc.
                const float grain = glm::length(px) / std::max(glm::length(ground), 1e-3f);
                // Blends over whatever is already there, so where features overlap the later one
                // in the list lies on top.
                px = px + (tint * grain - px) * smooth(w);
            }
        }
    }

    // Small craters: a dark floor with a bright rim, sizes falling off as they grow.
    for (int i = 0; i < body.craters; ++i) {
        // Rows 1 to 3 of the hash serve the craters and 5 to 10 the lineae, so the two do not
        // share draws.
        const float u = hash(i, 1, seed), v = hash(i, 2, seed), k = hash(i, 3, seed);
        // The arcsine of an even draw spreads craters evenly by area; even latitudes would crowd
        // them at the poles.
        const double lat = std::asin(2.0 * v - 1.0);
        const double lon = (u * 2.0 - 1.0) * Pi;
        // Cubing favours small sizes: k = 0.5 gives a radius of 1 row and k = 1 gives 4.5, which π
        // / height turns into radians.
        const float radius = (0.5f + 4.0f * k * k * k) / float(height) * float(Pi);  // radians
        const glm::dvec3 centre = unit(lat, lon);
        const int cy = int((0.5 - lat / Pi) * height);
        const int rows = int(radius / Pi * height * 1.6f) + 1;
        for (int y = std::max(0, cy - rows); y <= std::min(height - 1, cy + rows); ++y) {
            const double plat = (90.0 - (y + 0.5) * 180.0 / height) * DegToRad;
            // Meridians converge, so an angle covers more columns away from the equator, twice as
            // many at 60°. The floor on the cosine avoids a division by almost zero near the
            // poles.
            const double span = std::min(Pi, radius * 1.6 / std::max(std::cos(plat), 0.05));
            const int cols = int(span / (2 * Pi) * width) + 1;
            const int cx = int((lon / Pi + 1.0) * 0.5 * width);
            for (int dx = -cols; dx <= cols; ++dx) {
                // Carries a crater across the ±180° seam: with 1024 columns, -3 becomes 1021.
                const int x = ((cx + dx) % width + width) % width;
                const double plon = ((x + 0.5) * 360.0 / width - 180.0) * DegToRad;
                const float d = float(std::acos(std::clamp(glm::dot(unit(plat, plon), centre),
                                                           -1.0, 1.0))) / radius;
                if (d > 1.3f) continue;
                // Distances are in crater radii: the floor is darkened by 7 % at the centre and 3
                // % near 0.8, and the rim from there to 1.1 is brightened by 6 %.
                const float floorShade = d < 0.8f ? 0.93f + 0.05f * d : 1.0f;
                const float rim = d >= 0.8f && d < 1.1f ? 1.06f : 1.0f;
                c[size_t(y) * width + x] *= floorShade * rim;
            }
        }
    }

    // Lineae: long thin dark lines along great circles.
    for (int i = 0; i < body.lineae; ++i) {
        const glm::dvec3 a = unit(std::asin(2.0 * hash(i, 5, seed) - 1.0), (hash(i, 6, seed) * 2 - 1) * Pi);
        glm::dvec3 b = unit(std::asin(2.0 * hash(i, 7, seed) - 1.0), (hash(i, 8, seed) * 2 - 1) * Pi);
        // Points on the great circle through a and b are at right angles to this pole, so the dot
        // product with it measures the distance from the line.
        const glm::dvec3 pole = glm::normalize(glm::cross(a, b));
        const float width_ = 0.004f + 0.01f * hash(i, 9, seed);
        const float length = 0.3f + 0.5f * hash(i, 10, seed);  // of the half circle
        for (int y = 0; y < height; ++y) {
            const double lat = (90.0 - (y + 0.5) * 180.0 / height) * DegToRad;
            for (int x = 0; x < width; ++x) {
                const glm::dvec3 p = unit(lat, ((x + 0.5) * 360.0 / width - 180.0) * DegToRad);
                if (std::abs(glm::dot(p, pole)) > width_) continue;
                // Cuts the circle to an arc centred on a; a length of 0.5 reaches 90° each way.
                if (glm::dot(p, a) < std::cos(length * Pi)) continue;
                c[size_t(y) * width + x] *= glm::vec3(0.72f, 0.6f, 0.5f);
            }
        }
        (void)b;
    }

    map->rgba.resize(c.size() * 4);
    for (size_t i = 0; i < c.size(); ++i) {
        // Mottling, tints and rims can pass 1, which would not fit a byte, hence the clamp. Adding
        // 0.5 rounds to nearest, so 0.5 becomes 128.
        for (int k = 0; k < 3; ++k)
            map->rgba[i * 4 + k] = uint8_t(std::clamp(c[i][k], 0.0f, 1.0f) * 255.0f + 0.5f);
        map->rgba[i * 4 + 3] = 255;
    }
    return map;
}

// Reads the one pixel containing the place, without blending: 0°, 0° on a 1024 by 512 map is
// column 512, row 256. Clamping keeps longitude 180 and latitude -90 on the last column and row;
// longitudes are not wrapped, so they belong within -180..180. An empty map gives 0.
float FeatureMapPainter::brightnessAt(const PaintedMap& map, double lat, double lon) {
    if (map.width <= 0 || map.height <= 0) return 0;
    const int x = std::clamp(int((lon + 180.0) / 360.0 * map.width), 0, map.width - 1);
    const int y = std::clamp(int((90.0 - lat) / 180.0 * map.height), 0, map.height - 1);
    const size_t i = (size_t(y) * map.width + x) * 4;
    return (map.rgba[i] + map.rgba[i + 1] + map.rgba[i + 2]) / (3.0f * 255.0f);
}
