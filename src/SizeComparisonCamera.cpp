/*
 * Fills a fixed row of slots with copies of body models, then scales and moves the slots so that
 * the bodies can be compared by size. LoadSystem() and LoadSystemEarth() work out the half width f
 * and the base size b and choose a layout by object type. The layouts use place() or placeStar()
 * for the model and setSlot() for its size and position. One slot numbering runs through it: 0 is
 * the star, 1 the parent, 2 and up the children. Start() must have found the slots first;
 * afterwards Update() turns the surfaces that place() recorded, with nchildren as the limit for
 * the child slots.
 */
#include "SizeComparisonCamera.h"

#include "Globals.h"
#include "SpaceObjects/SolarSystem.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/SpaceSurface.h"
#include "SpaceObjects/Universe.h"
#include "platform/runtime/InputSnapshot.h"
#include "platform/runtime/Services.h"
#include "platform/scene/AudioSource.h"
#include "platform/scene/Camera.h"
#include "platform/scene/CoronaEffect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Light.h"
#include "platform/scene/ProminenceEffect.h"
#include "platform/scene/RingEffect.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float DefaultFieldOfView = 60.0f;   // degrees, when the camera object has no Camera
constexpr float TenEarthMasses = 5.9736e25f;  // kg

// An index outside the registry gives null, so callers test the result. The pointer leads into the
// registry's own container and is meant for use within one layout, not for keeping.
SolarSystem* systemOf(const SpaceObject& body) {
    const int index = body.solarSystemIndex();
    if (index < 0 || index >= static_cast<int>(Universe::solarSystems.size())) return nullptr;
    return &Universe::solarSystems[index];
}

bool isStar(const SpaceObject* o) {
    return o && o->objectType == spaceObjectType::STAR;
}

// System 0 is taken as the Sun's. Indices count from 0 and a moonIndex of -1 means the planet
// itself, so (2) is Earth and (2, 0) the Moon.
SpaceObject* sunPlanet(int planetIndex, int moonIndex = -1) {
    if (Universe::solarSystems.empty()) return nullptr;
    return Universe::solarSystems[0].getObject(planetIndex, moonIndex);
}

// The registered sun comes first; without one the first star of system 0 stands in, and that
// pointer may itself be null.
SpaceObject* theSun() {
    if (Universe::sun) return Universe::sun;
    if (Universe::solarSystems.empty() || Universe::solarSystems[0].stars.empty()) return nullptr;
    return Universe::solarSystems[0].stars[0].starComponent;
}

// The planets a star's layout shows: its own when it has any, else those of its system
// (own planets first, then each star's).
std::vector<SpaceObject*> planetsFor(const SpaceObject& target, SolarSystem& system) {
    std::vector<SpaceObject*> out;
    const int star = target.starIndex();
    if (isStar(&target) && target.nChildren > 0 && star >= 0 &&
        star < static_cast<int>(system.stars.size())) {
        for (Planet& p : system.stars[star].planets)
            if (p.planetObjectComponent) out.push_back(p.planetObjectComponent);
        return out;
    }
    // Planets without a component are left out, so a position in the result need not equal the
    // planet's number in the system.
    for (int k = 0; k < system.getTotalPlanets(); ++k)
        if (Planet* p = system.getPlanet(k); p && p->planetObjectComponent)
            out.push_back(p->planetObjectComponent);
    return out;
}

}  // namespace

void SizeComparisonCamera::Start() {
    Universe::sizeComparisonCamera = &gameObject();
    Universe::sizeComparisonCameraComponent = this;
    // Slots are known by child position alone, so the order of the children in the scene matters.
    // A missing child leaves its pointer null, which the methods below test for.
    if (Transform* t = transform().child(0)) parentStarObject = &t->gameObject();
    if (Transform* t = transform().child(1)) parentObject = &t->gameObject();
    // The child slots follow the star and parent slots: childrenObject[0] is child 2 and
    // childrenObject[9] is child 11.
    for (int i = 0; i < max_children; ++i)
        if (Transform* t = transform().child(static_cast<std::size_t>(i + 2)))
            childrenObject[i] = &t->gameObject();
    starLight = parentStarObject ? parentStarObject->getComponentInChildren<Light>() : nullptr;
    music = gameObject().getComponent<AudioSource>();
    gameObject().setActive(false);
}

