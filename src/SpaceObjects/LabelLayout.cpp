#include "LabelLayout.h"

#include "Globals.h"
#include "SkyNames.h"
#include "SpaceObjects/LabelObject.h"
#include "SpaceObjects/SolarSystem.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/SpaceSurface.h"
#include "SpaceObjects/Spaceship.h"
#include "SpaceObjects/SpaceshipList.h"
#include "SpaceObjects/Universe.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ModelGeometry.h"
#include "platform/scene/ModelMesh.h"
#include "platform/scene/RingEffect.h"
#include "platform/scene/Scene.h"
#include "platform/scene/ScreenLine.h"
#include "platform/scene/TextLabel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTextLabel.h"
#include "platform/ui/UiTree.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

// Ceres, Pluto and Eris weigh 1e21 to 2e22 kg, Mercury 3.3e23: a "planet" below this is a
// dwarf planet, whose name yields to the major planets'.
constexpr double DwarfPlanetMass = 1e23;  // kg

bool overlaps(const UiRect& a, const UiRect& b, float pad) {
    return a.min.x < b.max.x + pad && b.min.x < a.max.x + pad && a.min.y < b.max.y + pad &&
           b.min.y < a.max.y + pad;
}

UiRect boxAt(glm::vec2 topCentre, glm::vec2 size) {
    return UiRect{{topCentre.x - size.x * 0.5f, topCentre.y - size.y},
                  {topCentre.x + size.x * 0.5f, topCentre.y}};
}

// Moves a box inside the screen, less the padding; a box larger than the screen stays put.
UiRect inside(UiRect box, glm::vec2 screen) {
    const float pad = LabelLayout::Padding;
    glm::vec2 shift(0.0f);
    if (box.min.x < pad) shift.x = pad - box.min.x;
    if (box.max.x > screen.x - pad) shift.x = screen.x - pad - box.max.x;
    if (box.min.y < pad) shift.y = pad - box.min.y;
    if (box.max.y > screen.y - pad) shift.y = screen.y - pad - box.max.y;
    box.min += shift;
    box.max += shift;
    return box;
}

bool coversDisc(const UiRect& box, const LabelLayout::Disc& disc) {
    const glm::vec2 nearest = glm::clamp(disc.centre, box.min, box.max);
    const glm::vec2 d = nearest - disc.centre;
    return glm::dot(d, d) < disc.radius * disc.radius;
}

bool onScreen(const UiRect& box, glm::vec2 screen) {
    return box.min.x >= 0 && box.min.y >= 0 && box.max.x <= screen.x && box.max.y <= screen.y;
}

// The places tried for a name, best first: where it hangs (below its body), then above,
// right and left of the body; a little way in when the edge cuts it. The target's name
// also tries farther rows above and below, so that a panel never leaves it without one.
std::vector<UiRect> options(const LabelLayout::Request& r, glm::vec2 screen, bool target) {
    const float below = std::max(r.body.y - r.anchor.y, 0.0f);
    const glm::vec2 size = r.size;
    const float pad = LabelLayout::Padding;
    std::vector<UiRect> out = {
        boxAt(r.anchor, size),
        boxAt({r.anchor.x, r.body.y + below + size.y}, size),
        boxAt({r.body.x + below + size.x * 0.5f, r.body.y + size.y * 0.5f}, size),
        boxAt({r.body.x - below - size.x * 0.5f, r.body.y + size.y * 0.5f}, size),
        // A body that spans much of the screen (a galaxy from inside its halo) hangs its
        // name too far out for the screen to hold it: it is then written on the body itself,
        // just below its centre, above it, or across it.
        boxAt({r.body.x, r.body.y - pad}, size),
        boxAt({r.body.x, r.body.y + size.y + pad}, size),
        boxAt({r.body.x, r.body.y + size.y * 0.5f}, size),
    };
    // The target's name then tries rows farther down, then up across its own body (a near
    // planet fills the screen), then above it, until the interface leaves one free.
    if (target) {
        const float row = size.y + LabelLayout::Padding;
        for (int step = 1; step <= 8; ++step)
            out.push_back(boxAt({r.anchor.x, r.anchor.y - step * row}, size));
        for (float y = r.anchor.y + row; y < screen.y; y += row)
            out.push_back(boxAt({r.anchor.x, y}, size));
    }
    // A name cut by the edge moves inside as far as its own size; farther, it would no
    // longer read as its body's (the target's name moves as far as it must).
    for (UiRect& box : out) {
        const UiRect moved = inside(box, screen);
        const glm::vec2 d = glm::abs(moved.min - box.min);
        if (target || (d.x <= size.x && d.y <= size.y * 2.0f)) box = moved;
    }
    return out;
}

