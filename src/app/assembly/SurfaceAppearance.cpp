/*
 * Puts default looks on a universe tree that already exists, matching catalogue entries to game
 * objects by name. The catalogue walk goes from systems through stars and planets to moons and
 * gives each matched surface a mesh, a material and whichever shells its entry describes. The
 * feature maps come second, because they hang on the material that the first pass or
 * SurfaceBuilder put there. A surface that already has a mesh is left as it is, so a repeated pass
 * adds nothing to it.
 */
#include "app/assembly/SurfaceAppearance.h"

#include "app/assembly/FeatureMapPainter.h"
#include "app/assembly/UniverseBuilder.h"
#include "SpaceObjects/SpaceObject.h"
#include "platform/runtime/Resources.h"
#include "platform/scene/AtmosphereEffect.h"
#include "platform/scene/CloudSphere.h"
#include "platform/scene/CoronaEffect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Light.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/ParticleEmitter.h"
#include "platform/scene/ProminenceEffect.h"
#include "platform/scene/RingEffect.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

using nlohmann::json;

namespace {

// "#rrggbb" → RGBA 0..1; anything else is mid grey rather than a failure, since a look is
// never worth refusing a universe over.
glm::vec4 parseColour(const json& j, float alpha = 1.0f) {
    // Grey takes the caller's alpha, so a cloud or ring layer keeps its opacity even when its
    // colour is unreadable.
    if (!j.is_string()) return glm::vec4(0.5f, 0.5f, 0.5f, alpha);
    const std::string s = j.get<std::string>();
    if (s.size() != 7 || s[0] != '#') return glm::vec4(0.5f, 0.5f, 0.5f, alpha);
    char* end = nullptr;
    const unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
    if (*end != '\0') return glm::vec4(0.5f, 0.5f, 0.5f, alpha);
    // Red sits in the top byte: "#ff8000" parses to 0xff8000 and gives 255, 128 and 0, so about
    // (1, 0.5, 0).
    return glm::vec4(float((v >> 16) & 255) / 255.0f, float((v >> 8) & 255) / 255.0f,
                     float(v & 255) / 255.0f, alpha);
}

// An unknown or empty name falls through to Plain, which is how a body without a look gets its
// simple sphere.
Material::SurfaceKind kindOf(const std::string& name) {
    if (name == "rocky") return Material::SurfaceKind::Rocky;
    if (name == "gasGiant") return Material::SurfaceKind::GasGiant;
    if (name == "iceGiant") return Material::SurfaceKind::IceGiant;
    if (name == "icy") return Material::SurfaceKind::Icy;
    if (name == "volcanic") return Material::SurfaceKind::Volcanic;
    if (name == "star") return Material::SurfaceKind::Star;
    if (name == "brownDwarf") return Material::SurfaceKind::BrownDwarf;
    return Material::SurfaceKind::Plain;
}

// A missing key and a value of the wrong type are treated alike: both give the fallback.
float number(const json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

// Null when there is no such child; callers test for it and skip the part.
GameObject* childNamed(GameObject& parent, const std::string& name) {
    Transform* t = parent.transform().find(name);
    return t ? &t->gameObject() : nullptr;
}

// Dresses one body and returns 1 if it added a mesh, else 0, so that walk can sum the results. It
// fills the shells only where the child objects exist already; it creates none.
int decorate(GameObject& body, const json& entry) {
    GameObject* surface = childNamed(body, "Surface");
    // The mesh marks a surface as dressed. Surfaces made by SurfaceBuilder carry one too, so their
    // materials and effects are not added twice.
    if (!surface || surface->getComponent<MeshRenderer>()) return 0;
    const json none = json::object();
    const json& look = entry.contains("appearance") && entry["appearance"].is_object()
                           ? entry["appearance"]
                           : none;
    const bool star = entry.value("objectType", "") == "STAR";
    const float radius = number(entry, "radius", 1.0f);

    MeshRenderer& mesh = surface->addComponent<MeshRenderer>();
    Material& m = mesh.material;
    // The kind named in the look wins; the body's type only decides the default, Star for a star
    // and Plain for the rest.
    m.kind = kindOf(look.value("surface", star ? "star" : ""));
    if (auto c = look.find("colors"); c != look.end() && c->is_array())
        for (const json& colour : *c) m.colors.push_back(parseColour(colour));
    // The list must not stay empty: the star effects below take their colour from its last entry.
    if (m.colors.empty()) m.colors.push_back(glm::vec4(0.6f, 0.6f, 0.6f, 1.0f));
    m.seed = look.value("seed", 0u);
    // A brown dwarf glows like a star here but keeps brightness 1 and gets no corona or flares,
    // which depend on the object type alone.
    const bool selfLit = star || m.kind == Material::SurfaceKind::BrownDwarf;
    m.lighting = selfLit ? Material::Lighting::Emissive : Material::Lighting::Lit;
    m.brightness = star ? 1.3f : 1.0f;

    if (auto a = look.find("atmosphere"); a != look.end() && a->is_object())
        if (GameObject* o = childNamed(*surface, "Atmosphere")) {
            auto& effect = o->addComponent<AtmosphereEffect>();
            // A missing colour arrives as a null value, which parseColour turns into mid grey.
            effect.color = parseColour(a->value("color", json()), 1.0f);
            effect.height = number(*a, "height", 0.03f);
        }
    if (auto c = look.find("clouds"); c != look.end() && c->is_object())
        if (GameObject* o = childNamed(*surface, "Clouds")) {
            auto& clouds = o->addComponent<CloudSphere>();
            clouds.color = parseColour(c->value("color", json()), number(*c, "opacity", 0.7f));
            // The cloud and ring seeds are fixed offsets from the surface's, so one catalogue seed
            // settles all layers while each gets its own number: seed 7 gives 108 for clouds and
            // 209 for rings.
            clouds.seed = m.seed + 101u;
        }
    if (auto r = look.find("rings"); r != look.end() && r->is_object())
        if (GameObject* o = childNamed(*surface, "Rings")) {
            auto& ring = o->addComponent<RingEffect>();
            // The surface is scaled by the body's radius, so the ring's radii are in radii.
            ring.innerRadius = number(*r, "inner", 1.2f * radius) / radius;
            // With a radius of 6e7 and an "outer" of 1.2e8 this gives 2. Without an entry the
            // default cancels the division and gives 2.3 whatever the radius.
            ring.outerRadius = number(*r, "outer", 2.3f * radius) / radius;
            ring.color = parseColour(r->value("color", json()), number(*r, "opacity", 0.8f));
            ring.seed = m.seed + 202u;
        }
    if (star) {
        const glm::vec4 colour = m.colors.back();
        auto& corona = surface->addComponent<CoronaEffect>();
        corona.color = glm::vec4(glm::vec3(colour), 0.5f);
        corona.outerColor = colour;
        auto& prominences = surface->addComponent<ProminenceEffect>();
        prominences.color = glm::vec4(glm::vec3(colour), 0.8f);
        prominences.seed = m.seed;
        // The component is added to all stars but runs only from this radius up: one of 7e8 has
        // prominences, one of 7e6 has none.
        prominences.active = radius >= 2e7f;
        auto& flares = surface->addComponent<ParticleEmitter>();
        flares.color = colour;
        flares.seed = m.seed;
        flares.play();
        // The light is a child of the body, not of its surface, and takes the material's base
        // colour so that lit bodies match the star's disc.
        if (GameObject* light = childNamed(body, "Light"))
            if (auto* l = light->getComponent<Light>()) l->color = m.baseColor();
    }
    return 1;
}

// The body of that name anywhere under the object (a moon sits under its planet).
GameObject* bodyNamed(GameObject& parent, const std::string& name) {
    // Depth first, each child before its descendants, so the first match in tree order is
    // returned.
    for (std::size_t i = 0; i < parent.transform().childCount(); ++i) {
        GameObject& child = parent.transform().child(i)->gameObject();
        // The SpaceObject test keeps out helper children, such as a label or a surface, that might
        // share the name.
        if (child.name == name && child.getComponent<SpaceObject>()) return &child;
        if (GameObject* found = bodyNamed(child, name)) return found;
    }
    return nullptr;
}

// Follows the catalogue's nesting and the object tree in step: each entry is looked up under the
// parent it is nested in. An entry with no matching object is skipped together with everything
// below it.
int walk(GameObject& parent, const json& list) {
    int count = 0;
    if (!list.is_array()) return 0;
    for (const json& entry : list) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) continue;
        GameObject* body = childNamed(parent, entry["name"].get<std::string>());
        if (!body) continue;
        count += decorate(*body, entry);
        // Both keys are tried at each level, so the same function serves stars, planets and moons;
        // an entry with neither ends the recursion.
        for (const char* key : {"planets", "moons"})
            if (entry.contains(key)) count += walk(*body, entry[key]);
    }
    return count;
}

}  // namespace

