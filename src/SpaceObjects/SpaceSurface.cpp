/*
 * Turns, sizes and dresses the visible surface of a body. init ties the surface to its
 * SpaceObject, scales it, settles how it rotates and finds its child shells or star effects;
 * updateSurface then sets the orientation for the view's date and fits atmosphere, clouds and ring
 * shadow to the camera. These updates read the links init stored, so init has to come first.
 * Showcase copies go through initObjectInfo instead, which drops the copied links, finds them
 * again inside the copy and rescales it, after which AnimateObjectInfo spins it by frame rate
 * rather than by date.
 */
#include "SpaceObjects/SpaceSurface.h"

#include "Globals.h"
#include "SpaceObjects/Obliquity.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "platform/scene/AtmosphereEffect.h"
#include "platform/scene/CloudSphere.h"
#include "platform/scene/CoronaEffect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Light.h"
#include "platform/scene/ParticleEmitter.h"
#include "platform/scene/ProminenceEffect.h"
#include "platform/scene/RingEffect.h"
#include "platform/scene/RingShadow.h"
#include "platform/scene/Transform.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

namespace {

constexpr double TwoPi = 6.283185307179586;
constexpr double RadToDeg = 57.29577951308232;
constexpr double DegToRad = 0.017453292519943295;
constexpr float StarProminenceMinRadius = 2e7f;   // m
constexpr float BrownDwarfMinMass = 2.46818e28f;  // kg
constexpr float DefaultAtmosphereHeight = 0.03f;
constexpr float CloudRadiusAtSurface = 1.0025f;
// Scene-unit distances from the surface at which the atmosphere starts to thicken, stops
// thickening, and disappears.
constexpr float AtmosphereNear = 1.45e4f;
// Twice AtmosphereNear, so that q in UpdateAtmosphere runs from exactly 0 to 1 across the band;
// changing one without the other makes the shells jump at the far edge.
constexpr float AtmosphereFar = 2.9e4f;
constexpr float AtmosphereLimit = 2.9e5f;
// The display scale at which the bands above were tuned; the shells grow with the scale.
constexpr float ReferenceScale = 0.0065f;
// Showcase copies: planets 3.5 units in radius, stars 0.9, and the point a locked cloud
// layer keeps facing (where the showcase's light stands).
constexpr float ShowcasePlanetRadius = 3.5f;
constexpr float ShowcaseStarScale = 0.9f;
constexpr float ShowcaseLightRange = 100.0f;
const glm::vec3 ShowcaseFacing(8.0f, 0.0f, -3.0f);

const glm::vec3 AxisY(0.0f, 1.0f, 0.0f);

bool isPlanetOrMoon(const SpaceObject& body) {
    return body.objectType == spaceObjectType::PLANET ||
           body.objectType == spaceObjectType::SATELLITE;
}

// The star whose light falls on the body. parentStar is only set after the surface's init,
// so before that the chain of parents is walked.
const SpaceObject* lightingStar(const SpaceObject& body) {
    // parentStar may hold a barycentre when the system has no star, hence the type test as well as
    // the null test.
    if (body.parentStar && body.parentStar->objectType == spaceObjectType::STAR)
        return body.parentStar;
    for (const SpaceObject* p = body.parentSpaceObject; p; p = p->parentSpaceObject)
        if (p->objectType == spaceObjectType::STAR) return p;
    // Without a star in the chain, recomputeRingShadow passes on a zero direction.
    return nullptr;
}

// Recurses through the children, so shells and effects below the surface land on the same layer as
// the surface itself.
void setLayerDeep(GameObject& object, int layer) {
    object.layer = layer;
    for (std::size_t i = 0; i < object.transform().childCount(); ++i)
        setLayerDeep(object.transform().child(i)->gameObject(), layer);
}

}  // namespace

