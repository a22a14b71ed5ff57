// The plan's selection operations on the planner fixture: the spacecraft catalogue and its
// cycle, the mission toggle and the rules that force an orbit, the destination selectors and
// their labels, and opening the plan on the camera's target.

#include "PlannerFixture.h"
#include "SpaceshipDesign/SpacecraftCatalogue.h"

#include <string>
#include <vector>

namespace {

using Screen = SpaceshipDesignScreen;
using Type = SpaceshipModelType;

// Expected values for one spacecraft. The rows are filled by position, so the order of these
// fields must match the initialisers below.
struct CatalogueRow {
    Type type;
    const char* displayName;
    const char* propulsion;
    const char* fuel;
    double isp, emptyMass, payload, stage1, stage2, defaultFuel;
};

// The order matters as well as the content: a row's index is its place in the type cycle, counted
// from the Shuttle at 0.
const CatalogueRow Catalogue[] = {
    {Type::STS, "Space Shuttle", "Liquid-Fuel Rocket", "Liquid Oxygen/Hydrogen", 455, 78000, 25000,
     180000, 25000, 0},
    {Type::FalconHeavy, "Falcon Heavy", "Liquid-Fuel Rocket", "Liquid Oxygen/RP-1", 348, 4000, 1300,
     44400, 22200, 107500},
    {Type::NuclearFerry, "Nuclear Ferry", "NTR Solid Core", "Liquid Hydrogen", 925, 32500, 16400,
     200000, 90000, 277000},
    {Type::LewisIonRocket, "Lewis Ion Rocket", "Ion Drive", "Magnesium", 8000, 100000, 41000,
     200000, 90000, 100000},
    {Type::ProjectOrion, "Project Orion", "Nuclear Fission", "Uranium-235/Plutonium-239", 12000,
     5000000, 500000, 200000, 90000, 10000000},
    {Type::ProjectDaedalus, "Project Daedalus", "Nuclear Fusion", "Deuterium/Helium-3", 2700000,
     2670000, 450000, 200000, 90000, 50000000},
    {Type::AntimatterRocket, "Antimatter Rocket", "Atomic Annihilation", "Hydrogen/Antihydrogen",
     30000000, 10000000, 1000000, 200000, 90000, 13000000},
    {Type::BussardRamjet, "Bussard Ramjet", "Nuclear Fusion", "Interstellar Hydrogen", 1e99,
     2500000, 500000, 200000, 90000, 10000000},
    {Type::WarpShip, "IXS Enterprise", "Alcubierre Drive", "Exotic Matter", 1e99, 500000, 100000,
     200000, 90000, 700},
};

using SpaceshipDesignSelection = PlannerFixture;

// Walks the whole cycle once and compares the screen record and the plan with the row for each
// type, so a value left over from the previous type is caught.
TEST_F(SpaceshipDesignSelection, EachTypeChangeWritesItsCatalogueRowAndWrapsToTheShuttle) {
    // From the start-up Shuttle the cycle visits 1 … 8 and comes back to 0.
    std::vector<Type> seen;
    // Starts at 1 because the first change already leaves the Shuttle. With nine rows, step 8
    // reads row 8, and step 9 gives 9 % 9 = 0, the Shuttle again.
    for (size_t step = 1; step <= std::size(Catalogue); ++step) {
        // A non-zero budget is planted before each change, so the zero expected afterwards proves
        // that the change cleared it.
        Screen::deltaV = 1234;
        design.changeSpacecraftType();
        seen.push_back(SpaceshipDesign::spaceshipType);
        const CatalogueRow& row = Catalogue[step % std::size(Catalogue)];
        SCOPED_TRACE(row.displayName);
        EXPECT_EQ(SpaceshipDesign::spaceshipType, row.type);
        EXPECT_EQ(Screen::spaceshipModelType, row.type);
        EXPECT_EQ(Screen::deltaV, 0);
        EXPECT_EQ(SpacecraftCatalogue::displayName(row.type), row.displayName);
        EXPECT_EQ(Screen::spacecraftPropulsionMethodName, row.propulsion);
        EXPECT_EQ(Screen::spacecraftPropulsionFuelName, row.fuel);
        EXPECT_EQ(Screen::spacecraftSpecificImpulse, row.isp);
        EXPECT_EQ(Screen::emptyMass, row.emptyMass);
        EXPECT_EQ(Screen::payload, row.payload);
        EXPECT_EQ(Screen::launcherPhase1Mass, row.stage1);
        EXPECT_EQ(Screen::launcherPhase2Mass, row.stage2);
        EXPECT_EQ(Screen::defaultFuelMass, row.defaultFuel);
        // The plan's spacecraft mass leaves out fuel: the Nuclear Ferry gives 32500 + 16400 =
        // 48900, the figure the default budget test uses as its dry mass.
        EXPECT_EQ(SpaceshipDesign::spacecraftMass, row.emptyMass + row.payload);
        EXPECT_EQ(SpaceshipDesign::launcherPhase1Mass, row.stage1);
        EXPECT_EQ(SpaceshipDesign::launcherPhase2Mass, row.stage2);
    }
    EXPECT_EQ(seen.back(), Type::STS);
    // This enum value has no catalogue row, and the cycle must never stop on it.
    for (Type t : seen) EXPECT_NE(t, Type::ArtificialSatellite);
}

// Needs no universe, hence a plain TEST. Display names and enum names are both accepted, whatever
// the case and with spaces or hyphens left out or added, but a part of a name such as "Enterprise"
// is not.
TEST(SpacecraftCatalogueNames, DisplayAndEnumNamesParseInAnyCase) {
    struct Case {
        const char* text;
        std::optional<Type> type;
    };
    const Case cases[] = {
        {"Nuclear Ferry", Type::NuclearFerry},
        {"nuclear ferry", Type::NuclearFerry},
        {"NuclearFerry", Type::NuclearFerry},
        {"IXS Enterprise", Type::WarpShip},
        {"warpship", Type::WarpShip},
        {"sts", Type::STS},
        {"SPACE SHUTTLE", Type::STS},
        {"Bussard-Ramjet", Type::BussardRamjet},
        {"ArtificialSatellite", std::nullopt},
        {"Enterprise", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Compares optionals, so a refused text matches only an empty result and can never pass
        // for some default type.
        EXPECT_EQ(SpacecraftCatalogue::parse(c.text), c.type);
    }
    EXPECT_EQ(SpacecraftCatalogue::displayName(Type::ArtificialSatellite), "Unknown");
}

// Checks the rocket equation for models with fuel and the fixed budgets of the others. Between
// stars only half of the logarithm counts, which leaves the other half for slowing down.
TEST_F(SpaceshipDesignSelection, DefaultBudgetFollowsTheModelAndHalvesTheLoadBetweenStars) {
    const double g0 = Constants::g0;
    const double c = Constants::c;
    struct Case {
        Type type;
        bool interstellar;
        double expected;
    };
    // The Nuclear Ferry's mass ratio is 325900 / 48900, about 6.66, whose logarithm 1.897 times
    // 925 g0 gives about 17.2 km/s; the square root of the ratio halves that to 8.6. Project
    // Daedalus uses its 2700000 directly as an exhaust speed, without g0, and tanh keeps the
    // result below c. The Falcon Heavy expects zero although its row carries fuel.
    const Case cases[] = {
        {Type::STS, false, 0},
        {Type::FalconHeavy, true, 0},
        {Type::NuclearFerry, false, 925 * g0 * std::log((48900.0 + 277000) / 48900)},
        {Type::NuclearFerry, true, 925 * g0 * std::log(std::sqrt((48900.0 + 277000) / 48900))},
        {Type::ProjectDaedalus, true,
         c * std::tanh(std::log(std::sqrt((3120000.0 + 50000000) / 3120000)) * 2700000 / c)},
        {Type::BussardRamjet, false, Constants::MaxDeltaV},
        {Type::WarpShip, true, 2997924352.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(SpacecraftCatalogue::displayName(k.type));
        while (SpaceshipDesign::spaceshipType != k.type) design.changeSpacecraftType();
        // A destination in system 1 makes the trip interstellar, as the plan's origin is in system
        // 0.
        SpaceshipDesign::destinationSolarSystemIndex = k.interstellar ? 1 : 0;
        // The tolerance scales with the expected value, so the rows that expect 0 demand exactly
        // 0.
        EXPECT_NEAR(design.calculateDefaultDeltav(), k.expected, 1e-9 * std::fabs(k.expected));
    }
}

// The plan starts with the destination equal to the origin, so both sets of indices and names must
// describe Luna. Its planet is index 2 because Inner and Ringed come first in the fixture.
TEST_F(SpaceshipDesignSelection, OpeningOnAMoonTakesItsIndicesNameAndAltitudeRange) {
    openAt(*luna);
    EXPECT_EQ(SpaceshipDesign::originSolarSystemIndex, 0);
    EXPECT_EQ(SpaceshipDesign::originPlanetIndex, 2);
    EXPECT_EQ(SpaceshipDesign::originSatelliteIndex, 0);
    EXPECT_EQ(SpaceshipDesign::originName, "Luna");
    EXPECT_EQ(Screen::originName, "Luna");
    EXPECT_EQ(SpaceshipDesign::destinationSatelliteIndex, 0);
    EXPECT_EQ(SpaceshipDesign::destinationSolarSystemName, "Sun System");
    EXPECT_EQ(SpaceshipDesign::destinationPlanetName, "Home");
    EXPECT_EQ(SpaceshipDesign::destinationSatelliteName, "Luna");
    // The starting altitude is a fraction of the body's own radius, so it follows the body that
    // was opened.
    EXPECT_DOUBLE_EQ(Screen::orbitAltitude, luna->radius * Constants::minOrbitRadius);
    // Raised so that the sliders take up the new body's range instead of keeping the old position.
    EXPECT_TRUE(Globals::resetAltitudeSlide);
    EXPECT_TRUE(Globals::resetInclinationSlide);
}

// Starts each row in orbit and toggles once. A landing needs a body with a round surface and a
// craft that can land, so an irregular moon, the barycentre, the Falcon Heavy and the warp ship
// all end in orbit again.
TEST_F(SpaceshipDesignSelection, MissionTogglesOnlyWhereALandingIsPossible) {
    struct Case {
        const char* name;
        Type type;
        short planet, satellite;
        MissionType afterToggle;
    };
    const Case cases[] = {
        {"round moon", Type::NuclearFerry, 2, 0, MissionType::Landing},
        {"other planet", Type::NuclearFerry, 3, -1, MissionType::Landing},
        {"irregular moon", Type::NuclearFerry, 2, 1, MissionType::Orbit},
        {"barycentre", Type::NuclearFerry, -1, -1, MissionType::Orbit},
        {"Falcon Heavy", Type::FalconHeavy, 3, -1, MissionType::Orbit},
        {"warp ship", Type::WarpShip, 3, -1, MissionType::Orbit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the destination is set, because opening the plan points the destination
        // at the opened body.
        openAt(*home, c.type);
        // The plan's state is static and outlives a row, so the mission is put back to orbit here
        // whatever the last row left.
        SpaceshipDesign::mission = MissionType::Orbit;
        SpaceshipDesign::destinationPlanetIndex = c.planet;
        SpaceshipDesign::destinationSatelliteIndex = c.satellite;
        design.changeMission();
        EXPECT_EQ(SpaceshipDesign::mission, c.afterToggle);
        EXPECT_EQ(Screen::mission, c.afterToggle);
        if (c.afterToggle == MissionType::Landing) {
            // A landing has no orbit altitude; toggling back below must restore a positive one
            // instead of keeping this zero.
            EXPECT_EQ(Screen::orbitAltitude, 0);
            design.changeMission();  // and back: Landing + 1 wraps to Orbit
            EXPECT_EQ(SpaceshipDesign::mission, MissionType::Orbit);
            EXPECT_GT(Screen::orbitAltitude, 0);
        }
    }
}

// The rule that forces an orbit must also run when the craft changes under a landing already
// chosen, not just when the mission is toggled.
TEST_F(SpaceshipDesignSelection, ALandingTypeChangeToFalconOrWarpReturnsToOrbit) {
    openAt(*home, Type::STS);
    SpaceshipDesign::destinationPlanetIndex = 3;
    design.changeMission();
    ASSERT_EQ(SpaceshipDesign::mission, MissionType::Landing);
    // One step is enough, as the Falcon Heavy follows the Shuttle in the cycle.
    design.changeSpacecraftType();  // Falcon Heavy
    EXPECT_EQ(SpaceshipDesign::mission, MissionType::Orbit);
}

// Opening at Home puts the destination at index 2, so the first step gives 3. From the last planet
// the selector goes to -1, the barycentre, and then on to 0.
TEST_F(SpaceshipDesignSelection, PlanetSelectorCyclesThroughTheBarycentre) {
    openAt(*home, Type::NuclearFerry);
    struct Step {
        short planet;
        const char* planetName;
        const char* satelliteName;
    };
    // A "+" as the planet name stands for the barycentre; as the satellite name it stands for a
    // planet whose moons can be chosen while none is.
    const Step steps[] = {
        {3, "Red", "+"}, {-1, "+", ""}, {0, "Inner", ""}, {1, "Ringed", ""}, {2, "Home", "+"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.planetName);
        design.changeDestinationPlanet();
        EXPECT_EQ(SpaceshipDesign::destinationPlanetIndex, s.planet);
        // Each planet step also drops the chosen moon, whose index would mean another body, or
        // none, under the new planet.
        EXPECT_EQ(SpaceshipDesign::destinationSatelliteIndex, -1);
        EXPECT_EQ(Screen::destinationPlanetName, s.planetName);
        EXPECT_EQ(Screen::destinationSatelliteName, s.satelliteName);
    }
}

// With a moon as origin the planet selector is pinned to that moon's planet, and only the
// satellite selector moves.
TEST_F(SpaceshipDesignSelection, FromAMoonOnlyItsPlanetAndSiblingMoonsAreReachable) {
    openAt(*luna, Type::NuclearFerry);
    // The first press drops the destination from Luna to Home itself; the repeats show that
    // further presses do not move on to Red.
    for (int i = 0; i < 3; ++i) {
        design.changeDestinationPlanet();
        EXPECT_EQ(SpaceshipDesign::destinationPlanetIndex, 2);
        EXPECT_EQ(SpaceshipDesign::destinationSatelliteIndex, -1);
        EXPECT_EQ(Screen::destinationPlanetName, "Home");
        EXPECT_EQ(Screen::destinationSatelliteName, "+");
    }
    // Home has two moons, so the cycle runs 0, 1 and then -1, which selects the planet again.
    const std::pair<short, const char*> moons[] = {{0, "Luna"}, {1, "Rock"}, {-1, "+"}};
    for (const auto& [index, name] : moons) {
        design.changeDestinationSatellite();
        EXPECT_EQ(SpaceshipDesign::destinationSatelliteIndex, index);
        EXPECT_EQ(Screen::destinationSatelliteName, name);
    }
}

// Moving the destination applies the landing rule anew: the round moon keeps the landing, the
// irregular one turns it into an orbit.
TEST_F(SpaceshipDesignSelection, ALandingMovedToAnIrregularMoonBecomesAnOrbit) {
    openAt(*home, Type::NuclearFerry);
    SpaceshipDesign::destinationSatelliteIndex = -1;
    design.changeMission();
    ASSERT_EQ(SpaceshipDesign::mission, MissionType::Landing);
    design.changeDestinationSatellite();  // Luna
    EXPECT_EQ(SpaceshipDesign::mission, MissionType::Landing);
    design.changeDestinationSatellite();  // Rock, irregular
    EXPECT_EQ(SpaceshipDesign::mission, MissionType::Orbit);
}

TEST_F(SpaceshipDesignSelection, TheBarycentreHasNoMoonsToCycle) {
    // A barycentre's nChildren counts its stars; stepping "moons" there would select nothing real.
    openAt(*home, Type::NuclearFerry);
    // Set directly, since this is about the satellite selector alone and not about how the
    // barycentre was reached.
    SpaceshipDesign::destinationPlanetIndex = -1;
    SpaceshipDesign::destinationSatelliteIndex = -1;
    design.changeDestinationSatellite();
    EXPECT_EQ(SpaceshipDesign::destinationSatelliteIndex, -1);
}

// A choice that is refused must leave the whole destination as it was, the planet included.
TEST_F(SpaceshipDesignSelection, StarSystemChoiceIgnoresBadIndicesAndSelectsTheFirstPlanet) {
    openAt(*home, Type::NuclearFerry);
    // With two systems, -1 lies below the range and 2 just past it. 0 is valid but already
    // selected, so choosing it must not reset the planet from 2 to 0.
    for (short bad : {short(-1), short(2), short(0)}) {
        design.changeDestinationStarSystem(bad);
        EXPECT_EQ(SpaceshipDesign::destinationSolarSystemIndex, 0);
        EXPECT_EQ(SpaceshipDesign::destinationPlanetIndex, 2);
    }
    design.changeDestinationStarSystem(1);
    EXPECT_EQ(SpaceshipDesign::destinationSolarSystemIndex, 1);
    EXPECT_EQ(Screen::destinationSolarSystemName, "Binary");
    // The old planet index 2 is not carried over; a new system starts at its first planet.
    EXPECT_EQ(SpaceshipDesign::destinationPlanetIndex, 0);
    EXPECT_EQ(Screen::destinationPlanetName, "er");  // "Wanderer": other systems show the suffix
    EXPECT_EQ(Screen::destinationSatelliteName, "");
}

// Asks for labels by index without changing the selection. In system 0 the planet's full name is
// shown, in system 1 just its last two letters, so "Close" becomes "se".
TEST_F(SpaceshipDesignSelection, SelectorLabels) {
    struct Case {
        int system, planet, satellite;
        const char* shortPlanet;
        const char* satelliteLabel;
    };
    // Planet 9 does not exist and gives empty labels instead of reading past the list; so does
    // moon 0 of Wanderer, which has no moons.
    const Case cases[] = {
        {0, 2, -1, "Home", "+"}, {0, 2, 1, "Home", "Rock"}, {0, 1, 0, "Ringed", ""},
        {1, 1, -1, "se", ""},    {1, 0, 0, "er", ""},       {0, 9, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.system) + "/" + std::to_string(c.planet));
        EXPECT_EQ(design.getShortPlanetName(c.system, c.planet), c.shortPlanet);
        EXPECT_EQ(design.getSatelliteName(c.system, c.planet, c.satellite), c.satelliteLabel);
    }
    // The long form keeps the whole name, even for a planet of another system.
    EXPECT_EQ(design.getPlanetName(1, 1), "Close");
}

}  // namespace
