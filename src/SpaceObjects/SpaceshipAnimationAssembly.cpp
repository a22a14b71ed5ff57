// Assembling a spacecraft's model at launch: one copy of each template piece, sized by the
// propellant its phase needs (the cube root of the ratio to what the template holds, within
// bounds), placed end to end along the stack axis, with its flames and emitters wired.

#include "SpaceObjects/SpaceshipAnimation.h"

#include "SpaceObjects/Spaceship.h"
#include "SpaceObjects/SpaceshipComponent.h"
#include "SpaceshipDesign/SpacecraftCatalogue.h"
#include "platform/runtime/AudioLibrary.h"
#include "platform/runtime/EngineSynth.h"
#include "platform/runtime/Services.h"
#include "platform/scene/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ModelMesh.h"
#include "platform/scene/ParticleEmitter.h"
#include "platform/scene/Scene.h"
#include "platform/scene/ThrusterFlame.h"
#include "platform/scene/WarpBubble.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using T = SpaceshipModelType;

// The lower bound keeps a piece that needs hardly any propellant from shrinking to nothing.
constexpr float MinScale = 0.05f;
constexpr float MaxLauncherScale = 1000.0f;
// The re-entry glow is an emitter of its own, never driven with the exhaust.
constexpr const char* ReentryName = "Reentry";

// Volume grows with the cube of size, so eight times the propellant makes a piece twice as large:
// needed 800 against held 100 gives 2. Zero, negative or NaN inputs and an infinite need give the
// lower bound; the negated comparisons are what catch NaN.
float cubeRootRatio(double needed, double held, float low, float high) {
    if (!(held > 0) || !(needed > 0) || !std::isfinite(needed)) return low;
    return std::clamp(static_cast<float>(std::cbrt(needed / held)), low, high);
}

// Walks depth first, an object's own components before its children's, and appends without
// clearing out. The dynamic_cast also accepts types derived from C.
template <class C>
void collect(GameObject& o, std::vector<C*>& out) {
    for (const auto& c : o.components())
        if (auto* typed = dynamic_cast<C*>(c.get())) out.push_back(typed);
    for (std::size_t i = 0; i < o.transform().childCount(); ++i)
        collect(o.transform().child(i)->gameObject(), out);
}

void collectEmitters(GameObject& o, std::vector<ParticleEmitter*>& out, ParticleEmitter** reentry) {
    if (auto* e = o.getComponent<ParticleEmitter>()) {
        if (o.name == ReentryName) {
            // The first emitter of this name is kept and later ones are dropped. None of them
            // reaches out, so the exhaust controls cannot switch the glow.
            if (reentry && !*reentry) *reentry = e;
        } else {
            out.push_back(e);
        }
    }
    for (std::size_t i = 0; i < o.transform().childCount(); ++i)
        collectEmitters(o.transform().child(i)->gameObject(), out, reentry);
}

// An absent piece counts as zero length, so the stacking sums need no separate case for it.
float lengthOf(const SpaceshipComponent* c) {
    return c ? c->length : 0.0f;
}
float diameterOf(const SpaceshipComponent* c) {
    return c ? c->diameter : 0.0f;
}

// Sets scale and position but leaves the rotation alone, so a half turn may be given before or
// after it.
void place(GameObject* piece, float scale, const glm::vec3& at) {
    if (!piece) return;
    piece->transform().setLocalScale(glm::vec3(scale));
    piece->transform().setLocalPosition(at);
}

}  // namespace

// The engine's roar: synthesized once into the scene's audio library and shared.
void SpaceshipAnimation::loadEngineSound() {
    // Nothing happens when a clip is already set, so a repeated call is harmless. Without a scene
    // there is no library to take the clip from.
    if (!engineSound || engineSound->clip() || !gameObject().scene()) return;
    AudioLibrary* clips = services().audioClips;
    if (!clips) return;
    if (!clips->has(EngineSynth::ClipName))
        clips->add(EngineSynth::ClipName, std::make_shared<const AudioClip>(EngineSynth::render()));
    engineSound->setClip(clips->clip(EngineSynth::ClipName));
    engineSound->setLoop(true);
}