// The rate is in radians per millisecond: a period of 1 day gives 2π / 8.64e7, about 7.27e-8. A
// zero period means no spin and would otherwise divide by zero.
void SpaceSurface::setRotationW(double periodDays) {
    const double ms = periodDays * 8.64e7;
    rotation_w = ms == 0 ? 0 : TwoPi / ms;
}

// ---------------------------------------------------------------------------------------
// Main view
// ---------------------------------------------------------------------------------------

void SpaceSurface::init(SpaceObject& body) {
    parentObject = &body;
    Transform& t = transform();
    // Multiplies the scale already there, so a second init on the same surface would apply the
    // radius twice. initObjectInfo counts on this factor being present in its copy.
    t.setLocalScale(t.localScale() * body.radius);

    setRotationW(body.rotationPeriod);
    // A zero period leaves rotationPeriodMilliseconds as it was; the zero rate set above keeps the
    // angle at zero whatever that value is.
    if (body.rotationPeriod != 0)
        rotationPeriodMilliseconds = SpaceObject::periodMilliseconds(body.rotationPeriod);

    // A body without rotation elements spins steadily about its entered axis: +y tipped by
    // its tilt about its orbit's line of nodes (still degrees here, folded with the parent's).
    if (!rotationModel.known && !tidalLockedSurface)
        rotationModel = RotationModel::steadySpin(
            Obliquity::rotationAxis(body.axialTilt * DegToRad, body.longAscendingNode * DegToRad),
            body.rotationPeriod);
    // Starting point for the first UpdateRotation, which measures its elapsed time from here.
    timeMs = static_cast<int64_t>(Globals::timeMs);
    // A known model ignores the parent's direction, so a zero vector will do. A locked surface
    // without a model keeps its loaded rotation until UpdateRotation can aim it.
    if (rotationModel.known)
        t.setRotation(glm::quat(orientationAt(timeMs, glm::dvec3(0.0))));

    if (isPlanetOrMoon(body)) {
        findShells(body);
        if (atmosphereObject) {
            atmosphereHeight = DefaultAtmosphereHeight;
            if (atmosphereComponent) atmosphereComponent->height = atmosphereHeight;
        }
        // Applied once, on top of the layer's loaded rotation. The node must still be in degrees
        // at this point: a node of 30 gives a turn of 150° in the second component.
        if (cloudsObject && tidalLockedClouds)
            cloudsObject->transform().rotate(
                glm::vec3(0.0f, static_cast<float>(180.0 - body.longAscendingNode), 90.0f),
                Space::Self);
        // findShells looks for the ring shadow on the ring object; the body's separate shadow
        // object is the second choice.
        if (ringObject && !ringShadow && body.shadowObject)
            ringShadow = body.shadowObject->getComponent<RingShadow>();
        if (ring) ring->rebuild();
        recomputeRingShadow();
    } else if (body.objectType == spaceObjectType::STAR) {
        prepareStarEffects(body);
    }
}

// Finds the shells by child order: atmosphere, then clouds, then ring. Reordering the scene
// children, or setting hasRings against them, hands the wrong object to each link. Links are
// cleared first so that nothing from an earlier call survives.
void SpaceSurface::findShells(const SpaceObject& body) {
    GameObject& self = gameObject();
    const std::size_t children = transform().childCount();
    atmosphereObject = cloudsObject = ringObject = nullptr;
    atmosphereComponent = nullptr;
    cloudsComponent = nullptr;
    ring = nullptr;
    ringShadow = nullptr;
    hasClouds = false;

    std::size_t ringIndex = 0;
    if (body.hasAtmosphere()) {
        // The clouds are the second child unless that one is the ring.
        hasClouds = children > 2 || (children > 1 && !body.hasRings);
        atmosphereObject = self.child(0);
        if (hasClouds) cloudsObject = self.child(1);
        // With an atmosphere and rings, three children put the ring at index 2 and two children
        // put it at 1, with no clouds. A body without an atmosphere has its ring at 0 and gets no
        // cloud link.
        ringIndex = hasClouds ? 2 : 1;
    }
    if (body.hasRings) ringObject = self.child(ringIndex);

    if (atmosphereObject) atmosphereComponent = atmosphereObject->getComponent<AtmosphereEffect>();
    if (cloudsObject) cloudsComponent = cloudsObject->getComponent<CloudSphere>();
    if (ringObject) {
        ring = ringObject->getComponent<RingEffect>();
        ringShadow = ringObject->getComponent<RingShadow>();
    }
}