void SizeComparisonCamera::Update() {
    if (parentStarSurface) parentStarSurface->AnimateObjectInfo();
    if (parentObjectSurface) parentObjectSurface->AnimateObjectInfo();
    // A counted slot may still have no surface, when its model copy carries none, so the pointer
    // is tested as well.
    for (int i = 0; i < nchildren && i < max_children; ++i)
        if (childrenObjectSurface[i]) childrenObjectSurface[i]->AnimateObjectInfo();
    if (music) {
        // Calling play() just when nothing is playing starts an ended track again without
        // restarting a running one every frame.
        if (Globals::soundEnabled && !music->isPlaying()) music->play();
        if (!Globals::soundEnabled && music->isPlaying()) music->stop();
    }
}

// At 60 degrees a 1280 × 720 screen has the integer ratio 1 and gives 60 / √2 × 10, about 424; a
// 2400 × 1080 screen has ratio 2 and gives about 490.
float SizeComparisonCamera::layoutHalfWidth(float fovDegrees, int screenWidth, int screenHeight) {
    // The integer ratio is what the layout was tuned for: 1 for 16:9, 2 for 20:9.
    int ratio = screenHeight > 0 ? screenWidth / screenHeight : 1;
    // A 720 × 1280 screen divides to 0, and 1 / 0 under the root would bring the half width down
    // to 0.
    if (ratio < 1) ratio = 1;
    return fovDegrees / std::sqrt(1.0f + 1.0f / static_cast<float>(ratio)) * 10.0f;
}

// Rings reaching 2.5 body radii give 125 / (0.8 × 2.5) = 62.5, half the size of the same body
// without rings.
float SizeComparisonCamera::baseSize(const SpaceObject& target) {
    if (!target.hasRings || !target.surfaceObject) return BaseSize;
    const RingEffect* ring = target.surfaceObject->getComponentInChildren<RingEffect>();
    // Written as a negated comparison so that zero, negative and NaN radii all fall back to
    // BaseSize and cannot reach the division.
    if (!ring || !(ring->outerRadius > 0)) return BaseSize;
    return BaseSize / (0.8f * ring->outerRadius);
}

// Without a Camera, or without a scene or input service, the defaults of 60 degrees and 1280 × 720
// apply, so a layout can still be computed.
float SizeComparisonCamera::halfWidth() const {
    float fov = DefaultFieldOfView;
    if (const Camera* c = gameObject().getComponent<Camera>()) fov = c->fieldOfView;
    int w = 1280, h = 720;
    if (scene() && services().input) {
        w = services().input->screenWidth;
        h = services().input->screenHeight;
    }
    return layoutHalfWidth(fov, w, h);
}

// Null means either an index outside 0 to 11 or a slot that Start() did not find; callers treat
// both as nothing to do.
GameObject* SizeComparisonCamera::slot(int index) const {
    if (index == 0) return parentStarObject;
    if (index == 1) return parentObject;
    const int child = index - 2;
    return child >= 0 && child < max_children ? childrenObject[child] : nullptr;
}

// Gives a reference so that callers can assign through it. The index must lie between 0 and
// max_children + 1: removeCopy() tests this itself, and place() relies on slot() having returned
// an object.
SpaceSurface*& SizeComparisonCamera::surfaceOf(int index) {
    if (index == 0) return parentStarSurface;
    if (index == 1) return parentObjectSurface;
    return childrenObjectSurface[index - 2];
}

void SizeComparisonCamera::removeCopy(int index) {
    if (index < 0 || index >= max_children + 2) return;
    // The surface belongs to the copy destroyed below, so it is forgotten first; otherwise
    // Update() would go on turning a destroyed object.
    surfaceOf(index) = nullptr;
    GameObject* s = slot(index);
    if (!s) return;
    // Everything after the label is a model copy; at once, so that a layout made in the same
    // frame finds its copy at child 1.
    while (s->transform().childCount() > 1) {
        // Taking the last child leaves the label at child 0 in place. A copy without a scene
        // cannot be destroyed here, and the break then keeps the loop from running forever.
        GameObject& copy = s->transform().child(s->transform().childCount() - 1)->gameObject();
        if (Scene* sc = copy.scene())
            sc->destroyImmediate(copy);
        else
            break;
    }
}