GameObject* SpaceshipAnimation::copyPiece(GameObject* templ, SpaceshipComponent** component) {
    // Cleared before the early return, so a missing template leaves the caller with null instead
    // of an old pointer.
    if (component) *component = nullptr;
    Scene* scene = gameObject().scene();
    if (!templ || !scene) return nullptr;
    GameObject& copy = scene->instantiate(*templ, &transform());
    copy.setActive(true);
    // A launcher wears the colours of the mission it carries, where its content gives them.
    if (ModelMesh* mesh = copy.getComponent<ModelMesh>(); mesh && spaceshipComponent)
        if (const auto* entry = SpacecraftCatalogue::find(spaceshipComponent->spaceshipModelType))
            if (auto it = mesh->liveries.find(entry->enumName); it != mesh->liveries.end())
                mesh->geometry = it->second;
    SpaceshipComponent* c = copy.getComponent<SpaceshipComponent>();
    // A piece without a component gets a default one. Every copy returned therefore has a
    // component, which the paired lists of pieces and components rely on.
    if (!c) c = &copy.addComponent<SpaceshipComponent>();
    wireEffects(copy, *c);
    if (component) *component = c;
    return &copy;
}

// Leaves the piece dark: throttle zero, emitters off and bubble objects inactive, until the flight
// turns them on.
void SpaceshipAnimation::wireEffects(GameObject& piece, SpaceshipComponent& component) {
    std::vector<ThrusterFlame*> flames;
    collect(piece, flames);
    component.LoadThrusters(flames);
    component.SetThrustersThrottle(0);
    std::vector<ParticleEmitter*> emitters;
    ParticleEmitter* reentry = nullptr;
    collectEmitters(piece, emitters, &reentry);
    component.LoadParticleSystems(emitters);
    component.SetParticleSystemStatus(false);
    // The model has a single re-entry glow, so the first piece that brings one supplies it. The
    // order in which pieces are copied decides which that is.
    if (reentry && !atmosphericEntry) atmosphericEntry = reentry;
    std::vector<WarpBubble*> bubbles;
    collect(piece, bubbles);
    component.LoadSingularity(bubbles);
    for (WarpBubble* b : bubbles) b->gameObject().setActive(false);
}

void SpaceshipAnimation::setParentObject() {
    auto attach = [this](GameObject* piece) {
        // The model's own object must not become its own child, and pieces already under this
        // transform are left as they are.
        if (piece && piece != &gameObject() && piece->transform().parent() != &transform())
            piece->transform().setParent(&transform(), false);
    };
    for (GameObject* b : boosterRockets) attach(b);
    for (GameObject* l : launcherModules) attach(l);
    for (GameObject* s : spaceshipModules) attach(s);
    for (GameObject* f : fairing) attach(f);
    attach(landerModule);
}

// What a mission and a free flight share: the flight model, the marker (the model's first
// child) and the engine sound (its second child's, when it has one).
void SpaceshipAnimation::adopt(Spaceship* spaceship) {
    spaceshipComponent = spaceship;
    atmosphereDensity = 0;
    // Marker and sound are found by child index, so this has to run while the model holds only its
    // own children. Copied pieces are added as children too and could otherwise be taken for the
    // second one.
    marker = gameObject().child(0);
    if (gameObject().transform().childCount() > 1)
        engineSound = gameObject().child(1)->getComponent<AudioSource>();
    loadEngineSound();
}

// The spacecraft's own sections and its lander, alike for a mission and a free flight; the
// re-entry glow is the model's own when no piece brought one.
void SpaceshipAnimation::copySpacecraft(const std::vector<GameObject*>& spaceshipTemplates,
                                        GameObject* landerTemplate) {
    for (GameObject* templ : spaceshipTemplates) {
        SpaceshipComponent* c = nullptr;
        GameObject* piece = copyPiece(templ, &c);
        if (!piece) continue;
        // Both lists grow together, so one index serves for a section and its component. A
        // template that yields no copy takes no slot, and the sections after it move down by one.
        spaceshipModules.push_back(piece);
        spaceshipModuleComponent.push_back(c);
    }
    landerModule = copyPiece(landerTemplate, &landerModuleComponent);
    if (!atmosphericEntry)
        if (Transform* glow = gameObject().transform().find(ReentryName))
            atmosphericEntry = glow->gameObject().getComponent<ParticleEmitter>();
}

