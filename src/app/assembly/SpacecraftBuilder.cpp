/*
 * Turns a JSON description of spacecraft models into the fleet's template objects, all created
 * inactive. build reads the text and hands it to buildFromText, which reads the named materials
 * first, since shapes refer to them, and then passes each piece in list order to buildPiece.
 * Depending on its kind, a piece gets geometry, physical figures, liveries and effects from the
 * add functions. Values are checked through one Reader, whose failures are thrown as ModelError
 * and turned into a false result with a message at the top. Everything is built under a staging
 * object and moved to the fleet only when the whole file has been accepted.
 */
#include "app/assembly/SpacecraftBuilder.h"

#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/SpaceshipAnimation.h"
#include "SpaceObjects/SpaceshipComponent.h"
#include "SpaceObjects/SpaceshipMarker.h"
#include "SpaceshipDesign/SpacecraftCatalogue.h"
#include "platform/runtime/Resources.h"
#include "platform/scene/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ModelMesh.h"
#include "platform/scene/ParticleEmitter.h"
#include "platform/scene/SpriteRenderer.h"
#include "platform/scene/ThrusterFlame.h"
#include "platform/scene/WarpBubble.h"

#include <nlohmann/json.hpp>

#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include <cmath>
#include <map>
#include <vector>

namespace {

using json = nlohmann::json;

// Carries a finished message, file and place included, from any depth of the build to
// buildFromText, which catches it. It is not derived from std::exception, so a handler for that
// type would miss it.
struct ModelError {
    std::string message;
};

// The alpha of the colour holds the material's shine, not its opacity. These defaults serve a
// material that leaves fields out; a shape that names no material keeps the defaults of
// ModelGeometry::Placement instead.
struct Material {
    glm::vec4 color{0.8f, 0.8f, 0.8f, 0.3f};
    float glow = 0;
};

// Reads checked fields out of JSON objects and names the spot of any fault. Callers lengthen
// `where` as they go deeper, so a message reads like "file: piece 3 'Tank' shape 2: missing field
// 'radius'".
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}
    // Being noreturn, it lets callers go straight on after a check, for example using an iterator
    // just tested against end(), without an else branch.
    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw ModelError{file_ + ": " + where + ": " + what};
    }
    // The fallback stands in only for an absent key; a key present with null or text is an error.
    // With `required` set the fallback is not used at all.
    float number(const json& o, const std::string& where, const char* key, float fallback,
                 bool required = false) const {
        auto it = o.find(key);
        if (it == o.end()) {
            if (required) fail(where, std::string("missing field '") + key + "'");
            return fallback;
        }
        if (!it->is_number()) fail(where, std::string("field '") + key + "' must be a number");
        const double v = it->get<double>();
        if (!std::isfinite(v)) fail(where, std::string("field '") + key + "' must be finite");
        return static_cast<float>(v);
    }
    float positive(const json& o, const std::string& where, const char* key, float fallback,
                   bool required = false) const {
        const float v = number(o, where, key, fallback, required);
        // Written as a negated comparison so that NaN would fail too. The fallback passes through
        // the same test, so it must itself be above 0.
        if (!(v > 0)) fail(where, std::string("field '") + key + "' must be above 0");
        return v;
    }
    // Takes exactly three finite numbers but sets no limit on their sign or size; callers that
    // need positive values, such as the stretch in addShape, test that themselves.
    glm::vec3 vec3(const json& o, const std::string& where, const char* key,
                   glm::vec3 fallback) const {
        auto it = o.find(key);
        if (it == o.end()) return fallback;
        if (!it->is_array() || it->size() != 3)
            fail(where, std::string("field '") + key + "' must be three numbers");
        glm::vec3 v;
        for (int i = 0; i < 3; ++i) {
            if (!(*it)[i].is_number()) fail(where, std::string("field '") + key + "' must be three numbers");
            v[i] = (*it)[i].get<float>();
            if (!std::isfinite(v[i])) fail(where, std::string("field '") + key + "' must be finite");
        }
        return v;
    }
    std::string text(const json& o, const std::string& where, const char* key) const {
        auto it = o.find(key);
        if (it == o.end()) fail(where, std::string("missing field '") + key + "'");
        if (!it->is_string()) fail(where, std::string("field '") + key + "' must be text");
        return it->get<std::string>();
    }

private:
    std::string file_;
};