// The old copy goes before the new one is attached, so the new one becomes child 1, where
// placeStar() and layoutPlanet() look for it. A null result can also mean a copy without a
// SpaceSurface, so it does not prove that the slot is empty.
SpaceSurface* SizeComparisonCamera::place(int index, SpaceObject& body, bool fitToUnit) {
    GameObject* s = slot(index);
    if (!s) return nullptr;
    removeCopy(index);
    s->name = body.gameObject().name;
    // An earlier layout may have switched this slot off through deactivateChildSlotsFrom().
    s->setActive(true);
    GameObject* copy = body.getSurfaceInstance();
    if (!copy) return nullptr;
    copy->transform().setParent(&s->transform(), false);
    copy->setActive(true);
    SpaceSurface* surface = copy->getComponent<SpaceSurface>();
    if (surface) surface->initObjectInfo(gameObject().layer, body, parentStarObject);
    Transform& t = copy->transform();
    if (fitToUnit) {
        // Flattened and irregular models keep their shape and fit the unit size.
        const glm::vec3 scale = t.localScale();
        // A scale of (2, 2, 1.8) becomes (1, 1, 0.9), so the slot's scale sets the size along the
        // longest axis. If the largest component is not positive, the scale stays as it is, which
        // avoids dividing by zero.
        const float largest = std::max({scale.x, scale.y, scale.z});
        if (largest > 0) t.setLocalScale(scale / largest);
    } else {
        t.setLocalScale(glm::vec3(1.0f));
    }
    surfaceOf(index) = surface;
    return surface;
}

void SizeComparisonCamera::placeStar(SpaceObject& star, bool lightOnly, bool effects) {
    SpaceSurface* surface = place(0, star, false);
    // Fewer than two children means that place() added no copy and just the label is there. The
    // surface is no substitute for this test, since a copy without one must still be scaled.
    if (!parentStarObject || parentStarObject->transform().childCount() < 2) return;
    GameObject& copy = parentStarObject->transform().child(1)->gameObject();
    if (surface) {
        if (surface->corona) surface->corona->active = effects;
        if (surface->prominences) surface->prominences->active = effects;
    }
    if (lightOnly) {
        // The copy is scaled to zero, not the slot, so the slot keeps its own scale and its light
        // stays active.
        copy.transform().setLocalScale(glm::vec3(0.0f));
        if (Transform* first = copy.transform().child(0)) first->gameObject().setActive(false);
    }
}

// Works on a slot without a copy too; the starless layout uses this to move the light.
void SizeComparisonCamera::setSlot(int index, float scale, float x, float depth) {
    GameObject* s = slot(index);
    if (!s) return;
    s->transform().setLocalScale(glm::vec3(scale));
    s->transform().setLocalPosition(glm::vec3(x, 0.0f, depth));
}

// The direction is worked out once, from where the star slot stands at the time of the call, so
// layouts position the star slot first. Null is accepted, so that the result of place() can be
// passed straight in.
void SizeComparisonCamera::faceStar(SpaceSurface* surface) {
    if (!surface || !surface->tidalLockedClouds || !parentStarObject) return;
    surface->transform().lookAt(parentStarObject->transform().position(),
                                glm::vec3(0.0f, 1.0f, 0.0f));
}

void SizeComparisonCamera::setLight(bool on) {
    if (starLight) starLight->enabled = on;
}

// The argument counts child slots, not slot numbers: 1 keeps childrenObject[0], which is slot 2,
// and empties slots 3 to 11. A negative value counts as 0.
void SizeComparisonCamera::deactivateChildSlotsFrom(int first) {
    for (int i = std::max(first, 0); i < max_children; ++i) {
        removeCopy(i + 2);
        if (childrenObject[i]) childrenObject[i]->setActive(false);
    }
}