void SpaceshipAnimation::init(Spaceship* spaceship, GameObject& object, GameObject* boosterTemplate,
                              const std::vector<GameObject*>& launcherTemplates,
                              const std::vector<GameObject*>& spaceshipTemplates,
                              GameObject* landerTemplate) {
    (void)object;
    // Zero marks the time as not yet computed, so a value from an earlier assembly is not reused.
    hideDetachedBoosterRocketsSeconds = 0;
    // Comes before any copying: besides the child order, copyPiece reads spaceshipComponent to
    // choose the livery.
    adopt(spaceship);
    if (boosterTemplate) {
        for (int i = 0; i < 2; ++i) boosterRockets[i] = copyPiece(boosterTemplate, &boosterRocketComponent[i]);
    }
    // With three or more launcher templates the third is the fairing and stays out of
    // launcherModules; with one or two there is no fairing.
    const bool heavy = launcherTemplates.size() >= 3;
    for (std::size_t i = 0; i < launcherTemplates.size(); ++i) {
        if (heavy && i == 2) {
            // The fairing: two halves of the third launcher piece, the second turned half round.
            for (int k = 0; k < 2; ++k) {
                SpaceshipComponent* c = nullptr;
                fairing[k] = copyPiece(launcherTemplates[i], &c);
                // Both halves come from the same template, so the first one's component is enough
                // for the sizes.
                if (k == 0) fairingComponent = c;
            }
            continue;
        }
        SpaceshipComponent* c = nullptr;
        GameObject* piece = copyPiece(launcherTemplates[i], &c);
        if (!piece) continue;
        launcherModules.push_back(piece);
        launcherModuleComponent.push_back(c);
    }
    copySpacecraft(spaceshipTemplates, landerTemplate);
    // The order matters: measure reads the local positions and scales that stacking sets.
    stackMission();
    measure();
    setParentObject();
}

void SpaceshipAnimation::initFreeFlight(Spaceship* spaceship, GameObject& object,
                                        const std::vector<GameObject*>& spaceshipTemplates,
                                        GameObject* landerTemplate) {
    (void)object;
    adopt(spaceship);
    copySpacecraft(spaceshipTemplates, landerTemplate);
    stackFreeFlight();
    measure();
    setParentObject();
    if (atmosphericEntry) atmosphericEntry->gameObject().setActive(true);
}

// Looks only at direct children and takes the first that has a SpaceshipComponent. The groups of
// sections, launchers and boosters are not filled, so the later measuring sees this one piece.
void SpaceshipAnimation::initSatellite(Spaceship* spaceship, GameObject& object) {
    spaceshipComponent = spaceship;
    atmosphereDensity = 0;
    // The satellite's own model is its lander; nothing is copied.
    for (std::size_t i = 0; i < object.transform().childCount(); ++i) {
        GameObject* child = object.child(i);
        if (SpaceshipComponent* c = child->getComponent<SpaceshipComponent>()) {
            landerModule = child;
            landerModuleComponent = c;
            wireEffects(*child, *c);
            c->SetInitialPosition();
            break;
        }
    }
    measure();
}