// Every label of the active objects in tree order, and the sky's names. Inactive subtrees are
// not walked (most of the universe is inactive at any time, and the walk was most of the
// layout's cost): their labels keep whatever place they had, which nothing reads, since
// neither the renderer nor a tap looks at a label of an inactive object, and an object made
// active again is placed afresh in the frame it shows, this layout running after the scene's
// other updates.
void collectLabels(GameObject& object, std::vector<std::pair<LabelObject*, bool>>& out,
                   std::vector<std::pair<SkyNames*, bool>>& skies) {
    if (!object.activeSelf()) return;
    if (LabelObject* label = object.getComponent<LabelObject>()) out.emplace_back(label, true);
    if (SkyNames* sky = object.getComponent<SkyNames>()) skies.emplace_back(sky, true);
    Transform& t = object.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) collectLabels(t.child(i)->gameObject(), out, skies);
}

// The bodies whose spheres can hide another body: the stars, planets and moons shown now.
std::vector<const SpaceObject*> solidBodies() {
    std::vector<const SpaceObject*> out;
    auto add = [&out](const SpaceObject* body) {
        if (body && body->gameObject().activeInHierarchy() && body->radius > 0) out.push_back(body);
    };
    auto planets = [&add](const std::vector<Planet>& list) {
        for (const Planet& planet : list) {
            add(planet.planetObjectComponent);
            for (const Satellite& moon : planet.satellites) add(moon.satelliteObjectComponent);
        }
    };
    for (const SolarSystem& system : Universe::solarSystems) {
        for (const Star& star : system.stars) {
            add(star.starComponent);
            planets(star.planets);
        }
        planets(system.planets);
    }
    return out;
}

// A body behind a nearer sphere that covers its centre is not seen, nor is its name; nor is
// a star (no body) behind any sphere. The test follows the line of sight in the scene, not the
// sphere's outline on the screen: close to a planet, its projected centre lies far off the
// screen (or behind the camera) while its surface fills the view.
bool sightBlocked(const glm::dvec3& eye, const glm::dvec3& direction, double length,
                  const glm::dvec3& centre, double radius, float focal) {
    const glm::dvec3 toCentre = centre - eye;
    const double along = glm::dot(toCentre, direction);
    const double distance2 = glm::dot(toCentre, toCentre);
    const double radius2 = radius * radius;
    // Under a pixel across on the screen it hides nothing; nor does a sphere behind the camera.
    if (radius * focal < std::sqrt(distance2) || (along <= 0 && distance2 > radius2)) return false;
    const double miss2 = distance2 - along * along;
    if (miss2 >= radius2) return false;
    const double entry = along - std::sqrt(radius2 - miss2);
    return entry < length;
}

bool hiddenBehind(const SpaceObject* body, const glm::vec3& point, bool atInfinity,
                  const std::vector<const SpaceObject*>& solids, const Camera& camera,
                  float focal) {
    const glm::dvec3 eye(camera.transform().position());
    glm::dvec3 direction = atInfinity ? glm::dvec3(point) : glm::dvec3(point) - eye;
    const double length = atInfinity ? std::numeric_limits<double>::infinity()
                                     : glm::length(direction);
    if (!(glm::length(direction) > 0)) return false;
    direction = glm::normalize(direction);
    for (const SpaceObject* other : solids) {
        if (other == body) continue;
        const double radius = double(other->radius) * double(Globals::Scale);
        if (sightBlocked(eye, direction, length, glm::dvec3(other->transform().position()), radius,
                         focal))
            return true;
    }
    return false;
}

}  // namespace

