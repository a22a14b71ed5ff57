#pragma once
// The camera of the size comparison screen: lines up a body with its neighbours (its star,
// its planet, its moons, the other stars of its system), or with Earth, the Moon, the Sun or
// a giant planet, in slots drawn to a common scale with their names under them.
//
// Scene contract: child 0 the star slot (with a light), child 1 the parent slot, children 2
// to 11 the ten child slots; an audio source on the camera object. Every slot has its name
// label as child 0; the body model copied into a slot becomes its child 1. A slot's local
// scale is the displayed radius of its body (scene units); all slots lie in the plane at
// depth 500 in front of the camera, spread along its x axis.

#include "platform/scene/Component.h"

#include <array>

class AudioSource;
class GameObject;
class Light;
class SpaceObject;
class SpaceSurface;

class SizeComparisonCamera : public ComponentOf<SizeComparisonCamera> {
public:
    static constexpr int max_children = 10;
    /// Depth of the layout plane in front of the camera, scene units.
    static constexpr float LayoutDepth = 500.0f;
    /// Displayed radius of the target before any reduction, scene units.
    static constexpr float BaseSize = 125.0f;

    Light* starLight = nullptr;  ///< the light on the star slot; none when it has none
    GameObject* parentStarObject = nullptr;
    GameObject* parentObject = nullptr;
    SpaceSurface* parentStarSurface = nullptr;    ///< the star slot's copy; none when empty
    SpaceSurface* parentObjectSurface = nullptr;  ///< the parent slot's copy; none when empty
    std::array<GameObject*, max_children> childrenObject{};
    std::array<SpaceSurface*, max_children> childrenObjectSurface{};
    AudioSource* music = nullptr;
    int nchildren = 0;  ///< child slots in use

    /// Registers in the universe registry, takes its slots, light and audio source, and
    /// deactivates its object (the screen flow activates it).
    void Start() override;
    /// Spins the copies in use and keeps the music playing while sound is on.
    void Update() override;

    /// Lays out the target's system: a moon with its planet and star light, a planet with
    /// its star and moons, a star with its planets, a multiple system's stars, or a starless
    /// system's planets. Nothing for none or another kind of object.
    void LoadSystem(SpaceObject* targetComponent);
    /// Lays out the target beside Earth (planets), the Moon (moons), the Sun's planet 5
    /// (heavy planets of other systems) or the Sun (stars and one-star systems).
    void LoadSystemEarth(SpaceObject* targetComponent);
    /// Removes the model copies of the layout.
    void ClearObjects();

    /// Half the width of the layout, scene units: fov / √(1 + 1 / (W div H)) × 10 for a
    /// vertical field of view in degrees and a screen of W × H pixels. A portrait screen is
    /// laid out as a 1:1 one, so that the layout never collapses to a point.
    static float layoutHalfWidth(float fovDegrees, int screenWidth, int screenHeight);
    /// The target's displayed radius: BaseSize, or BaseSize / (0.8 × the outer ring radius in
    /// body radii) for a body with rings, so that the rings fit.
    static float baseSize(const SpaceObject& target);

private:
    GameObject* slot(int index) const;  ///< 0 star, 1 parent, 2… children
    SpaceSurface*& surfaceOf(int index);
    /// Copies the body's model into the slot and names the slot after it. The copy gets unit
    /// local scale, or with fitToUnit its scale divided by its largest component.
    SpaceSurface* place(int index, SpaceObject& body, bool fitToUnit = false);
    /// place() into the star slot: with lightOnly the copy is scaled to zero (only the
    /// star's light is used); corona and prominences on or off.
    void placeStar(SpaceObject& star, bool lightOnly, bool effects);
    void setSlot(int index, float scale, float x, float depth = LayoutDepth);
    /// Turns a tidally locked copy to face the star slot.
    void faceStar(SpaceSurface* surface);
    void setLight(bool on);
    void deactivateChildSlotsFrom(int first);
    void removeCopy(int index);
    float halfWidth() const;

    void layoutMoon(SpaceObject& moon, float f, float b);
    void layoutPlanet(SpaceObject& planet, float f, float b);
    void layoutStars(SpaceObject& target, float f, float b);
};