glm::quat turn(const glm::vec3& degrees) {
    // Euler angles as the scene applies them: z, then x, then y.
    const glm::vec3 r = glm::radians(degrees);
    // The rightmost factor acts first. With degrees (90, 0, 90) the solid's x axis goes to y by
    // the z turn, and then to z by the x turn.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// A turn given by where the solid's own x, y and z axes go, e.g. "z,x,y" (its x along the
// model's z …); a minus sign reverses an axis. Mirror images are refused: the mesh would be
// inside out.
glm::quat axes(const Reader& r, const std::string& spec, const std::string& where) {
    glm::mat3 m(0.0f);
    std::size_t start = 0;
    for (int column = 0; column < 3; ++column) {
        const std::size_t end = spec.find(',', start);
        std::string token = spec.substr(start, end == std::string::npos ? std::string::npos : end - start);
        float sign = 1;
        if (!token.empty() && token[0] == '-') {
            sign = -1;
            token = token.substr(1);
        }
        if (token.size() != 1 || token[0] < 'x' || token[0] > 'z')
            r.fail(where, "'axes' must name three axes such as \"z,x,y\"");
        // glm indexes the column first: the column is the solid's own axis and the row the model
        // axis it points along.
        m[column][token[0] - 'x'] = sign;
        if (end == std::string::npos && column < 2) r.fail(where, "'axes' must name three axes such as \"z,x,y\"");
        // After the last token `end` may be npos and this wraps to 0, which is harmless because
        // the loop is over. Earlier columns have already failed in that case.
        start = end + 1;
    }
    // Catches repeated axes as well as mirrors: "x,x,y" gives determinant 0.
    if (std::abs(glm::determinant(m) - 1.0f) > 1e-4f)
        r.fail(where, "'axes' must turn the solid, not mirror it");
    return glm::quat_cast(m);
}

// Where copies of an item go: its own place, or `count` places evenly round the z axis at
// `radius` (the engines of a cluster, the legs of a lander), or a list of offsets.
std::vector<std::pair<glm::vec3, float>> places(const Reader& r, const json& item,
                                                const std::string& where) {
    const glm::vec3 at = r.vec3(item, where, "at", glm::vec3(0.0f));
    std::vector<std::pair<glm::vec3, float>> out;
    if (auto it = item.find("around"); it != item.end()) {
        const float count = r.number(*it, where + " around", "count", 1, true);
        const float radius = r.number(*it, where + " around", "radius", 0, true);
        const float phase = r.number(*it, where + " around", "phase", 0);
        // A fraction is cut off, so 2.9 makes two places, and 0.5 becomes 0 and is refused.
        const int n = static_cast<int>(count);
        if (n < 1 || n > 64) r.fail(where, "'around' count must be 1 to 64");
        for (int i = 0; i < n; ++i) {
            const float a = glm::radians(phase + 360.0f * float(i) / float(n));
            out.push_back({at + radius * glm::vec3(std::cos(a), std::sin(a), 0.0f),
                           glm::degrees(a)});
        }
        // One more copy on the axis itself, beyond the count: 8 around with a centre gives nine
        // engines. Its angle is 0, so faceOut leaves it unturned.
        if (item.value("centre", false)) out.push_back({at, 0.0f});
        return out;
    }
    if (auto it = item.find("copies"); it != item.end()) {
        if (!it->is_array()) r.fail(where, "'copies' must be a list of offsets");
        for (std::size_t i = 0; i < it->size(); ++i) {
            // Wraps the bare offset in an object so that vec3, which looks fields up by key, can
            // check it like any other. An empty list of copies yields no places, and so no shape.
            json wrap = {{"v", (*it)[i]}};
            out.push_back({at + r.vec3(wrap, where + " copy " + std::to_string(i), "v", {}), 0.0f});
        }
        return out;
    }
    out.push_back({at, 0.0f});
    return out;
}

// Adds one described shape to the geometry, once for each place it occupies. Settings common to
// all copies are gathered in `base`; only the centre and the rotation differ between them. Lengths
// and radii are checked inside the loop, where the kind decides which fields are needed.
void addShape(ModelGeometry& g, const Reader& r, const json& s, const std::string& where,
              const std::map<std::string, Material>& materials) {
    const std::string kind = r.text(s, where, "shape");
    ModelGeometry::Placement base;
    if (s.contains("material")) {
        const std::string name = r.text(s, where, "material");
        auto it = materials.find(name);
        if (it == materials.end()) r.fail(where, "unknown material '" + name + "'");
        base.color = it->second.color;
        base.glow = it->second.glow;
    }
    glm::quat own = turn(r.vec3(s, where, "turn", glm::vec3(0.0f)));
    // "axes" replaces "turn" rather than adding to it, though a "turn" that is present must still
    // be well formed.
    if (s.contains("axes")) own = axes(r, r.text(s, where, "axes"), where);
    base.stretch = r.vec3(s, where, "stretch", glm::vec3(1.0f));
    if (!(base.stretch.x > 0 && base.stretch.y > 0 && base.stretch.z > 0))
        r.fail(where, "field 'stretch' must be three numbers above 0");
    const bool spin = s.value("faceOut", false);
    for (const auto& [centre, angle] : places(r, s, where)) {
        ModelGeometry::Placement at = base;
        at.centre = centre;
        // The shape's own turn acts first, then the swing about z to its place on the circle. A
        // part facing +x at 0° thus faces +y at 90°, pointing outwards all round. Single shapes
        // and listed copies have angle 0, so faceOut does not change them.
        at.rotation = (spin ? glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1)) : glm::quat(1, 0, 0, 0)) * own;
        const int segments = static_cast<int>(r.number(s, where, "segments", 24));
        if (kind == "cylinder" || kind == "cone") {
            const float radius = r.positive(s, where, "radius", 1, true);
            // Only the default differs: a cone closes to a point and a cylinder keeps its radius.
            // Either can be tapered with radiusTop, and a negative value is raised to 0.
            const float top = kind == "cone" ? r.number(s, where, "radiusTop", 0)
                                             : r.number(s, where, "radiusTop", radius);
            g.addCylinder(at, radius, std::max(top, 0.0f), r.positive(s, where, "length", 1, true), segments,
                          r.positive(s, where, "sweep", 360));
        } else if (kind == "sphere") {
            // "radii" gives an ellipsoid and overrides "radius", which otherwise serves for all
            // three axes.
            const float radius = r.number(s, where, "radius", 1);
            g.addSphere(at, r.vec3(s, where, "radii", glm::vec3(radius)), std::max(segments, 8));
        } else if (kind == "box") {
            g.addBox(at, r.vec3(s, where, "size", glm::vec3(1.0f)));
        } else if (kind == "panel") {
            // Only x and y are used, but the field must still hold three numbers because vec3
            // insists on them.
            const glm::vec3 size = r.vec3(s, where, "size", glm::vec3(1.0f, 1.0f, 0.0f));
            g.addPanel(at, size.x, size.y, r.number(s, where, "cell", 0));
        } else if (kind == "nozzle") {
            // Segments are capped at 20 here, so a nozzle without the field gets 20 instead of the
            // usual 24; a cluster repeats this mesh for each engine.
            g.addNozzle(at, r.positive(s, where, "throat", 1, true), r.positive(s, where, "exit", 1, true),
                        r.positive(s, where, "length", 1, true), std::min(segments, 20));
        } else if (kind == "torus") {
            g.addTorus(at, r.positive(s, where, "radius", 1, true), r.positive(s, where, "tube", 1, true),
                       std::max(segments, 8), static_cast<int>(r.number(s, where, "sides", 10)));
        } else {
            r.fail(where, "unknown shape '" + kind + "' (cylinder, cone, sphere, box, panel, nozzle, torus)");
        }
    }
}