void SpaceshipAnimation::stackMission() {
    if (!spaceshipComponent) return;
    const Spaceship& craft = *spaceshipComponent;
    const T type = craft.spaceshipModelType;
    // Landing propellant is left out because it belongs to the lander, which is placed at scale 1
    // and does not grow with the sections.
    const double sectionFuel = craft.transitFuelMass + craft.captureFuelMass;
    SpaceshipComponent* b = boosterRocketComponent[0];
    float top = 0;  // where the next piece up the stack starts

    if (type == T::STS) {
        // In this layout the tank is the first spaceship module, and the lander sits at the origin
        // at scale 1 with everything else placed around it.
        SpaceshipComponent* tank = spaceshipModuleComponent.empty() ? nullptr : spaceshipModuleComponent[0];
        const float Lo = lengthOf(landerModuleComponent);
        const double allFuel = craft.launchFuelMass + craft.transitFuelMass + craft.captureFuelMass +
                               craft.landingFuelMass;
        const float st = tank ? cubeRootRatio(allFuel, tank->fuelMass, MinScale, MaxLauncherScale) : 1.0f;
        // The two boosters share the lift-off propellant, hence the factor 2: a need of 1600 with
        // 100 held in each gives a ratio of 8 and a scale of 2.
        float sb = b ? cubeRootRatio(craft.liftOffFuelMass, 2.0 * b->fuelMass, MinScale, MaxLauncherScale) : 1.0f;
        // Keeps a booster no wider than the tank. A tank 8 m wide at scale 2 and a booster 4 m
        // wide cap the booster's scale at 4.
        if (b && tank && b->diameter > 0) sb = std::min(sb, st * tank->diameter / b->diameter);
        const float Dt = diameterOf(tank), Lt = lengthOf(tank);
        place(landerModule, 1, glm::vec3(0));
        // Along z the tank's base ends up a twentieth of its scaled length below the lander's
        // tail. With a tank of 40 at scale 1 and a lander of 30, the centre is at 18 - 15 = 3 and
        // the base at -17, against a tail at -15.
        if (tank) place(spaceshipModules[0], st, {0, -0.5f * 1.054f * st * Dt - 3.2f, 0.5f * 0.9f * st * Lt - 0.5f * Lo});
        if (b) {
            // The sum of the two radii, so booster and tank touch side by side without overlapping
            // in x.
            const float x = 0.5f * st * Dt + 0.5f * sb * b->diameter;
            const float y = -0.5f * st * Dt - 3.5f;
            // Half the scaled length cancels out at the lower end, so the booster's base stays at
            // -0.7 of the lander's length whatever its scale.
            const float z = 0.5f * sb * b->length - 0.7f * Lo;
            place(boosterRockets[0], sb, {-x, y, z});
            place(boosterRockets[1], sb, {x, y, z});
            // The second is the first turned half round its own axis, its details outwards.
            if (boosterRockets[1])
                boosterRockets[1]->transform().setLocalRotation(glm::angleAxis(3.14159265f, glm::vec3(0, 0, 1)));
        }
    } else {
        // Without a core the scale is 1 and both ends of the core lie at zero, so the sections
        // simply stack up from the origin.
        SpaceshipComponent* core = launcherModuleComponent.empty() ? nullptr : launcherModuleComponent[0];
        const float sl = core ? cubeRootRatio(craft.launchFuelMass, core->fuelMass, MinScale, MaxLauncherScale) : 1.0f;
        float sb = b ? cubeRootRatio(craft.liftOffFuelMass, 2.0 * b->fuelMass, MinScale, MaxLauncherScale) : 1.0f;
        if (b && core && b->diameter > 0) sb = std::min(sb, sl * core->diameter / b->diameter);
        const float coreBottom = core ? -0.5f * core->length * sl : 0.0f;
        top = core ? 0.5f * core->length * sl : 0.0f;
        if (core) place(launcherModules[0], sl, glm::vec3(0));
        if (b) {
            const float gap = type == T::FalconHeavy ? 0.15f * sl : 0.0f;
            const float x = 0.5f * diameterOf(core) * sl + 0.5f * b->diameter * sb + gap;
            // Lines the booster's base up with the core's, then shifts it by the booster's own
            // offset, scaled with it. A core of 40 and a booster of 30, both at scale 1 with no
            // offset, put the booster's centre at -20 + 15 = -5.
            const float z = coreBottom + 0.5f * b->length * sb + b->positionOffset * sb;
            place(boosterRockets[0], sb, {-x, 0, z});
            place(boosterRockets[1], sb, {x, 0, z});
            if (boosterRockets[1])
                boosterRockets[1]->transform().setLocalRotation(glm::angleAxis(3.14159265f, glm::vec3(0, 0, 1)));
        }
        // The second launcher piece takes the core's scale, so the two keep their proportions.
        // Only the interstage case raises top; a piece under the core leaves the next section's
        // start where it was.
        if (launcherModules.size() > 1 && launcherModuleComponent[1]) {
            SpaceshipComponent* second = launcherModuleComponent[1];
            if (type == T::FalconHeavy) {
                // The interstage sits on the core; the upper stages follow above it.
                const float z = top + 0.5f * second->length * sl + second->positionOffset * sl;
                place(launcherModules[1], sl, {0, 0, z});
                top = z + 0.5f * second->length * sl;
            } else {
                // The heavy launcher's engine section sits under its core.
                const float z = coreBottom - 0.5f * second->length * sl + second->positionOffset * sl;
                place(launcherModules[1], sl, {0, 0, z});
            }
        }
        // Remembered before the sections raise top, because the fairing usually starts where the
        // launcher ends.
        const float fairingBase = top;
        float widest = 0;
        for (std::size_t i = 0; i < spaceshipModules.size(); ++i) {
            SpaceshipComponent* c = spaceshipModuleComponent[i];
            if (!c) continue;
            float s = 1;
            if (type == T::FalconHeavy) {
                s = sl;
            } else if (c->fuelMass > 0) {
                const float cap = (type == T::NuclearFerry || type == T::ProjectOrion) ? 50.0f : 15.0f;
                // Each section is compared with the whole transit and capture need, not with a
                // share of it, and never shrinks below its template: a need of 6400 against 100
                // held gives a scale of 4. A section that holds no propellant stays at 1.
                s = cubeRootRatio(sectionFuel, c->fuelMass, 1.0f, cap);
            }
            const float z = top + 0.5f * c->length * s + c->positionOffset * s;
            place(spaceshipModules[i], s, {0, 0, z});
            // A negative offset can sink a section into the one below it; the maximum keeps top
            // from moving down when that happens.
            top = std::max(top, z + 0.5f * c->length * s);
            widest = std::max(widest, c->diameter * s);
        }
        if (landerModuleComponent) {
            const float z = top + 0.5f * landerModuleComponent->length + landerModuleComponent->positionOffset;
            place(landerModule, 1, {0, 0, z});
            top = z + 0.5f * landerModuleComponent->length;
            widest = std::max(widest, landerModuleComponent->diameter);
        }
        if (fairingComponent && fairing[0]) {
            // The fairing closes over the spacecraft and its lander, at least as wide as the core.
            const float coreWidth = diameterOf(core) * sl;
            // The spacecraft gets a tenth of its width as clearance unless the core is already
            // wider.
            const float width = std::max(coreWidth, 1.1f * widest);
            // For FalconHeavy the fairing starts half its width below the lander's base, not at
            // the launcher's top, so it covers the lander and only a little of what carries it.
            const float from = type == T::FalconHeavy ? top - lengthOf(landerModuleComponent) - 0.5f * width : fairingBase;
            // The extra 0.6 of the width leaves room for the nose. With a width of 5, a base at 20
            // and top at 30, the length is 13 and the centre lies at 26.5.
            const float length = std::max(top - from, 0.0f) + 0.6f * width;
            // Width and length are stretched separately, which is why place, with its single
            // scale, is not used here. The small floors prevent a division by zero when a
            // dimension is missing.
            const glm::vec3 scale(width / std::max(fairingComponent->diameter, 1e-3f),
                                  width / std::max(fairingComponent->diameter, 1e-3f),
                                  length / std::max(fairingComponent->length, 1e-3f));
            for (int k = 0; k < 2; ++k) {
                if (!fairing[k]) continue;
                fairing[k]->transform().setLocalScale(scale);
                fairing[k]->transform().setLocalPosition({0, 0, from + 0.5f * length});
                if (k == 1)
                    fairing[k]->transform().setLocalRotation(glm::angleAxis(3.14159265f, glm::vec3(0, 0, 1)));
            }
        }
    }
    // The stack turns about its middle and the camera looks at it there: the pieces move so
    // that the middle of its height is the model's origin (the Shuttle keeps its orbiter's).
    if (type != T::STS) {
        // This measurement only serves to find the middle; init measures again afterwards, because
        // the shift changes the distance down to the base. A stack from -25 to 45 has its middle
        // at 10 and ends up from -35 to 35.
        measure();
        const float middle = 0.5f * (stackTop_ + stackBottom_);
        for (GameObject* p : pieces())
            p->transform().setLocalPosition(p->transform().localPosition() - glm::vec3(0, 0, middle));
    }
    // Done last, after the shift, so that each component sees its piece in its final place.
    for (auto* list : {&launcherModules, &spaceshipModules})
        for (GameObject* p : *list)
            if (auto* c = p ? p->getComponent<SpaceshipComponent>() : nullptr) c->SetInitialPosition();
    for (GameObject* p : {boosterRockets[0], boosterRockets[1], fairing[0], fairing[1], landerModule})
        if (auto* c = p ? p->getComponent<SpaceshipComponent>() : nullptr) c->SetInitialPosition();
}

