/*
 * Turns a body's few facts and its loosely written look into the components and child shells of
 * its surface object. The small readers at the top never fail: whatever is missing, mistyped or
 * out of range becomes a default, so build always ends with a visible sphere. The material comes
 * first, since its seed and colours feed the effects. A star then gets its glow effects and
 * nothing else, while other bodies get their shells as children in a fixed order. Registering
 * Earth's image files is a separate step, tied to the material only by the two resource names.
 */
#include "app/assembly/SurfaceBuilder.h"

#include "platform/runtime/Resources.h"
#include "platform/scene/AtmosphereEffect.h"
#include "platform/scene/CloudSphere.h"
#include "platform/scene/CoronaEffect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/ParticleEmitter.h"
#include "platform/scene/ProminenceEffect.h"
#include "platform/scene/RingEffect.h"
#include "platform/scene/RingShadow.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <system_error>

using nlohmann::json;

namespace {

// The colour for an absent or unreadable surface colour.
const glm::vec4 Grey(0.6f, 0.6f, 0.6f, 1.0f);

// "#rrggbb" → RGBA 0..1 with the given alpha; anything else is the fallback, since a look is
// never worth refusing a universe over.
glm::vec4 colour(const json& j, float alpha, glm::vec4 fallback) {
    // Only the fallback's colour is kept, never its alpha, so an opacity of 0.4 still holds when
    // the colour text is bad.
    fallback.a = alpha;
    if (!j.is_string()) return fallback;
    const std::string s = j.get<std::string>();
    if (s.size() != 7 || s[0] != '#') return fallback;
    unsigned value = 0;
    // Each character is checked by hand, so a sign or a space among the six digits is refused as
    // well.
    for (std::size_t i = 1; i < 7; ++i) {
        const char c = s[i];
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = unsigned(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = unsigned(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = unsigned(c - 'A' + 10);
        else
            return fallback;
        value = value * 16 + digit;
    }
    // The digits have built one number, red in the top byte: "#336699" is 0x336699 and gives 51,
    // 102 and 153, so (0.2, 0.4, 0.6).
    return glm::vec4(float((value >> 16) & 255u) / 255.0f, float((value >> 8) & 255u) / 255.0f,
                     float(value & 255u) / 255.0f, alpha);
}

// A missing key, or a parent that is no object, gives a shared null value. Lookups can therefore
// be chained without checks: the colour of an absent atmosphere is simply null. The reference
// points into the given object and must not outlive it.
const json& member(const json& object, const char* key) {
    static const json none;
    if (!object.is_object()) return none;
    auto it = object.find(key);
    return it == object.end() ? none : *it;
}

// A finite number in [lo, hi], else the fallback.
double number(const json& object, const char* key, double fallback, double lo, double hi) {
    const json& v = member(object, key);
    if (!v.is_number()) return fallback;
    const double x = v.get<double>();
    // A value out of range is replaced, not clamped: an opacity of 1.5 with a fallback of 0.7
    // gives 0.7, not 1.
    return std::isfinite(x) && x >= lo && x <= hi ? x : fallback;
}

// A known name wins even over the star flag, so a star may be given another kind; an unknown or
// missing one falls back by the flag.
Material::SurfaceKind kindOf(const json& name, bool star) {
    if (!name.is_string()) return star ? Material::SurfaceKind::Star : Material::SurfaceKind::Plain;
    const std::string s = name.get<std::string>();
    if (s == "rocky") return Material::SurfaceKind::Rocky;
    if (s == "gasGiant") return Material::SurfaceKind::GasGiant;
    if (s == "iceGiant") return Material::SurfaceKind::IceGiant;
    if (s == "icy") return Material::SurfaceKind::Icy;
    if (s == "volcanic") return Material::SurfaceKind::Volcanic;
    if (s == "star") return Material::SurfaceKind::Star;
    if (s == "brownDwarf") return Material::SurfaceKind::BrownDwarf;
    return star ? Material::SurfaceKind::Star : Material::SurfaceKind::Plain;
}

uint32_t seedOf(const json& look) {
    const json& v = member(look, "seed");
    // Unsigned is tested first because the library also reports unsigned values as integers. Only
    // the low 32 bits are kept: 4294967297 gives 1, and -1 gives 4294967295. Fractions and text
    // give 0.
    if (v.is_number_unsigned()) return static_cast<uint32_t>(v.get<uint64_t>());
    if (v.is_number_integer()) return static_cast<uint32_t>(v.get<int64_t>());
    return 0;
}

Material materialFor(const SurfaceBuilder::Body& body, const json& look) {
    Material m;
    m.kind = kindOf(member(look, "surface"), body.star);
    const json& colours = member(look, "colors");
    if (colours.is_array())
        for (const json& c : colours) m.colors.push_back(colour(c, 1.0f, Grey));
    // Guarantees at least one colour; addStarEffects reads the last one without checking.
    if (m.colors.empty()) m.colors.push_back(Grey);
    m.seed = seedOf(look);
    const bool selfLit = body.star || m.kind == Material::SurfaceKind::BrownDwarf;
    m.lighting = selfLit ? Material::Lighting::Emissive : Material::Lighting::Lit;
    // A star's disc is drawn a little over white so that its limb still reads as bright.
    m.brightness = body.star ? 1.3f : 1.0f;
    // The names are set whether or not the images were found. A set texture name also makes
    // SurfaceAppearance::paintFeatureMaps pass Earth by.
    if (!body.star && body.name == "Earth") {
        // The renderer keeps the procedural look when these names are not registered.
        m.textureName = SurfaceBuilder::EarthDayMap;
        m.nightTextureName = SurfaceBuilder::EarthNightMap;
    }
    return m;
}

void addStarEffects(GameObject& surface, const Material& m) {
    // The surface component gives these the star's own colour from its temperature once the
    // star is loaded; the catalogue's colour only stands in until then.
    const glm::vec4 c = m.colors.back();
    auto& corona = surface.addComponent<CoronaEffect>();
    corona.color = glm::vec4(glm::vec3(c), 0.5f);
    corona.outerColor = glm::vec4(glm::vec3(c), 1.0f);
    auto& prominences = surface.addComponent<ProminenceEffect>();
    prominences.color = glm::vec4(glm::vec3(c), 0.8f);
    prominences.seed = m.seed;
    auto& flares = surface.addComponent<ParticleEmitter>();
    flares.color = c;
    // The flares get a different seed from the prominences, and since the mask can be undone, two
    // different star seeds never give the same flare seed.
    flares.seed = m.seed ^ 0x5f1a2e5u;
}

}  // namespace

void SurfaceBuilder::build(GameObject& surface, const Body& body, const json& appearance) {
    // Static because look may refer to it; a null or otherwise unusable look is then read as an
    // empty one.
    static const json empty = json::object();
    const json& look = appearance.is_object() ? appearance : empty;
    MeshRenderer& mesh = surface.addComponent<MeshRenderer>();
    mesh.mesh = MeshRenderer::MeshKind::Sphere;
    mesh.material = materialFor(body, look);
    const uint32_t seed = mesh.material.seed;

    if (body.star) {
        addStarEffects(surface, mesh.material);
        // A star stops here, so it gets no shells even if the caller set the atmosphere or ring
        // flag.
        return;
    }

    // The order of these children is what the surface component reads by index.
    if (body.atmosphere) {
        // The body's flag decides whether the shell exists; the look only tunes it. Without an
        // entry the effect keeps its own colour and a height of 0.03.
        const json& a = member(look, "atmosphere");
        auto& atmosphere = surface.createChild("Atmosphere").addComponent<AtmosphereEffect>();
        atmosphere.color = colour(member(a, "color"), 1.0f, atmosphere.color);
        atmosphere.height = static_cast<float>(number(a, "height", 0.03, 0.0, 10.0));

        const json& c = member(look, "clouds");
        // Clouds are added only inside an atmosphere and only when described, which moves the
        // rings' index: 2 after atmosphere and clouds, 1 after atmosphere alone, 0 with neither.
        if (c.is_object()) {
            auto& clouds = surface.createChild("Clouds").addComponent<CloudSphere>();
            const float opacity = static_cast<float>(number(c, "opacity", 0.7, 0.0, 1.0));
            clouds.color = colour(member(c, "color"), opacity, glm::vec4(1.0f));
            clouds.seed = seed + 101u;
        }
    }
    if (body.hasRings) {
        GameObject& rings = surface.createChild("Rings");
        const json& r = member(look, "rings");
        // The surface is scaled by the body's radius, so the shells work in body radii.
        const double radius = body.radius > 0 ? body.radius : 1.0;
        // Metres in, body radii out: a radius of 6e7 and an inner edge of 9e7 give 1.5.
        const double inner = number(r, "inner", 1.2 * radius, 0.0, 1e15) / radius;
        const double outer = number(r, "outer", 2.3 * radius, 0.0, 1e15) / radius;
        // The two radii are used together or not at all. An inner edge of 2 with an outer of 1.5
        // drops both, and the ring effect keeps its own pair.
        const bool ordered = inner > 0 && outer > inner;
        auto& ring = rings.addComponent<RingEffect>();
        if (ordered) {
            ring.innerRadius = static_cast<float>(inner);
            ring.outerRadius = static_cast<float>(outer);
        }
        const float opacity = static_cast<float>(number(r, "opacity", 0.8, 0.0, 1.0));
        ring.color = colour(member(r, "color"), opacity, ring.color);
        ring.seed = seed + 202u;
        // Copied from the ring after its radii are settled, so the shadow matches the visible ring
        // in either case.
        auto& shadow = rings.addComponent<RingShadow>();
        shadow.innerRadius = ring.innerRadius;
        shadow.outerRadius = ring.outerRadius;
    }
}

// Each map is looked up on its own, so the result is 0, 1 or 2 and one image can be used without
// the other.
int SurfaceBuilder::registerEarthMaps(Resources& resources, const std::filesystem::path& folder) {
    int found = 0;
    const struct {
        const char* name;
        const char* file;
    } maps[] = {{EarthDayMap, "earth.jpg"}, {EarthNightMap, "night.jpg"}};
    for (const auto& map : maps) {
        const std::filesystem::path file = folder / map.file;
        std::error_code ec;
        // The error-code form reports a missing or unreadable folder as "not a file" instead of
        // throwing.
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        resources.alias(map.name, file);
        ++found;
    }
    return found;
}
