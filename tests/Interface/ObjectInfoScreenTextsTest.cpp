// The object information screen's name and fact sheet: the sheets of a star, planets and a
// moon, the cases that add or drop lines, the insolation rules, and rebuilding on a new
// target only.

#include "Interface/ObjectInfoScreenTexts.h"

#include "InterfaceFixture.h"

#include <cmath>
#include <functional>

namespace {

class ObjectInfoScreenTextsTest : public InterfaceFixture {
protected:
    /// The screen's panel: child 0 the name, child 1 the facts.
    ObjectInfoScreenTexts& panel() {
        // Name is created before Facts so that it becomes child 0, and both labels exist before
        // the component is added to their parent.
        GameObject& o = scene.createObject("Object Info Texts");
        nameLabel = &o.createChild("Name").addComponent<UiTextLabel>();
        factsLabel = &o.createChild("Facts").addComponent<UiTextLabel>();
        return o.addComponent<ObjectInfoScreenTexts>();
    }
    // Both pointers stay null until panel() has run, so a test calls it before reading a label.
    UiTextLabel* nameLabel = nullptr;
    UiTextLabel* factsLabel = nullptr;
};

// Whole sheets are compared, so a missing, extra or reordered line fails as surely as a wrong
// figure. The bodies are chosen to show the changes of unit: the Moon's orbit is in km and the
// Earth's in AU, Jupiter's year is in years and the Earth's in days, and only the Earth's
// insolation is in W/m^2.
TEST_F(ObjectInfoScreenTextsTest, FactSheetsOfAStarPlanetsAndAMoon) {
    // A body without a parent gets no insolation line, so this link is what gives Jupiter its last
    // line. At 5.203 AU the figure is 1 / 5.203² ≈ 0.037 times the Earth's.
    jupiter->parentSpaceObject = sun;
    const struct {
        const char* what;
        SpaceObject* body;
        const char* expected;
    } cases[] = {
        {"the Sun", sun,
         "Spectral Class: G2V\n"
         "Surface Temperature: 5772 K\n"
         "Radius: 695700 km\n"
         "Mass: 1.00 M<size=11>Sun</size>\n"
         "Surface gravity: 274.00 m/s^2\n"},
        {"the Earth", earth,
         "Semimajor axis: 1.000 AU\n"
         "Eccentricity: 0.02\n"
         "Axial tilt: 23.44°\n"
         "Orbital period: 365.26 days\n"
         "Rotation period: 23.93 hours\n"
         "Albedo: 0.43\n"
         "Temperature = 288 K = 59°F = 15°C\n"
         "Surface Pressure: 1.000 atm\n"
         "Radius: 6371 km\n"
         "Mass: 1.00 M<size=11>Earth</size>\n"
         "Surface gravity: 9.81 m/s^2\n"
         "Insolation: 1361 W/m^2\n"},
        {"Jupiter, a gas giant with no surface pressure line", jupiter,
         "Semimajor axis: 5.203 AU\n"
         "Eccentricity: 0.05\n"
         "Axial tilt: 3.13°\n"
         "Orbital period: 11.86 years\n"
         "Rotation period: 9.92 hours\n"
         "Albedo: 0.54\n"
         "Temperature = 165 K = -163°F = -108°C\n"
         "Radius: 69911 km\n"
         "Mass: 1.00 M<size=11>Jupiter</size>\n"
         "Surface gravity: 24.79 m/s^2\n"
         "Insolation: 0.037 S<size=11>Earth</size>\n"},
        {"the Moon, lit as the Earth is", moon,
         "Semimajor axis: 384399 km\n"
         "Eccentricity: 0.05\n"
         "Axial tilt: 6.69°\n"
         "Orbital period: 27.56 days\n"
         "Rotation period: 27.56 days\n"
         "Albedo: 0.12\n"
         "Temperature = 250 K = -10°F = -23°C\n"
         "Radius: 1737 km\n"
         "Mass: 1.00 M<size=11>Moon</size>\n"
         "Surface gravity: 1.62 m/s^2\n"
         "Insolation: 1.001 S<size=11>Earth</size>\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ObjectInfoScreenTexts::factSheet(*c.body), c.expected) << c.what;
}

// The steps change the fixture's bodies one after another, and each check reads a sheet built
// afresh from the current values.
TEST_F(ObjectInfoScreenTextsTest, LinesThatDependOnTheBody) {
    const auto sheet = [](const SpaceObject& b) { return ObjectInfoScreenTexts::factSheet(b); };

    // A star of a multiple system describes its own orbit between class and temperature.
    sun->semimajorAxis = 1.7e12;
    sun->eccentricity = 0.52;
    sun->translationPeriod = 79.91 * 365.25;
    // The searched text runs across a line break, so it is found only if the orbit lines follow
    // the spectral class directly.
    EXPECT_NE(sheet(*sun).find("Spectral Class: G2V\nSemimajor axis: "), std::string::npos);
    EXPECT_NE(sheet(*sun).find("Eccentricity: 0.52\n"), std::string::npos);

    // Outside the Solar System nobody has measured a pressure.
    SpaceObject* proxima = Universe::solarSystems[1].planets[0].planetObjectComponent;
    // The line is kept with a word in place of the number, unlike Jupiter's sheet, where the whole
    // line is dropped.
    EXPECT_NE(sheet(*proxima).find("Surface Pressure: Unknown\n"), std::string::npos);

    // A trace of atmosphere below 5e-4 atm gets no line; just above it does.
    earth->atmosphericPressure = 5e-4f;
    // The limit itself still counts as too little: at exactly 5e-4f the line is absent.
    EXPECT_EQ(sheet(*earth).find("Surface Pressure"), std::string::npos);
    earth->atmosphericPressure = 6e-3f;
    EXPECT_NE(sheet(*earth).find("Surface Pressure: 0.006 atm\n"), std::string::npos);
}

// insolation() gives a multiple of the Earth's value, and a negative result means that the body
// has none. The fact sheet must agree with it on whether there is a line.
TEST_F(ObjectInfoScreenTextsTest, InsolationRules) {
    GameObject extra("Extra");
    auto& subMoon = extra.createChild("Moon of a moon").addComponent<SpaceObject>();
    subMoon.objectType = spaceObjectType::SATELLITE;
    subMoon.parentSpaceObject = moon;
    // The moon of a moon gets a parent and an orbit size of its own, so a missing size or parent
    // cannot be the reason for its having no value.
    subMoon.semimajorAxis = 1e6;
    auto& dwarfStar = extra.createChild("Brown dwarf").addComponent<SpaceObject>();
    // Parent and orbit are those of a planet at 1 AU, which leaves the mass as the reason for the
    // missing value.
    dwarfStar.mass = 3e28f;
    dwarfStar.parentSpaceObject = sun;
    dwarfStar.semimajorAxis = 1.496e11;
    auto& nowhere = extra.createChild("At the star").addComponent<SpaceObject>();
    nowhere.parentSpaceObject = sun;
    auto& lonely = extra.createChild("Rogue").addComponent<SpaceObject>();

    const struct {
        const char* what;
        // Runs just before its own row is measured and is never undone, so the rows depend on
        // their order. The luminosity of 4 set for planet(3) lasts until the Moon's row sets it to
        // 2, for instance. With that, planet(3) comes to about 1.723 and the Moon to about 0.497.
        std::function<void()> change;
        const SpaceObject* body;
        double expected;  // negative: no line
    } cases[] = {
        {"Earth is exactly 1 whatever its orbit", [&] { earth->semimajorAxis = 2e11; }, earth, 1.0},
        {"a planet: L (AU / a)^2", [&] { sun->luminosity = 4; }, planet(3),
         4.0 * std::pow(1.496e11 / 2.27939e11, 2)},
        {"a moon: from its planet's orbit, not its own",
         [&] {
             earth->semimajorAxis = 3e11;
             sun->luminosity = 2;
         },
         moon, 2.0 * std::pow(1.496e11 / 3e11, 2)},
        {"a moon of a moon: none", [] {}, &subMoon, -1},
        {"as heavy as a brown dwarf: none", [] {}, &dwarfStar, -1},
        {"an orbit of no size: none", [] {}, &nowhere, -1},
        {"no parent: none", [] {}, &lonely, -1},
    };
    for (const auto& c : cases) {
        c.change();
        const double s = ObjectInfoScreenTexts::insolation(*c.body);
        // A row without a value needs its own check, because the relative tolerance below would
        // turn negative for an expected -1 and could not be met.
        if (c.expected < 0)
            EXPECT_LT(s, 0) << c.what;
        else
            EXPECT_NEAR(s, c.expected, 1e-6 * c.expected) << c.what;
        const bool line =
            ObjectInfoScreenTexts::factSheet(*c.body).find("Insolation: ") != std::string::npos;
        EXPECT_EQ(line, c.expected >= 0) << c.what;
    }
}

TEST_F(ObjectInfoScreenTextsTest, RebuildsOnlyWhenTheTargetChanges) {
    panel();
    look(earth);
    scene.update();
    EXPECT_EQ(nameLabel->text, "Earth");
    EXPECT_EQ(factsLabel->text, ObjectInfoScreenTexts::factSheet(*earth));

    // Same target: the sheet is not rebuilt, even if a figure changed meanwhile.
    earth->albedo = 0.9f;
    // Taken after the albedo has changed but before the next update, so equality afterwards shows
    // that the update left the label alone.
    const std::string built = factsLabel->text;
    scene.update();
    EXPECT_EQ(factsLabel->text, built);

    // Going to the Moon and back makes the Earth a new target again, and only then does the
    // changed albedo reach the sheet as 0.90.
    look(moon);
    scene.update();
    EXPECT_EQ(nameLabel->text, "Moon");
    look(earth);
    scene.update();
    EXPECT_NE(factsLabel->text.find("Albedo: 0.90\n"), std::string::npos);

    look(nullptr);
    scene.update();
    EXPECT_EQ(nameLabel->text, "Earth") << "no target keeps the last sheet";
}

}  // namespace