void SpaceSurface::prepareStarEffects(const SpaceObject& star) {
    const glm::vec3 rgb(star.color);
    GameObject& self = gameObject();

    // The radius has to be in metres already; a value still in solar radii, such as 1, would fail
    // this test. A star of 7e6 m gets its prominences coloured but left inactive.
    prominencesEnabled = star.radius >= StarProminenceMinRadius;
    prominences = self.getComponentInChildren<ProminenceEffect>();
    if (prominences) {
        prominences->color = glm::vec4(rgb, 0.8f);
        prominences->brightness = 2.0f;
        prominences->active = prominencesEnabled;
    }

    corona = self.getComponentInChildren<CoronaEffect>();
    if (corona) {
        corona->color = glm::vec4(rgb, 0.5f);
        // Density gradient: white at the disc, the star's own colour at the rim.
        corona->innerColor = glm::vec4(1.0f);
        corona->outerColor = glm::vec4(rgb, 1.0f);
    }

    solarFlares = self.getComponentInChildren<ParticleEmitter>();
    if (solarFlares) {
        solarFlares->color = glm::vec4(rgb, 1.0f);
        startFlares();
    }
}

// The surface orientation is computed afresh from the date, so it gathers no rounding error over
// time. Only the cloud drift is incremental and uses the angle since the stored timeMs.
void SpaceSurface::UpdateRotation(const FrameView& view) {
    if (!parentObject) return;
    // Negative when the simulation date moves backwards; the remainder keeps that sign, so the
    // clouds drift back.
    int64_t elapsed = view.timeMs - timeMs;
    // Only the phase matters; reducing first keeps the angle small after long jumps.
    if (rotationPeriodMilliseconds != 0) elapsed %= rotationPeriodMilliseconds;
    // For a period of 1 day, 3.6e6 ms (one hour) gives -15 degrees.
    const float angle = static_cast<float>(-rotation_w * static_cast<double>(elapsed) * RadToDeg);

    Transform& t = transform();
    SpaceObject* orbitParent = parentObject->parentSpaceObject;
    const int64_t now = view.timeMs;
    glm::dvec3 towardsParent(0.0);
    // Without a parent the vector stays zero, and orientationAt then leaves a surface without a
    // rotation model as it stands.
    if (orbitParent)
        towardsParent = glm::dvec3(orbitParent->transform().position() - t.position());
    t.setRotation(glm::quat(orientationAt(now, towardsParent)));
    if (!tidalLockedSurface || !tidalLockedClouds) timeMs = now;

    if (hasClouds && cloudsObject) {
        Transform& clouds = cloudsObject->transform();
        if (tidalLockedClouds && orbitParent) {
            // Turn the cloud layer's up onto the direction of the parent by the shortest arc.
            const glm::vec3 towards = orbitParent->transform().position() - clouds.position();
            const float distance = glm::length(towards);
            // A layer sitting exactly on the parent's position has no direction to face, and the
            // division below would fail.
            if (distance > 0.0f) {
                const glm::vec3 target = towards / distance;
                const glm::vec3 up = clouds.up();
                const glm::vec3 axis = glm::cross(up, target);
                // The cross product of two unit vectors has the sine as its length and their dot
                // product is the cosine, so atan2 gives the whole range from 0 to 180°. With up
                // (0,1,0) and target (1,0,0) the sine is 1 and the cosine 0: a turn of 90°.
                const float sine = glm::length(axis);
                const float cosine = glm::dot(up, target);
                // Near zero sine the axis can't be normalised. The layer is then either aligned,
                // which needs no turn, or opposite, which takes a half turn about its right axis,
                // perpendicular to up.
                if (sine > 1e-7f)
                    clouds.rotate(axis / sine, glm::degrees(std::atan2(sine, cosine)),
                                  Space::World);
                else if (cosine < 0.0f)
                    clouds.rotate(clouds.right(), 180.0f, Space::World);
            }
        }
        // Comes after the aiming: a turn about the layer's own y axis leaves its up direction
        // where the step above put it.
        clouds.rotate(AxisY, cloudSpeedFactor * angle, Space::Self);
    }
}