// A piece without "shapes" gives null, and addMesh then adds no ModelMesh. An empty list gives an
// empty geometry, and the component is added all the same.
std::shared_ptr<const ModelGeometry> geometryOf(const Reader& r, const json& piece,
                                                const std::string& where,
                                                const std::map<std::string, Material>& materials) {
    auto g = std::make_shared<ModelGeometry>();
    auto it = piece.find("shapes");
    if (it == piece.end()) return nullptr;
    if (!it->is_array()) r.fail(where, "'shapes' must be a list");
    for (std::size_t i = 0; i < it->size(); ++i)
        addShape(*g, r, (*it)[i], where + " shape " + std::to_string(i), materials);
    return g;
}

void addMesh(GameObject& o, std::shared_ptr<const ModelGeometry> g) {
    if (!g) return;
    o.addComponent<ModelMesh>().geometry = std::move(g);
}

// A livery repaints the piece for one spacecraft type: its shapes with some materials
// swapped ("materials": {"foam": "white"}), some left out ("without": [shape indices]) and
// some added ("shapes"), built once into a geometry of its own.
void addLiveries(GameObject& o, const Reader& r, const json& piece, const std::string& where,
                 const std::map<std::string, Material>& materials) {
    auto it = piece.find("liveries");
    if (it == piece.end()) return;
    if (!it->is_object()) r.fail(where, "'liveries' must be an object of spacecraft types");
    ModelMesh* mesh = o.getComponent<ModelMesh>();
    if (!mesh) r.fail(where, "a livery needs the piece's own shapes");
    // The lookup cannot miss: a ModelMesh exists only if geometryOf found "shapes" and accepted it
    // as a list.
    const json& base = piece.at("shapes");
    for (const auto& [type, livery] : it->items()) {
        const std::string at = where + " livery '" + type + "'";
        if (!SpacecraftCatalogue::parse(type)) r.fail(at, "unknown spacecraft type '" + type + "'");
        std::map<std::string, Material> painted = materials;
        if (auto m = livery.find("materials"); m != livery.end()) {
            if (!m->is_object()) r.fail(at, "'materials' must map a material to another");
            for (const auto& [from, to] : m->items()) {
                // Looks the new material up in the original table, not in the copy being changed,
                // so swaps do not chain: {"foam": "white", "white": "foam"} exchanges the two.
                auto found = to.is_string() ? materials.find(to.get<std::string>()) : materials.end();
                if (found == materials.end()) r.fail(at, "unknown material for '" + from + "'");
                painted[from] = found->second;
            }
        }
        // Marks shapes instead of erasing them, so the indices keep referring to the piece's list
        // as written. With four shapes, "without": [0, 2] leaves shapes 1 and 3.
        std::vector<bool> keep(base.size(), true);
        if (auto w = livery.find("without"); w != livery.end()) {
            if (!w->is_array()) r.fail(at, "'without' must be a list of shape indices");
            for (const json& i : *w) {
                if (!i.is_number_integer() || i.get<int>() < 0 || i.get<std::size_t>() >= base.size())
                    r.fail(at, "'without' names no shape of the piece");
                keep[i.get<std::size_t>()] = false;
            }
        }
        auto g = std::make_shared<ModelGeometry>();
        for (std::size_t i = 0; i < base.size(); ++i)
            if (keep[i]) addShape(*g, r, base[i], at + " shape " + std::to_string(i), painted);
        if (auto extra = livery.find("shapes"); extra != livery.end()) {
            if (!extra->is_array()) r.fail(at, "'shapes' must be a list");
            // Added shapes use the unswapped materials, so they name the colour they are to have;
            // the base shapes above go through the swaps.
            for (std::size_t i = 0; i < extra->size(); ++i)
                addShape(*g, r, (*extra)[i], at + " added shape " + std::to_string(i), materials);
        }
        // Keyed by the catalogue's enumName for the type, whatever key the file used. The parse
        // was checked at the top of the loop, so dereferencing it again holds.
        mesh->liveries[SpacecraftCatalogue::find(*SpacecraftCatalogue::parse(type))->enumName] = std::move(g);
    }
}