bool LabelLayout::coversRing(const UiRect& box, const Ring& ring, glm::vec2 screen, float focal) {
    if (!(ring.outer > 0) || !(focal > 0) || !(glm::length(ring.normal) > 0)) return false;
    // In the ring's plane, in units of its outer radius, with the ring's centre at the origin.
    const glm::dvec3 n = glm::normalize(ring.normal);
    const glm::dvec3 u = glm::normalize(
        glm::cross(n, std::abs(n.x) < 0.9 ? glm::dvec3(1, 0, 0) : glm::dvec3(0, 1, 0)));
    const glm::dvec3 v = glm::cross(n, u);
    const glm::dvec3 c = ring.centre / ring.outer;
    const double inner = ring.inner / ring.outer;
    // A point p of the camera's frame is seen through the box when x0·z <= x <= x1·z and
    // y0·z <= y <= y1·z; with x0 < x1 that also puts it in front of the eye. On the plane each
    // of the four is a half-plane, so what the box shows of the plane is their convex
    // intersection: cut the outer rim down to it, and the box shows the band when some of the
    // rim's cut is left outside the inner radius. This holds seen edge on and from inside the
    // rings, where a ring's outline on the screen would not be an ellipse.
    const double x0 = (double(box.min.x) - screen.x * 0.5) / focal;
    const double x1 = (double(box.max.x) - screen.x * 0.5) / focal;
    const double y0 = (double(box.min.y) - screen.y * 0.5) / focal;
    const double y1 = (double(box.max.y) - screen.y * 0.5) / focal;
    if (!(x0 < x1) || !(y0 < y1)) return false;
    const glm::dvec3 sides[4] = {{1, 0, -x0}, {-1, 0, x1}, {0, 1, -y0}, {0, -1, y1}};
    // The rim as a polygon whose sides touch the circle from outside, so that nothing of the
    // band is lost; every cut by a line adds at most one corner.
    constexpr int Corners = 32;
    constexpr double Pi = 3.14159265358979323846;
    glm::dvec2 a[Corners + 8], b[Corners + 8];
    int count = Corners;
    const double rim = 1.0 / std::cos(Pi / Corners);
    for (int k = 0; k < Corners; ++k)
        a[k] = rim * glm::dvec2(std::cos(2 * Pi * k / Corners), std::sin(2 * Pi * k / Corners));
    for (const glm::dvec3& w : sides) {
        const double at = glm::dot(c, w), du = glm::dot(u, w), dv = glm::dot(v, w);
        auto side = [&](const glm::dvec2& p) { return at + du * p.x + dv * p.y; };
        int kept = 0;
        for (int k = 0; k < count; ++k) {
            const glm::dvec2& p = a[k];
            const glm::dvec2& q = a[(k + 1) % count];
            const double sp = side(p), sq = side(q);
            // Strictly inside: a ring seen exactly in its plane leaves a cut of no area.
            if (sp > 0) b[kept++] = p;
            if ((sp > 0) != (sq > 0) && sp != sq) b[kept++] = p + (q - p) * (sp / (sp - sq));
        }
        count = kept;
        if (count == 0) return false;
        std::copy(b, b + count, a);
    }
    for (int k = 0; k < count; ++k)
        if (glm::dot(a[k], a[k]) > inner * inner) return true;
    return false;
}

std::vector<LabelLayout::Placement> LabelLayout::place(const std::vector<Request>& requests,
                                                       const std::vector<UiRect>& blocked,
                                                       glm::vec2 screen,
                                                       const std::vector<Disc>& discs,
                                                       const std::vector<Craft>& crafts,
                                                       const std::vector<Ring>& rings,
                                                       float focal) {
    std::vector<Placement> result(requests.size());
    std::vector<size_t> order(requests.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const Request& x = requests[a];
        const Request& y = requests[b];
        if (x.rank != y.rank) return x.rank < y.rank;
        if (x.weight != y.weight) return x.weight > y.weight;
        return x.depth < y.depth;
    });
    std::vector<UiRect> taken;
    for (size_t i : order) {
        const Request& r = requests[i];
        if (!(r.size.x > 0) || !(r.size.y > 0)) continue;
        const bool target = r.rank == 0;
        // A body off the screen has no name on it.
        if (!target && !(r.body.x >= 0 && r.body.x <= screen.x && r.body.y >= 0 &&
                         r.body.y <= screen.y))
            continue;
        const std::vector<UiRect> tries = options(r, screen, target);
        auto clear = [&](const UiRect& box, bool ofNames) {
            if (!onScreen(box, screen)) return false;
            for (const UiRect& b : blocked)
                if (overlaps(box, b, Padding)) return false;
            for (const Disc& d : discs)
                if (d.body != r.named && d.radius >= SmallestDisc && coversDisc(box, d))
                    return false;
            for (const Craft& c : crafts)
                if (c.body != r.named && overlaps(box, c.box, Padding)) return false;
            for (const Ring& ring : rings)
                if (ring.body != r.named && coversRing(box, ring, screen, focal)) return false;
            if (ofNames)
                for (const UiRect& b : taken)
                    if (overlaps(box, b, Padding)) return false;
            return true;
        };
        const UiRect* chosen = nullptr;
        for (const UiRect& box : tries)
            if (clear(box, true)) {
                chosen = &box;
                break;
            }
        // The target's name goes first, so only the interface can stand in its way; it is
        // drawn even when the interface leaves it no room at all.
        if (!chosen && target) chosen = &tries.front();
        if (!chosen) continue;
        result[i] = Placement{true, *chosen};
        taken.push_back(*chosen);
    }
    return result;
}