// Here b is the moon's display radius. The star gives light without being seen, the planet stands
// on the left and the moon at f / 2 on the right.
void SizeComparisonCamera::layoutMoon(SpaceObject& moon, float f, float b) {
    SpaceObject* planet = moon.parentSpaceObject;
    SpaceObject* star = moon.parentStar;
    if (isStar(star)) {
        placeStar(*star, true, false);
        setSlot(0, parentStarObject ? parentStarObject->transform().localScale().x : 1.0f, -f);
        setLight(true);
    } else {
        // Without a star the slot is emptied and its name cleared, or a star from an earlier
        // layout would still be named there.
        removeCopy(0);
        if (parentStarObject) parentStarObject->name.clear();
        setLight(false);
    }
    if (planet && moon.radius > 0) {
        // The planet is never drawn more than ten times the moon's display size.
        const float d = planet->radius / moon.radius;
        // The limit is measured against the b passed in. A planet of 20 moon radii cuts b from 125
        // to 62.5, so the planet is drawn at 1250 and the moon shrinks with it, which keeps their
        // ratio true.
        if (d > 10) b *= 10 / d;
        SpaceSurface* p = place(1, *planet, true);
        faceStar(p);
        const float r = b * planet->radius / moon.radius;
        // A centre at -r - b puts the planet's right edge at -b whatever its size, so a large
        // planet grows out to the left and not over the moon.
        setSlot(1, r, -r - b);
    }
    SpaceSurface* m = place(2, moon);
    faceStar(m);
    setSlot(2, b, f / 2);
    // The planet sits in the parent slot, so the moon in slot 2 is the one child counted.
    nchildren = 1;
    deactivateChildSlotsFrom(1);
    if (starLight && parentStarObject)
        starLight->range = (f + std::abs(parentStarObject->transform().localPosition().x)) * 20;
}

void SizeComparisonCamera::layoutPlanet(SpaceObject& planet, float f, float b) {
    SpaceObject* star = planet.parentStar;
    // A planet without a positive radius takes this branch as well, because its radius is the
    // divisor in the other one.
    if (!isStar(star) || !(planet.radius > 0)) {
        removeCopy(0);
        if (parentStarObject) parentStarObject->name.clear();
        setLight(false);
    } else {
        const float d = star->radius / planet.radius;
        // A star of 1000 planet radii halves b from 125 to 62.5 and is drawn at 62500. The planet
        // and its moons use the reduced b too, so everything stays on one scale.
        if (d > 500) b *= 500 / d;
        placeStar(*star, false, false);
        // Child 1 is the copy placeStar() has just made; switching off its first child leaves the
        // copy itself shown.
        if (parentStarObject && parentStarObject->transform().childCount() > 1)
            if (Transform* first = parentStarObject->transform().child(1)->child(0))
                first->gameObject().setActive(false);
        setLight(true);
        // The star's right edge lies at -5B.
        const float r = b * star->radius / planet.radius;
        setSlot(0, r, -5 * b - r);
    }
    faceStar(place(1, planet, true));
    setSlot(1, b, 0);

    SolarSystem* system = systemOf(planet);
    nchildren = std::min<int>(std::max<int>(planet.nChildren, 0), max_children);
    int shown = 0;
    for (int i = 0; i < nchildren && system && planet.radius > 0; ++i) {
        SpaceObject* moon = system->getObject(planet.planetIndex(), i);
        if (!moon) break;
        faceStar(place(i + 2, *moon));
        // Each moon is centred in an equal share of the band from 0.25f to 1.1f: two moons stand
        // at 0.4625f and 0.8875f.
        setSlot(i + 2, b * moon->radius / planet.radius,
                0.25f * f + 0.85f * f * (i + 0.5f) / nchildren);
        ++shown;
    }
    // A missing moon ends the loop early, so the count is cut to the slots really filled; the
    // positions were still spaced for the planned number.
    nchildren = shown;
    deactivateChildSlotsFrom(nchildren);
    if (starLight && parentStarObject)
        starLight->range = (std::abs(parentStarObject->transform().localPosition().x) + 500) * 20;
}