int SurfaceAppearance::apply(GameObject& root, const Resources& resources, std::string* error) {
    auto text = resources.readText(UniverseBuilder::CatalogueName);
    if (!text) {
        if (error) *error = resources.lastError();
        return 0;
    }
    // This has to run before the feature maps, which skip a body that has no mesh. The count
    // returned covers meshes only, not painted maps.
    const int count = applyFromText(root, *text, error);
    // A missing or broken feature file leaves the procedural looks; it is never fatal.
    if (auto features = resources.readText(FeatureMapPainter::FileName))
        paintFeatureMaps(root, *features, error);
    return count;
}

int SurfaceAppearance::paintFeatureMaps(GameObject& root, const std::string& text,
                                        std::string* error) {
    const auto bodies = FeatureMapPainter::parse(text, error);
    if (!bodies) return 0;
    int painted = 0;
    for (const auto& [name, features] : *bodies) {
        GameObject* body = bodyNamed(root, name);
        GameObject* surface = body ? childNamed(*body, "Surface") : nullptr;
        MeshRenderer* mesh = surface ? surface->getComponent<MeshRenderer>() : nullptr;
        const SpaceObject* data = body ? body->getComponent<SpaceObject>() : nullptr;
        // A material that already names a texture keeps it; SurfaceBuilder does this for Earth.
        if (!mesh || !data || !mesh->material.textureName.empty()) continue;
        // Painted when the body is first drawn: most are never seen in a session's first
        // minute, and painting every one held up the start by a second and more.
        auto map = std::make_shared<PaintedMap>();
        map->name = FeatureMapPainter::mapName(name);
        // The painter runs long after this function has returned, so it holds copies of all it
        // needs and no references to the parsed list or the material. Metres become kilometres on
        // the way: 1737400 gives 1737.4.
        map->paint = [name = name, features = features, radiusKm = double(data->radius) / 1000.0,
                      ground = glm::vec3(mesh->material.baseColor()),
                      seed = mesh->material.seed](PaintedMap& into) {
            into = *FeatureMapPainter::paint(name, features, radiusKm, ground, seed);
        };
        mesh->material.map = std::move(map);
        // Counts the maps attached, not yet drawn.
        ++painted;
    }
    return painted;
}

int SurfaceAppearance::applyFromText(GameObject& root, const std::string& text,
                                     std::string* error) {
    // With exceptions switched off, a syntax error comes back as a discarded value and is tested
    // below.
    const json catalogue = json::parse(text, nullptr, false);
    if (catalogue.is_discarded() || !catalogue.contains("systems")) {
        if (error) *error = std::string(UniverseBuilder::CatalogueName) + ": not a catalogue";
        return 0;
    }
    int count = 0;
    for (const json& system : catalogue["systems"]) {
        if (!system.is_object() || !system.contains("name")) continue;
        GameObject* object = childNamed(root, system.value("name", ""));
        if (!object) continue;
        // A system may hold planets directly as well as stars, so both lists are walked from the
        // system's object; a missing list counts as empty.
        count += walk(*object, system.value("stars", json::array()));
        count += walk(*object, system.value("planets", json::array()));
    }
    return count;
}