std::vector<LabelLayout::Craft> LabelLayout::craftBoxes(const Camera& camera) {
    std::vector<Craft> out;
    const SpaceshipList* fleet = Universe::spaceshipList;
    if (!fleet) return out;
    for (int i = 0; i < fleet->nSpaceships; ++i) {
        const Spaceship* ship = fleet->getSpaceship(i);
        const GameObject* model = ship ? ship->spaceshipModelObject : nullptr;
        if (!model || !model->activeInHierarchy()) continue;
        glm::vec2 lo(std::numeric_limits<float>::infinity()), hi(-lo);
        std::vector<const GameObject*> stack{model};
        while (!stack.empty()) {
            const GameObject* o = stack.back();
            stack.pop_back();
            if (!o->activeSelf()) continue;
            for (std::size_t k = 0; k < o->transform().childCount(); ++k)
                stack.push_back(&o->transform().child(k)->gameObject());
            const ModelMesh* mesh = o->getComponent<ModelMesh>();
            if (!mesh || !mesh->enabled || !mesh->geometry || mesh->geometry->triangleCount() == 0)
                continue;
            const glm::mat4 toWorld = o->transform().localToWorldMatrix();
            const glm::vec3 a = mesh->geometry->boundsMin(), b = mesh->geometry->boundsMax();
            glm::vec2 pieceLo(std::numeric_limits<float>::infinity()), pieceHi(-pieceLo);
            bool inFront = true;
            for (int corner = 0; corner < 8 && inFront; ++corner) {
                const glm::vec3 local((corner & 1) ? b.x : a.x, (corner & 2) ? b.y : a.y,
                                      (corner & 4) ? b.z : a.z);
                const glm::vec3 p = camera.worldToScreenPoint(glm::vec3(toWorld * glm::vec4(local, 1)));
                inFront = p.z > 0 && std::isfinite(p.x) && std::isfinite(p.y);
                pieceLo = glm::min(pieceLo, glm::vec2(p));
                pieceHi = glm::max(pieceHi, glm::vec2(p));
            }
            if (!inFront) continue;
            lo = glm::min(lo, pieceLo);
            hi = glm::max(hi, pieceHi);
        }
        // Under a few pixels the model is a dot its marker stands for.
        if (!(hi.x - lo.x >= SmallestDisc || hi.y - lo.y >= SmallestDisc)) continue;
        out.push_back(Craft{UiRect{lo, hi}, ship->spaceshipObject});
    }
    return out;
}

int LabelLayout::rankOf(const SpaceObject& body, const SpaceObject* target) {
    if (&body == target) return 0;
    if (target) {
        // The target's planet and that planet's moons: the group the view is about.
        const short planet = target->planetIndex();
        const bool sameGroup = planet >= 0 && body.planetIndex() == planet &&
                               body.solarSystemIndex() == target->solarSystemIndex() &&
                               body.starIndex() == target->starIndex();
        if (sameGroup && (body.objectType == spaceObjectType::PLANET ||
                          body.objectType == spaceObjectType::SATELLITE))
            return 1;
    }
    switch (body.objectType) {
        case spaceObjectType::PLANET:
            return body.mass < DwarfPlanetMass ? 4 : 2;
        case spaceObjectType::SATELLITE:
            return 3;
        case spaceObjectType::STAR:
            return 5;
        case spaceObjectType::STAR_SYSTEM:
            return 6;
        default:
            return 7;
    }
}