// Chooses between three arrangements: several stars side by side, a starless system's planets, or
// one star with its planets. A star with planets of its own gets the last one even in a multiple
// system, while a STAR_SYSTEM target is judged by its number of stars.
void SizeComparisonCamera::layoutStars(SpaceObject& target, float f, float b) {
    SolarSystem* system = systemOf(target);
    if (!system) return;
    const int nstars = static_cast<int>(system->stars.size());
    const bool star = isStar(&target);
    SpaceObject* s0 = nstars > 0 ? system->stars[0].starComponent : nullptr;
    // A star with its own planets is laid out around itself, even in a multiple system.
    if (star && target.nChildren > 0) s0 = &target;

    if (nstars >= 2 && !(star && target.nChildren > 0)) {
        // Several stars, evenly spread and scaled relative to the first.
        setLight(false);
        // Slots 0 and 1 take the first two stars, so n counts those in child slots. From twelve
        // stars on n is 9 and the first eleven are shown.
        const int n = nstars <= 11 ? nstars - 2 : 9;
        // This is the first star's display radius, which shrinks as the row fills: three stars
        // give 500 / 5 = 100.
        const float e = 500.0f / static_cast<float>(n + 4);
        const int shown = std::min(nstars, n + 2);
        for (int k = 0; k < shown; ++k) {
            SpaceObject* sk = system->stars[k].starComponent;
            if (!sk || !s0 || !(s0->radius > 0)) continue;
            // Three stars stand at -2/3 f, 0 and 2/3 f, the centres of three equal shares of the
            // width.
            const float x = f * (2 * k + 1) / static_cast<float>(nstars) - f;
            // Star 0 in the star slot, star 1 in the parent slot, the rest in child slots.
            if (k == 0)
                placeStar(*sk, false, true);
            else
                place(k, *sk);
            // placeStar() has already switched the effects on for star 0; place() has no such
            // option, so the others get them here.
            if (k > 0)
                if (SpaceSurface* s = surfaceOf(k)) {
                    if (s->corona) s->corona->active = true;
                    if (s->prominences) s->prominences->active = true;
                }
            setSlot(k, e * sk->radius / s0->radius, x);
        }
        nchildren = n;
        deactivateChildSlotsFrom(nchildren);
        return;
    }

    const std::vector<SpaceObject*> planets = planetsFor(target, *system);
    if (nstars == 0) {
        // A starless system: its planets side by side, lit from far to the left.
        if (planets.size() < 2) return;
        setLight(true);
        removeCopy(0);
        if (parentStarObject) parentStarObject->name.clear();
        // The slot holds no copy but carries the light. With b at 125 it goes to x = -12500, at
        // depth 0 instead of the layout plane's 500.
        setSlot(0, b, -100 * b, 0);
        const int n = std::min<int>(static_cast<int>(planets.size()) - 1, 9);
        float h = 0;
        for (int k = 1; k <= n; ++k) h = std::max(h, planets[k]->radius);
        if (!(h > 0)) return;
        for (int k = 0; k <= n; ++k) {
            // The first planet takes the parent slot and planet k slot k + 1, so n is the number
            // of child slots and n + 1 the number of planets.
            const int index = k == 0 ? 1 : k + 1;
            faceStar(place(index, *planets[k], k == 0));
            // The planets are centred in equal shares of the width from -f to f: two of them stand
            // at -f / 2 and f / 2.
            setSlot(index, b * planets[k]->radius / h, f * (2 * k + 1) / (n + 1.0f) - f);
        }
        nchildren = n;
        deactivateChildSlotsFrom(nchildren);
        return;
    }

    if (!s0 || !(s0->radius > 0)) return;
    // One star (or a star with planets): the star fills the left edge.
    setLight(true);
    // Used as both radius and offset: the star's centre lies at -f and its right edge at -f / 2,
    // so the left half reaches beyond the layout.
    const float c = f / 2;
    placeStar(*s0, false, false);
    setSlot(0, c, -2 * c);
    if (planets.empty()) {
        // Nothing orbits it: the star alone.
        if (parentObject) {
            // The parent slot may still hold a body from an earlier layout, and
            // deactivateChildSlotsFrom() does not touch it.
            removeCopy(1);
            parentObject->setActive(false);
        }
        nchildren = 0;
        deactivateChildSlotsFrom(0);
        return;
    }
    const int n = std::min<int>(static_cast<int>(planets.size()) - 1, 9);
    for (int k = 0; k <= n; ++k) {
        const int index = k == 0 ? 1 : k + 1;
        faceStar(place(index, *planets[k], k == 0));
        // The first planet has a narrower share next to the star. Four planets stand at about
        // -0.256f, 0.113f, 0.488f and 0.863f.
        const float x = k == 0 ? -0.45f * f + 0.775f * f / (n + 1)
                               : -0.45f * f + 1.5f * f * ((k - 1) + 1.5f) / (n + 1);
        setSlot(index, c * planets[k]->radius / s0->radius, x);
    }
    nchildren = n;
    deactivateChildSlotsFrom(nchildren);
    if (starLight) {
        if (n >= 1) starLight->intensity = 0.5f * starLight->intensity + 0.5f;
        if (parentStarObject)
            starLight->range =
                20.0f / (n + 1) * (f + std::abs(parentStarObject->transform().localPosition().x));
    }
}