// Mass without fuel, fuel, length and diameter must be given; the rest default to 0, so a piece
// with no engine can omit its thrust and specific impulse. positionOffset is left out of the sign
// check and may be negative.
void addFigures(SpaceshipComponent& c, const Reader& r, const json& piece, const std::string& where) {
    auto it = piece.find("figures");
    if (it == piece.end()) r.fail(where, "missing field 'figures'");
    const json& f = *it;
    const std::string at = where + " figures";
    c.emptyMass = r.number(f, at, "emptyMass", 0, true);
    c.fuelMass = r.number(f, at, "fuelMass", 0, true);
    c.payloadMass = r.number(f, at, "payloadMass", 0);
    c.length = r.positive(f, at, "length", 1, true);
    c.diameter = r.positive(f, at, "diameter", 1, true);
    c.specific_impulse = r.number(f, at, "specific_impulse", 0);
    c.thrust = r.number(f, at, "thrust", 0);
    c.positionOffset = r.number(f, at, "positionOffset", 0);
    if (c.emptyMass < 0 || c.fuelMass < 0 || c.payloadMass < 0 || c.thrust < 0 || c.specific_impulse < 0)
        r.fail(at, "masses, thrust and specific impulse cannot be negative");
}

// Adds the optional effects as children, in the fixed order flames, plume, re-entry glow, bubble.
// Code that finds children by index depends on that order and on which effects the piece has.
void addEffects(GameObject& o, const Reader& r, const json& piece, const std::string& where) {
    if (auto it = piece.find("flames"); it != piece.end()) {
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json& f = (*it)[i];
            const std::string at = where + " flame " + std::to_string(i);
            // One child for each place, so four around plus a centre make five flames. The angle
            // is ignored: all flames of an entry share the same turn, which suits engines that
            // fire in parallel.
            for (const auto& [centre, angle] : places(r, f, at)) {
                (void)angle;
                GameObject& flame = o.createChild("Flame");
                flame.transform().setLocalPosition(centre);
                flame.transform().setLocalRotation(turn(r.vec3(f, at, "turn", glm::vec3(0.0f))));
                ThrusterFlame& t = flame.addComponent<ThrusterFlame>();
                t.radius = r.positive(f, at, "radius", 1, true);
                t.length = r.positive(f, at, "length", 1, true);
                const glm::vec3 c = r.vec3(f, at, "color", glm::vec3(1.0f, 0.72f, 0.38f));
                t.color = glm::vec4(c, 1.0f);
            }
        }
    }
    if (auto it = piece.find("plume"); it != piece.end()) {
        const std::string at = where + " plume";
        GameObject& plume = o.createChild("Plume");
        plume.transform().setLocalPosition(r.vec3(*it, at, "at", glm::vec3(0.0f)));
        plume.transform().setLocalScale(glm::vec3(r.positive(*it, at, "size", 1, true)));
        ParticleEmitter& e = plume.addComponent<ParticleEmitter>();
        e.rate = r.positive(*it, at, "rate", 40);
        e.lifetime = r.positive(*it, at, "lifetime", 2);
        e.speed = r.number(*it, at, "speed", 0.6f);
        e.particleSize = r.positive(*it, at, "particleSize", 0.3f);
        e.color = glm::vec4(r.vec3(*it, at, "color", glm::vec3(0.85f, 0.82f, 0.78f)), 0.5f);
    }
    if (auto it = piece.find("reentry"); it != piece.end()) {
        const std::string at = where + " reentry";
        GameObject& glow = o.createChild("Reentry");
        glow.transform().setLocalPosition(r.vec3(*it, at, "at", glm::vec3(0.0f)));
        glow.transform().setLocalScale(glm::vec3(r.positive(*it, at, "size", 1, true)));
        ParticleEmitter& e = glow.addComponent<ParticleEmitter>();
        e.rate = 120;
        e.lifetime = 0.6f;
        e.speed = 0.8f;
        e.particleSize = 0.25f;
        e.color = glm::vec4(1.0f, 0.45f, 0.15f, 0.0f);
    }
    // The key's presence is what asks for the bubble; only "at" is read from it. The child starts
    // inactive, so it stays hidden until something switches it on.
    if (auto it = piece.find("bubble"); it != piece.end()) {
        GameObject& bubble = o.createChild("Bubble");
        bubble.transform().setLocalPosition(r.vec3(*it, where + " bubble", "at", glm::vec3(0.0f)));
        bubble.addComponent<WarpBubble>();
        bubble.setActive(false);
    }
}