std::vector<UiRect> LabelLayout::interfaceRects(const Scene& scene, glm::vec2 screen) {
    std::vector<UiRect> out;
    for (const UiTree::Node& node : UiTree::collect(scene, screen)) {
        if (node.depth == 0) continue;
        const GameObject& o = *node.object;
        const Image* image = o.getComponent<Image>();
        const bool drawnShape = (image && image->enabled && image->color.a > 0.05f) ||
                                o.getComponent<Button>() || o.getComponent<Slider>() ||
                                o.getComponent<Dropdown>() || o.getComponent<Toggle>();
        if (drawnShape) {
            out.push_back(node.rect);
            continue;
        }
        // The self-drawn sliders: their ticks and scale.
        if (const ScreenLine* line = o.getComponent<ScreenLine>();
            line && line->enabled && line->active && !line->points.empty()) {
            UiRect box{line->points.front(), line->points.front()};
            for (const glm::vec2& p : line->points) {
                box.min = glm::min(box.min, p);
                box.max = glm::max(box.max, p);
            }
            const float half = line->widthPixels * 0.5f;
            out.push_back(UiRect{box.min - half, box.max + half});
        }
        // A text's layout box is often wider than the text: only the text itself counts.
        const UiTextLabel* text = o.getComponent<UiTextLabel>();
        if (!text || !text->enabled || text->text.empty()) continue;
        const auto pieces = text->place(node.rect, TextLayout::monospaceWidth);
        for (const PlacedText& piece : pieces) {
            if (piece.width <= 0) continue;
            out.push_back(UiRect{{piece.topLeft.x, piece.topLeft.y - piece.size},
                                 {piece.topLeft.x + piece.width, piece.topLeft.y}});
        }
    }
    return out;
}

