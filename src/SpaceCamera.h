#pragma once
// The main view's orbit camera: looks at a target body or spacecraft from an azimuth,
// an altitude angle and a distance. It stays about Constants::DefaultCameraDistance scene
// units from its target; zooming changes Globals::Scale instead of moving the camera.
// It turns touch, mouse and key gestures into rotation, zoom and target selection, glides
// to a newly selected target, sits at a Lagrange point on request and provides the cockpit
// view of the flown spacecraft.

#include "platform/scene/Component.h"

#include <cstdint>
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class AudioSource;
class GameObject;
class SpaceObject;
class Transform;

class SpaceCamera : public ComponentOf<SpaceCamera> {
public:
    static constexpr int64_t TIME_DRAG_TICKS = 2'000'000;   ///< 0.2 s: a shorter press is a tap
    static constexpr int64_t MOVEMENT_TIMEOUT = 4'000'000;  ///< 0.4 s: longest glide
    static constexpr int64_t ZOOM_IN_TIMEOUT = 16'000'000;  ///< 1.6 s: longest second-tap zoom
    static constexpr float MIN_DISTANCE_RADIUS = 2.5f;      ///< closest approach, body radii
    /// Radians (89.1°): where rotating past a pole stops.
    static constexpr float POLE_LIMIT = 1.5550883635269477f;
    static constexpr float COCKPIT_DISTANCE = 75.0f;  ///< metres from the flown spacecraft

    GameObject* target = nullptr;            ///< the object looked at
    SpaceObject* targetComponent = nullptr;  ///< its SpaceObject
    float angle_az = 0;                      ///< radians, root x–z plane, from +x towards +z
    /// Radians; positive values put the camera below the reference plane.
    float angle_alt = 0.7853982f;
    float tmp_angle_alt = 0;           ///< radians, saved while the cockpit view is shown
    float tmp_angle_az = 0;            ///< radians, saved while the cockpit view is shown
    float distanceFromTarget = 1.06f;  ///< scene units
    float distanceFromTarget_m = 0;    ///< metres, refreshed every frame
    /// The camera is zooming in on its current target after a second tap on it.
    bool doubleClick = false;
    glm::vec3 cameraOffset{0.0f};  ///< world point looked at
    float posx = 0, posy = 0;      ///< last pointer position, pixels
    /// The camera saw the finger's (the left button's) press: only then is its release a tap.
    /// A press the interface took is the interface's to its end, even where the interface
    /// lets go of it in the release's own frame.
    bool touchPressSeen = false, mousePressSeen = false;
    float Vaz = 0;                 ///< key-driven azimuth speed, radians per frame
    float Vzoom = 0;               ///< key-driven zoom speed: zoom factor − 1 per frame
    float MaxDistance = 1.1e27f;   ///< metres, largest camera distance (set by zoom)

    // Camera children 0..3, when the scene gives them: flight instruments and cockpit model.
    GameObject* directionArrow = nullptr;           ///< child 0
    GameObject* artificialHorizon = nullptr;        ///< child 1
    GameObject* spaceshipControlsCamera = nullptr;  ///< child 2
    GameObject* cockpit = nullptr;                  ///< child 3
    AudioSource* music = nullptr;                   ///< the ambient music player; none without one

    /// Registers this camera as the universe's main camera and takes its children and its
    /// audio source.
    void Start() override;
    /// Plays the music while Globals::soundEnabled is set, stops it while it is clear.
    void Update() override;