// Stacks at template size from z = 0 upwards, with no propellant scaling and no shift to the
// middle, unlike a mission. The origin therefore stays at the lower end of the first section,
// apart from its offset.
void SpaceshipAnimation::stackFreeFlight() {
    float top = 0;
    for (std::size_t i = 0; i < spaceshipModules.size(); ++i) {
        SpaceshipComponent* c = spaceshipModuleComponent[i];
        if (!c) continue;
        const float z = top + 0.5f * c->length + c->positionOffset;
        place(spaceshipModules[i], 1, {0, 0, z});
        top = std::max(top, z + 0.5f * c->length);
        c->SetInitialPosition();
    }
    if (landerModuleComponent) {
        const float z = top + 0.5f * landerModuleComponent->length + landerModuleComponent->positionOffset;
        place(landerModule, 1, {0, 0, z});
        landerModuleComponent->SetInitialPosition();
    }
}

// Null pieces are left out, so callers may use each pointer without a check. The lists may be
// empty, and measure has a case for that.
std::vector<GameObject*> SpaceshipAnimation::pieces() const {
    std::vector<GameObject*> all;
    for (GameObject* p : boosterRockets)
        if (p) all.push_back(p);
    for (GameObject* p : launcherModules)
        if (p) all.push_back(p);
    for (GameObject* p : spaceshipModules)
        if (p) all.push_back(p);
    for (GameObject* p : fairing)
        if (p) all.push_back(p);
    if (landerModule) all.push_back(landerModule);
    return all;
}