void LabelLayout::Update() {
    const auto* camera = dynamic_cast<const Camera*>(Universe::mainCameraComponent);
    const Scene* s = scene();
    if (!camera || !s) return;
    const glm::vec2 screen = camera->screenSize();
    const float focal = camera->focalPixels();
    const SpaceObject* target = Universe::view().target;

    std::vector<std::pair<LabelObject*, bool>> all;
    std::vector<std::pair<SkyNames*, bool>> skies;
    for (std::size_t i = 0; i < s->rootCount(); ++i)
        if (GameObject* root = s->root(i)) collectLabels(*root, all, skies);
    const std::vector<const SpaceObject*> solids = solidBodies();
    // The discs drawn on the screen, for the names to keep off those they do not name.
    std::vector<Disc> discs;
    const glm::dvec3 eye(camera->transform().position());
    auto addDisc = [&](const SpaceObject* body) {
        const glm::dvec3 centre(body->transform().position());
        const double r = double(body->radius) * double(Globals::Scale);
        const double d = glm::length(centre - eye);
        const glm::vec3 c = camera->worldToScreenPoint(body->transform().position());
        if (!(d > r) || !(c.z > 0)) return;
        const double k = r / d;
        const float pixels = float(k / std::sqrt(1.0 - k * k) * focal);
        if (pixels >= SmallestDisc) discs.push_back(Disc{glm::vec2(c.x, c.y), pixels, body});
    };
    for (const SpaceObject* solid : solids) addDisc(solid);
    // The galaxies seen from outside: the Milky Way's speck far out, the nearby galaxies while
    // their layer shows (an inactive layer has no labels here). Their stars fill about a
    // sphere of their radius.
    for (const auto& [label, active] : all) {
        const SpaceObject* galaxy = label->parentComponent;
        if (galaxy && galaxy->objectType == spaceObjectType::GALAXY && galaxy->radius > 0)
            addDisc(galaxy);
    }
    // The bright rings about them (Saturn's), in the camera's frame.
    std::vector<Ring> rings;
    const glm::dquat toEye = glm::conjugate(glm::dquat(camera->transform().rotation()));
    for (const SpaceObject* solid : solids) {
        const SpaceSurface* surface = solid->surfaceComponent;
        const RingEffect* effect = surface ? surface->ring : nullptr;
        if (!effect || !effect->active || !effect->enabled || effect->color.a < FaintestRing ||
            !effect->gameObject().activeInHierarchy())
            continue;
        const Transform& t = effect->transform();
        const glm::vec3 scale = glm::abs(t.lossyScale());
        const double size = std::max(scale.x, std::max(scale.y, scale.z));
        const glm::dvec3 centre = glm::dvec3(t.position()) - eye;
        if (effect->outerRadius * size * focal < SmallestDisc * glm::length(centre)) continue;
        rings.push_back(Ring{toEye * centre, toEye * glm::dvec3(t.up()),
                             effect->innerRadius * size, effect->outerRadius * size, solid});
    }
    std::vector<LabelObject*> labels;
    std::vector<Request> requests;
    for (const auto& [each, active] : all) {
        LabelObject& label = *each;
        label.placed = false;
        TextLabel* text = label.meshRender;
        if (!text) continue;
        text->screenPlaced = false;
        if (!active || !label.visible || !label.enabled || !label.parentComponent) continue;
        const Transform& t = label.transform();
        const glm::vec3 p = camera->worldToScreenPoint(t.position());
        const glm::vec3 c = camera->worldToScreenPoint(label.parentComponent->transform().position());
        if (!(p.z > 0)) continue;
        if (hiddenBehind(label.parentComponent, label.parentComponent->transform().position(),
                         false, solids, *camera, focal))
            continue;
        // The height the text would be drawn at, as the renderer sizes a text in the world.
        const glm::vec3 scale = glm::abs(t.lossyScale());
        float pixels = float(text->fontSize) * text->characterSize *
                       std::max(scale.x, std::max(scale.y, scale.z)) / p.z * focal;
        if (pixels < std::max(text->minPixels, 1.0f)) continue;
        pixels = std::min(pixels, text->maxPixels);
        const int rank = rankOf(*label.parentComponent, target);
        // A moon's name is drawn at half a planet's: as the target's it stays readable.
        if (rank == 0) pixels = std::max(pixels, TargetPixels);
        Request r;
        r.anchor = glm::vec2(p.x, p.y);
        r.body = glm::vec2(c.x, c.y);
        r.size = glm::vec2(TextLayout::monospaceWidth(text->text, pixels, false), pixels);
        r.rank = rank;
        r.weight = label.parentComponent->radius;
        r.depth = p.z;
        r.named = label.parentComponent;
        labels.push_back(&label);
        requests.push_back(r);
    }

    // The sky's names, at the directions of their stars and figures, hang just below them.
    const std::size_t bodyRequests = requests.size();
    std::vector<std::pair<SkyNames*, std::size_t>> skyNames;  // request → (names, its index)
    const glm::mat4 toCamera = camera->worldToCamera();
    for (const auto& [sky, active] : skies) {
        if (!active) {
            sky->show({});
            continue;
        }
        const std::vector<SkyNames::Name>& names = sky->ask();
        const float pixels = SkyNames::pixels();
        for (std::size_t k = 0; k < names.size(); ++k) {
            const glm::vec4 d = toCamera * glm::vec4(names[k].direction, 0.0f);
            if (!(d.z > 0)) continue;
            const glm::vec2 at = screen * 0.5f + focal * glm::vec2(d.x, d.y) / d.z;
            if (hiddenBehind(nullptr, names[k].direction, true, solids, *camera, focal)) continue;
            Request r;
            r.body = at;
            r.anchor = names[k].rank == SkyNames::ConstellationRank
                           ? at + glm::vec2(0.0f, pixels * 0.5f)
                           : at - glm::vec2(0.0f, 0.3f * pixels);
            r.size = glm::vec2(TextLayout::monospaceWidth(*names[k].text, pixels, false), pixels);
            r.rank = names[k].rank;
            r.weight = names[k].weight;
            requests.push_back(r);
            skyNames.emplace_back(sky, k);
        }
    }

    const std::vector<Placement> placed =
        place(requests, interfaceRects(*s, screen), screen, discs, craftBoxes(*camera), rings,
              focal);
    for (const auto& [sky, active] : skies) {
        if (!active) continue;
        std::vector<std::pair<std::size_t, UiRect>> shown;
        for (std::size_t i = 0; i < skyNames.size(); ++i)
            if (skyNames[i].first == sky && placed[bodyRequests + i].shown)
                shown.emplace_back(skyNames[i].second, placed[bodyRequests + i].box);
        sky->show(shown);
    }
    for (size_t i = 0; i < labels.size(); ++i) {
        LabelObject& label = *labels[i];
        TextLabel& text = *label.meshRender;
        label.placed = placed[i].shown;
        label.screenBox = placed[i].box;
        text.enabled = placed[i].shown;
        text.screenPlaced = placed[i].shown;
        text.screenMin = placed[i].box.min;
        text.screenMax = placed[i].box.max;
    }
}