// A known rotation model decides alone. Otherwise the body is turned to face its parent, with its
// orbit's normal as the second reference, and keeps its present rotation when the direction is
// zero or no body is attached.
glm::dquat SpaceSurface::orientationAt(int64_t ms, const glm::dvec3& towardsParent) const {
    if (rotationModel.known) return RotationModel::bodyToScene(rotationModel.at(ms));
    const glm::dquat present(transform().rotation());
    if (!parentObject || glm::length(towardsParent) <= 0.0) return present;
    const SpaceObject& b = *parentObject;
    return RotationModel::facing(towardsParent,
                                 Obliquity::orbitNormal(b.inclination, b.longAscendingNode,
                                                        b.orbitPlaneTilt));
}

// Without a rotation model the body is taken to keep one face to its parent, so it turns about the
// normal of its orbit. The elements read here must already be in radians.
glm::dvec3 SpaceSurface::spinAxis(int64_t ms) const {
    if (rotationModel.known) return rotationModel.spinAxis(ms);
    if (!parentObject) return glm::dvec3(transform().up());
    const SpaceObject& b = *parentObject;
    return Obliquity::orbitNormal(b.inclination, b.longAscendingNode, b.orbitPlaneTilt);
}

void SpaceSurface::UpdateAtmosphere(const FrameView& view) {
    if (parentObject && isPlanetOrMoon(*parentObject) && parentObject->hasAtmosphere()) {
        const SpaceObject* target = view.target;
        // The target need not be this body: sharing its planet index is enough to keep the shells
        // visible.
        if (target && view.hasCamera && target->planetIndex() == parentObject->planetIndex()) {
            const float scale = view.scale;
            // Camera height above the surface in scene units, hence the radius times scale. It
            // turns negative inside the body, which falls into the nearest band.
            const float a = glm::length(glm::vec3(view.cameraWorld) -
                                        parentObject->transform().position()) -
                            parentObject->radius * scale;
            const float q = (a - AtmosphereNear) / AtmosphereNear;

            if (a < AtmosphereNear) {
                atmosphereHeight = DefaultAtmosphereHeight;
                setAtmosphere(true);
            } else if (a < AtmosphereFar) {
                // At the reference scale, a = 2.175e4 gives q = 0.5 and a height of 0.05. At the
                // far edge q = 1 gives 0.07, the constant of the next band, so there is no jump.
                atmosphereHeight = (q * 0.04f * scale) / ReferenceScale + DefaultAtmosphereHeight;
                setAtmosphere(true);
            } else if (a < AtmosphereLimit) {
                atmosphereHeight = (0.04f * scale) / ReferenceScale + DefaultAtmosphereHeight;
                setAtmosphere(true);
            } else {
                setAtmosphere(false);
            }

            // Clouds use the same near and far bounds, growing from 1.0025 to 1.0325 at the
            // reference scale, but have no outer limit: they stay on where the atmosphere has
            // gone.
            if (hasClouds) {
                if (a < AtmosphereNear)
                    cloudRadius = CloudRadiusAtSurface;
                else if (a < AtmosphereFar)
                    cloudRadius = q * 0.03f * scale / ReferenceScale + CloudRadiusAtSurface;
                else
                    cloudRadius = 0.03f * scale / ReferenceScale + CloudRadiusAtSurface;
                setClouds(true);
            }
        } else {
            setAtmosphere(false);
            setClouds(false);
        }
    }
    // Outside the atmosphere test, so that ringed bodies without an atmosphere are updated too.
    recomputeRingShadow();
}