// Creates the object before the piece is fully checked. A fault then leaves a half-built object,
// which is discarded with the staging parent. The kind defaults to "piece" when it is absent.
void buildPiece(GameObject& fleet, const Reader& r, const json& piece, const std::string& where,
                const std::map<std::string, Material>& materials) {
    const std::string name = r.text(piece, where, "name");
    const std::string kind = piece.value("kind", std::string("piece"));
    const std::string at = where + " '" + name + "'";
    GameObject& o = fleet.createChild(name);
    // Templates stay inactive so that they are neither shown nor run themselves; whatever is made
    // from one has to be activated.
    o.setActive(false);
    if (kind == "pad") {
        addMesh(o, geometryOf(r, piece, at, materials));
    } else if (kind == "spacecraft") {
        // The template of every flown spacecraft: 0 its marker, 1 the engine's sound, 2 the
        // re-entry glow; the pieces are added when it is launched.
        SpaceObject& body = o.addComponent<SpaceObject>();
        body.objectType = spaceObjectType::SPACESHIP;
        body.radius = r.positive(piece, at, "radius", 20);
        o.addComponent<SpaceshipAnimation>();
        SpaceshipMarker::addTo(o);
        o.createChild("EngineSound").addComponent<AudioSource>();
        // Passes addEffects an object holding only the re-entry entry, so other effects listed on
        // this kind are not read. The default of size 8 ensures that the glow exists as child 2
        // even when the file does not mention it.
        json glow = {{"reentry", piece.value("reentry", json{{"size", 8.0}})}};
        addEffects(o, r, glow, at);
    } else if (kind == "satellite") {
        // A real satellite flies its own template: 0 marker, 1 the model.
        SpaceObject& body = o.addComponent<SpaceObject>();
        body.objectType = spaceObjectType::SPACESHIP;
        o.addComponent<SpaceshipAnimation>();
        SpaceshipMarker::addTo(o);
        GameObject& model = o.createChild("Model");
        SpaceshipComponent& c = model.addComponent<SpaceshipComponent>();
        addFigures(c, r, piece, at);
        addMesh(model, geometryOf(r, piece, at, materials));
        addEffects(model, r, piece, at);
        // Half the larger dimension, so it must follow addFigures, which fills both in. A length
        // of 13 and a diameter of 4 give 6.5.
        body.radius = 0.5f * std::max(c.length, c.diameter);
    } else if (kind == "piece") {
        SpaceshipComponent& c = o.addComponent<SpaceshipComponent>();
        addFigures(c, r, piece, at);
        addMesh(o, geometryOf(r, piece, at, materials));
        addLiveries(o, r, piece, at, materials);
        addEffects(o, r, piece, at);
    } else {
        r.fail(at, "unknown kind '" + kind + "' (pad, spacecraft, satellite, piece)");
    }
}

}  // namespace

