#pragma once
// The figures of every spacecraft model the designer offers, and the model names the
// interface and the command line use.

#include "SpaceObjects/SpaceshipModelType.h"

#include <optional>
#include <string>
#include <string_view>

class SpacecraftCatalogue {
public:
    SpacecraftCatalogue() = delete;

    /// One model's row of the catalogue.
    struct Entry {
        SpaceshipModelType type;
        const char* enumName;          ///< the enum member's name, e.g. "NuclearFerry"
        const char* displayName;       ///< the name the design screen shows
        const char* propulsionMethod;  ///< engine kind
        const char* propulsionFuel;    ///< propellant
        double specificImpulse;        ///< s; from c/1000 up an exhaust speed in m/s
        double emptyMass;              ///< kg
        double payload;                ///< kg
        double launcherPhase1Mass;     ///< kg, dry mass of the launcher's first stage
        double launcherPhase2Mass;     ///< kg, dry mass of the launcher's second stage
        double defaultFuelMass;        ///< kg, the load the default delta-v budget is made of
    };

    /// The row of a designer model (STS … WarpShip); nullptr for ArtificialSatellite and
    /// anything outside the list.
    static const Entry* find(SpaceshipModelType type);
    /// The design screen's name of a model; "Unknown" for one it does not offer.
    static std::string displayName(SpaceshipModelType type);
    /// A designer model from its display name or its enum name, case-insensitive; spaces,
    /// hyphens and underscores are ignored ("nuclear ferry", "NuclearFerry"). None otherwise.
    static std::optional<SpaceshipModelType> parse(std::string_view name);

    /// Specific impulses from this figure up are exhaust speeds (m/s), not seconds.
    static constexpr double ExhaustSpeedThreshold = 299792.448;
    /// Exhaust speed of the launch stage that raises the launch orbit, m/s.
    static double launchStageExhaustSpeed(SpaceshipModelType type);
    /// Exhaust speed of the lift-off stage, m/s.
    static double liftOffStageExhaustSpeed(SpaceshipModelType type);
    /// Exhaust speed of the lander (455 s × g0), every model, m/s.
    static constexpr double LandingStageExhaustSpeed = 4462.0258;
};