// Copies atmosphereHeight into the component, so callers set the height first. The shells are
// rebuilt on every call that switches them on, even if the height is unchanged.
void SpaceSurface::setAtmosphere(bool active) {
    atmosphereActive = active;
    if (atmosphereObject) atmosphereObject->setActive(active);
    if (active && atmosphereComponent) {
        atmosphereComponent->height = atmosphereHeight;
        atmosphereComponent->rebuildShells();
    }
}

// hasClouds overrides the request, so cloudsActive can't become true for a body without a cloud
// layer. As with the atmosphere, cloudRadius must be set before the call.
void SpaceSurface::setClouds(bool active) {
    cloudsActive = active && hasClouds;
    if (cloudsObject) cloudsObject->setActive(cloudsActive);
    if (cloudsActive && cloudsComponent) {
        cloudsComponent->radius = cloudRadius;
        cloudsComponent->rebuildModels();
    }
}

void SpaceSurface::recomputeRingShadow() {
    if (!ringShadow || !parentObject) return;
    glm::vec3 towards(0.0f);
    if (const SpaceObject* star = lightingStar(*parentObject)) {
        const glm::vec3 d = star->transform().position() - parentObject->transform().position();
        const float length = glm::length(d);
        // Bodies still piled up at their parent before the first placement have no direction
        // yet; zero lets the renderer fall back to its own light.
        if (length > 0.0f && std::isfinite(length)) towards = d / length;
    }
    ringShadow->recompute(towards);
}

void SpaceSurface::updateSurface(const FrameView& view) {
    UpdateRotation(view);
    UpdateAtmosphere(view);
}

void SpaceSurface::updateMaterials() {
    if (!parentObject || parentObject->objectType != spaceObjectType::STAR) return;
    if (corona) corona->refresh();
    if (prominences) prominences->refresh();
    ++materialRefreshes;
}

// Plays without asking whether the system already runs; that check is left to the callers that may
// run repeatedly.
void SpaceSurface::startFlares() {
    if (!solarFlares) return;
    solarFlares->play();
    solarFlaresPlaying = true;
    ++flareStarts;
}

// Acts only when the wanted state differs from the playing state, so repeated calls with the same
// value change nothing and flareStarts counts real starts.
void SpaceSurface::updateSolarFlares(bool enable) {
    if (!solarFlares) return;
    // Starting a playing system again would throw away the flares in flight.
    if (enable && !solarFlares->isPlaying()) {
        startFlares();
    } else if (!enable && solarFlares->isPlaying()) {
        solarFlares->stop();
        solarFlaresPlaying = false;
    }
}

// ---------------------------------------------------------------------------------------
// Showcase copies
// ---------------------------------------------------------------------------------------