bool SpacecraftBuilder::build(GameObject& fleet, const Resources& resources, std::string* error) {
    auto text = resources.readText(ModelsName);
    // Wanted only for the messages: the full path if it is found, otherwise the plain name.
    const auto file = resources.find(ModelsName);
    if (!text) {
        if (error)
            *error = std::string(ModelsName) + ": the spacecraft models cannot be read (" +
                     resources.lastError() + ")";
        return false;
    }
    return buildFromText(fleet, *text, file ? file->string() : std::string(ModelsName), error);
}

bool SpacecraftBuilder::buildFromText(GameObject& fleet, const std::string& text,
                                      const std::string& fileName, std::string* error) {
    const Reader r(fileName);
    // Built aside first, so a fault leaves the fleet as it was.
    GameObject staging("staging");
    try {
        // The templates are identified by their position, so appending to a filled fleet would
        // shift them. Thrown inside the try, this comes back as an ordinary error message.
        if (fleet.transform().childCount() != 0) r.fail("fleet", "already has children");
        const json root = json::parse(text);
        std::map<std::string, Material> materials;
        if (auto it = root.find("materials"); it != root.end()) {
            if (!it->is_object()) r.fail("materials", "must be an object of named materials");
            for (const auto& [name, m] : it->items()) {
                const std::string where = "material '" + name + "'";
                Material mat;
                const glm::vec3 c = r.vec3(m, where, "color", glm::vec3(0.8f));
                // Colour and shine are clamped to 0..1 rather than refused, so a shine of 1.5
                // becomes 1.
                mat.color = glm::vec4(glm::clamp(c, 0.0f, 1.0f), std::clamp(r.number(m, where, "shine", 0.3f), 0.0f, 1.0f));
                mat.glow = std::clamp(r.number(m, where, "glow", 0), 0.0f, 1.0f);
                materials[name] = mat;
            }
        }
        auto it = root.find("pieces");
        if (it == root.end() || !it->is_array()) r.fail("file", "missing list 'pieces'");
        // The count must match exactly, because a missing or extra piece would move every later
        // template to another index.
        if (static_cast<int>(it->size()) != TemplateCount)
            r.fail("pieces", "there must be " + std::to_string(TemplateCount) + " pieces, in the fleet's order; found " +
                                 std::to_string(it->size()));
        for (std::size_t i = 0; i < it->size(); ++i)
            buildPiece(staging, r, (*it)[i], "piece " + std::to_string(i), materials);
    } catch (const json::parse_error& e) {
        if (error) *error = fileName + ": not valid JSON (" + e.what() + ")";
        return false;
    } catch (const ModelError& e) {
        if (error) *error = e.message;
        return false;
    } catch (const json::exception& e) {
        if (error) *error = fileName + ": " + e.what();
        return false;
    }
    // Takes child 0 each time because moving it out brings the next one to the front; this keeps
    // the file's order, and counting up an index instead would skip every other piece.
    while (staging.transform().childCount() > 0)
        staging.transform().child(0)->setParent(&fleet.transform(), false);
    return true;
}