void SizeComparisonCamera::LoadSystem(SpaceObject* targetComponent) {
    if (!targetComponent) return;
    SpaceObject& t = *targetComponent;
    // Measured anew on every call, so a changed screen or field of view takes effect with the next
    // layout.
    const float f = halfWidth();
    const float b = baseSize(t);
    switch (t.objectType) {
        case spaceObjectType::SATELLITE:
            layoutMoon(t, f, b);
            break;
        case spaceObjectType::PLANET:
            layoutPlanet(t, f, b);
            break;
        case spaceObjectType::STAR:
        case spaceObjectType::STAR_SYSTEM:
            layoutStars(t, f, b);
            break;
        default:
            break;
    }
}

void SizeComparisonCamera::LoadSystemEarth(SpaceObject* targetComponent) {
    if (!targetComponent) return;
    SpaceObject& t = *targetComponent;
    const float f = halfWidth();
    const float b = baseSize(t);
    SpaceObject* sun = theSun();

    if (t.objectType == spaceObjectType::PLANET || t.objectType == spaceObjectType::SATELLITE) {
        // The body is lit by its own star when it has one, with the Sun standing in otherwise.
        SpaceObject* star = isStar(t.parentStar) ? t.parentStar : sun;
        if (star) {
            placeStar(*star, true, false);
            // Depth 250 is nearer to the camera than the bodies at 500, so the light falls from
            // the far left and somewhat from the front.
            setSlot(0, parentStarObject ? parentStarObject->transform().localScale().x : 1.0f,
                    -10 * f, 250);
            setLight(true);
        }
        SpaceObject* reference = nullptr;
        // Heavy planets of system 0 are still compared with Earth, which keeps planet 5 from being
        // set beside itself.
        if (t.objectType == spaceObjectType::SATELLITE)
            reference = sunPlanet(2, 0);
        else if (t.mass > TenEarthMasses && t.solarSystemIndex() > 0)
            reference = sunPlanet(5);
        else
            reference = sunPlanet(2);
        const float largest = std::max(t.radius, reference ? reference->radius : 0.0f);
        if (!(largest > 0)) return;
        // One factor serves both bodies and gives the larger one the radius b: with b at 125,
        // Earth beside a planet of twice its radius is drawn at 62.5.
        const float a = b / largest;
        if (reference) {
            faceStar(place(1, *reference, true));
            setSlot(1, a * reference->radius, -0.5f * f);
        }
        faceStar(place(2, t, true));
        setSlot(2, a * t.radius, 0.5f * f);
        nchildren = 1;
        if (starLight && parentStarObject)
            starLight->range = (f + std::abs(parentStarObject->transform().localPosition().x)) * 20;
    } else if (t.objectType == spaceObjectType::STAR ||
               t.objectType == spaceObjectType::STAR_SYSTEM) {
        // A star system has no single size to compare, so its first star represents it.
        SpaceObject* compared = &t;
        if (t.objectType == spaceObjectType::STAR_SYSTEM) {
            SolarSystem* system = systemOf(t);
            compared = system && !system->stars.empty() ? system->stars[0].starComponent : nullptr;
        }
        if (!compared || !sun) return;
        const float largest = std::max(compared->radius, sun->radius);
        if (!(largest > 0)) return;
        const float a = BaseSize / largest;
        // In this layout slot 0 holds the star being compared, on the right, and the Sun takes the
        // parent slot on the left.
        placeStar(*compared, false, true);
        setSlot(0, a * compared->radius, 0.5f * f);
        setLight(false);
        place(1, *sun);
        if (SpaceSurface* s = parentObjectSurface) {
            if (s->corona) s->corona->active = true;
            if (s->prominences) s->prominences->active = true;
        }
        setSlot(1, a * sun->radius, -250);
        nchildren = 0;
    } else {
        return;
    }
    deactivateChildSlotsFrom(nchildren);
}

// Names, positions and active states of the slots stay as they were until the next layout;
// removeCopy() has cleared the surfaces, so Update() finds nothing to turn.
void SizeComparisonCamera::ClearObjects() {
    for (int i = 0; i < max_children + 2; ++i) removeCopy(i);
    nchildren = 0;
}