    /// Takes the target at a distance in scene units (at the current Globals::Scale), then
    /// zooms by 1 so the camera is 1.06 units away at the same distance in metres, and works
    /// out the brightest magnitude in view.
    void init(GameObject* newTarget, float distance);
    /// Divides the camera distance by factor³, no nearer than 2.5 target radii and no farther
    /// than MaxDistance, by changing Globals::Scale; re-centres the universe on the target.
    void zoom(float factor);
    /// Keeps Globals::Scale ≤ Constants::MaxScale and the camera ≥ 1.06 units away.
    void correctCameraDistance();
    /// Turns the camera by 0.95 × the angles (radians); the altitude stops at ±89.1° once
    /// it would reach a pole.
    void rotateCamera(float alt, float az);
    /// Sets both angles (radians) and places the camera.
    void setOrientation(float alt, float az);
    /// The frame the camera's angles are taken in: the scene's own (J2000 north up), or for
    /// a spacecraft near a body's surface the ground's, its local vertical up, turned into
    /// gradually between one and a half and 1.1 of the body's radius.
    glm::quat viewFrame() const;
    /// The angles (radians) that show a planet or moon from its lit side: the camera stands
    /// towards the body's star, DAY_SIDE_RISE higher and DAY_SIDE_TURN round, so the
    /// terminator stays in view; lower instead for a ringed planet whose star lights its rings
    /// from the south. Nothing for a star, a barycentre, a spacecraft or a body whose star
    /// sits on it.
    static std::optional<glm::vec2> daySideAngles(const SpaceObject& body);
    /// How far from what is drawn a tap still takes it: half a fingertip, window points.
    static constexpr float TAP_REACH_POINTS = 24.0f;
    static constexpr float DAY_SIDE_RISE = 0.35f;  ///< radians (20°) above the star's direction
    static constexpr float DAY_SIDE_TURN = 0.6f;   ///< radians (34°) round from it
    /// The camera's frame update, called by the universe update: gestures, the glide or
    /// zoom-in, Lagrange placement or key speeds, re-centring, the cockpit or orbit placement,
    /// and the brightest magnitude in view.
    void UpdateCameraPosition();
    /// Reads this frame's touches, mouse, scroll and keys (Services::input) and turns them
    /// into rotation, zoom and taps. Ignored while a slider or button is held, the launch
    /// window list is open or the main view is not shown.
    void checkTouchInput();

    /// Takes a new target at once (no glide) and marks the launch window list for rebuilding.
    void setNewTarget(GameObject* newTarget);
    /// What a tap on an object does: the current target again starts a zoom-in on it (a lone
    /// star's barycentre seen from within 1000 AU hands over to the star); another object
    /// starts a glide to it. Either way Globals::movingCamera is set until it ends.
    void selectNewTarget(GameObject* object);
    /// Glides to a body and then comes in close to it, as a tap and a second tap would:
    /// what the search and the keys use to take the user somewhere. A star system is only
    /// glided to (its barycentre has no surface to come close to).
    void flyTo(GameObject* object);
    /// Puts the camera at 2.5 target radii; re-centres.
    void zoomMax();
    /// Puts the camera 75 m from the flown spacecraft; re-centres. For a craft not in free
    /// flight the angles are saved and set to 0.
    void zoomCockpit();
    /// Restores the angles saved by zoomCockpit() for a craft not in free flight.
    void exitCockpitMode();

    double getAzimut() const { return angle_az; }
    double getAltitude() const { return angle_alt; }
    float getDistaceFromTarget() const { return distanceFromTarget_m; }   ///< metres
    float getRawDistaceFromTarget() const { return distanceFromTarget; }  ///< scene units
    glm::vec3 getCameraPosition() const;                                  ///< world position
    /// Target radius × 2.5 × Globals::Scale, scene units (0 without a target).
    float getMinDistance() const;

private:
    /// Real UTC time from the scene's clock; the frame's Globals::newTime without one.
    int64_t nowTicks() const;
    /// One step of the glide towards the new target, or of the zoom-in on the current one.
    void moveCamera();
    /// Turns the glide's angles a step of the given fraction of the way to the new target's
    /// lit side; the whole way once the glide is over.
    void turnTowardsDaySide(float fraction);
    /// Places the camera at the target's Lagrange point; false when there is none to use.
    bool placeAtLagrangePoint();
    /// Cockpit view: at the spacecraft, looking along it.
    void placeInCockpit();
    /// Orbit view: on the sphere of the current distance, looking at cameraOffset.
    void placeCamera();
    /// Shows or hides the flight instruments for the current target.
    void updateFlightInstruments();
    /// A tap at a screen point (pixels from the bottom-left).
    void tapAt(const glm::vec2& screenPoint);
    /// A drag has reached this pointer position: rotate by the way moved since the last one.
    void dragTo(const glm::vec2& screenPoint);
    void takeTarget(GameObject* newTarget);
    /// After a flyTo glide: starts the zoom-in once the glide has ended on that body.
    void approachAfterGlide();

    GameObject* approaching_ = nullptr;  ///< the body a flyTo comes close to, or nullptr
    bool daySideGlide_ = false;          ///< the glide in progress ends on the lit side

    // Spacecraft come with the fleet; until then these answer for a body target.
    /// The target is a spacecraft in free flight.
    bool targetInFreeFlight() const;
    /// The spacecraft model whose forward and up the cockpit view follows.
    const Transform* spacecraftModel() const;
    /// Hands a tapped object to the flown spacecraft as its destination.
    void setSpaceshipDestination(GameObject& object);
};