void SpaceSurface::initObjectInfo(int uiLayer, SpaceObject& body, GameObject* star) {
    GameObject& self = gameObject();
    Transform& t = transform();
    setLayerDeep(self, uiLayer);
    parentObject = &body;
    t.setLocalPosition(glm::vec3(0.0f));

    // The copy's links still point into the main-view surface it was copied from.
    atmosphereObject = cloudsObject = ringObject = nullptr;
    atmosphereComponent = nullptr;
    cloudsComponent = nullptr;
    ring = nullptr;
    ringShadow = nullptr;
    solarFlares = nullptr;
    corona = nullptr;
    prominences = nullptr;
    hasClouds = false;

    Light* light = star ? star->getComponentInChildren<Light>() : nullptr;
    showcaseLight = light;

    if (isPlanetOrMoon(body)) {
        // The copied scale already contains the radius from init, so this cancels it: a base scale
        // of 1 and a radius of 6.4e6 m end at 3.5.
        if (body.radius > 0) t.setLocalScale(t.localScale() * (ShowcasePlanetRadius / body.radius));
        if (light) {
            const SpaceObject* sun = body.parentStar;
            if (sun) light->color = sun->color;
            light->range = ShowcaseLightRange;
            // Stays dark when parentStar is missing or is a barycentre rather than a star.
            light->intensity = 0;
            if (sun && sun->objectType == spaceObjectType::STAR) {
                // A moon is lit as brightly as its planet.
                const SpaceObject* planet =
                    body.objectType == spaceObjectType::SATELLITE && body.parentSpaceObject
                        ? body.parentSpaceObject
                        : &body;
                const double ratio = sun->radius > 0 ? planet->semimajorAxis / sun->radius : 0;
                // A body at rest on its star would divide by zero: light it as at one radius.
                const double falloff = ratio > 0 ? std::sqrt(ratio) : 1.0;
                // The falloff is the square root of the distance in stellar radii. An orbit of
                // 1.5e11 m around a star of 7e8 m gives a ratio of 214 and a falloff of 14.6; with
                // a corrected luminosity of 10 the intensity is about 1.37.
                light->intensity = static_cast<float>(sun->correctedLuminosity * 2.0 / falloff);
            }
        }
        if (tidalLockedClouds) t.lookAt(ShowcaseFacing);

        findShells(body);
        if (atmosphereObject) {
            atmosphereHeight = DefaultAtmosphereHeight;
            setAtmosphere(true);
            const bool brownDwarf = body.mass >= BrownDwarfMinMass;
            // A brown dwarf glows by itself; its haze takes no starlight.
            atmosphereLitByStar = !brownDwarf;
            atmosphereBrightness = brownDwarf ? 1.5f : 1.0f;
        }
        if (cloudsObject) {
            cloudLightingRamp = glm::vec2(0.7f, 1.0f);
            ++cloudLightingRebuilds;
            if (tidalLockedClouds) {
                Transform& clouds = cloudsObject->transform();
                clouds.lookAt(clouds.position() + clouds.up(), ShowcaseFacing);
            }
            cloudRadius = CloudRadiusAtSurface;
            setClouds(true);
        }
    } else if (body.objectType == spaceObjectType::STAR) {
        // Replaces the scale instead of multiplying it, so stars of different radius appear at the
        // same size.
        t.setLocalScale(glm::vec3(ShowcaseStarScale));
        if (light) light->color = body.color;
        prepareStarEffects(body);
        // Must follow prepareStarEffects, which finds the corona and prominences that are
        // refreshed here.
        updateMaterials();
    }

    // A body whose rotation is unknown (period 0) stands still instead of spinning at an
    // infinite rate.
    objectInfoRotationSpeed =
        body.rotationPeriod > 0 ? static_cast<float>(-30.0 / std::sqrt(body.rotationPeriod)) : 0.0f;
}

void SpaceSurface::AnimateObjectInfo() {
    Transform* clouds = hasClouds && cloudsObject ? &cloudsObject->transform() : nullptr;
    if (!tidalLockedClouds) {
        // A frame rate of zero or one that isn't finite would turn the step into infinity or NaN
        // and spoil the rotation for good.
        if (Globals::fps > 0 && std::isfinite(Globals::fps)) {
            // The speed is in degrees per second and falls with the root of the period: 1 day
            // gives -30, or -0.5° a frame at 60 fps, while 100 days give -3.
            const float step = objectInfoRotationSpeed / Globals::fps;
            transform().rotate(AxisY, step, Space::Self);
            if (clouds) clouds->rotate(AxisY, step * cloudSpeedFactor, Space::Self);
        }
    } else if (clouds) {
        // A fixed step per call, not divided by the frame rate; the locked surface itself doesn't
        // turn.
        clouds->rotate(AxisY, -0.05f * cloudSpeedFactor, Space::Self);
    }
    // Restarts the flares once they have run out, so they go on for as long as the copy is
    // animated.
    if (solarFlares && !solarFlares->isPlaying()) startFlares();
}