void SpaceshipAnimation::measure() {
    // Starting from reversed limits, the first corner replaces both. If no piece is included, lo
    // stays above hi, which the test after the loop uses to tell that the model is empty.
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    float mass = 0;
    auto include = [&](GameObject* piece) {
        if (!piece) return;
        const Transform& t = piece->transform();
        // A piece with neither a mesh nor a component counts as a unit cube. A mesh with triangles
        // takes precedence over the component's length and diameter, since it gives the real
        // shape.
        glm::vec3 bmin(-0.5f), bmax(0.5f);
        const SpaceshipComponent* c = piece->getComponent<SpaceshipComponent>();
        if (const ModelMesh* m = piece->getComponent<ModelMesh>(); m && m->geometry && m->geometry->triangleCount() > 0) {
            bmin = m->geometry->boundsMin();
            bmax = m->geometry->boundsMax();
        } else if (c) {
            bmin = glm::vec3(-0.5f * c->diameter, -0.5f * c->diameter, -0.5f * c->length);
            bmax = -bmin;
        }
        if (c) mass += c->emptyMass + c->fuelMass + c->payloadMass;
        // Scale first, then rotation, then position takes the piece's box into the model's frame.
        // If the piece is the model's own object, its box is already in that frame and its place
        // in the world must not enter.
        const glm::mat4 m = piece == &gameObject() ? glm::mat4(1.0f)
                                                   : glm::translate(glm::mat4(1.0f), t.localPosition()) *
                                                         glm::mat4_cast(t.localRotation()) *
                                                         glm::scale(glm::mat4(1.0f), t.localScale());
        // The bits of k choose the corner: 5, binary 101, takes the largest x, the smallest y and
        // the largest z. All eight are needed because a turned box can reach its extremes at any
        // of them.
        for (int k = 0; k < 8; ++k) {
            const glm::vec3 corner((k & 1) ? bmax.x : bmin.x, (k & 2) ? bmax.y : bmin.y,
                                   (k & 4) ? bmax.z : bmin.z);
            const glm::vec3 p = glm::vec3(m * glm::vec4(corner, 1.0f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    };
    for (GameObject* p : pieces()) include(p);
    // An empty model is given a cube 2 m wide, so the radius, footprint and sound range stay
    // finite and above zero.
    if (lo.x > hi.x) {
        lo = glm::vec3(-1.0f);
        hi = glm::vec3(1.0f);
    }
    // A lowest point at -35 gives 35. A model lying wholly above its origin gives 0 and not a
    // negative distance.
    liftOffPositionOffset = std::max(-lo.z, 0.0f);
    stackTop_ = hi.z;
    stackBottom_ = lo.z;
    footprint = std::max(hi.x - lo.x, hi.y - lo.y);
    const glm::vec3 span = hi - lo;
    // Half the longest side of the box: spans of 10, 8 and 70 give 35.
    modelRadius = 0.5f * std::max(span.x, std::max(span.y, span.z));
    // The audible distance follows the height of the stack, so 70 m gives 1400 before updateSound
    // applies Globals::Scale.
    engineSoundRange = soundRangeFactor * span.z;
    freeFlightMass = mass;
}
