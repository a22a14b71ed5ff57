// The main view's name label and facts block: the texts for stars, planets, moons and star
// systems, the block's fixed height, and what cinematic mode and a missing target do.

#include "Interface/SelectedObjectInfo.h"
#include "Interface/SelectedObjectName.h"

#include "InterfaceFixture.h"

#include <algorithm>

namespace {

class SelectedObjectInfoTest : public InterfaceFixture {};

// Each text is padded with line breaks to the same height. Five lines of facts hold 4 breaks and
// get 8 more, four lines hold 3 and get 9, so both reach the 12 breaks of a 13-line block.
TEST_F(SelectedObjectInfoTest, BodyBlocksShowTheirFactsInThirteenLines) {
    const std::string nine(9, '\n');
    const std::string eight(8, '\n');
    const struct {
        const char* what;
        SpaceObject* body;
        // The distance to the body, whose size picks the unit: 3.8e8 m is written as 380000 km,
        // 6.3e11 m as 4.211 AU and 4.0e16 m as 4.23 ly.
        float metres;
        std::string expected;
    } cases[] = {
        {"the Sun", sun, 1.496e11f,
         "Distance: 1.000 AU\nApparent Magnitude: -26.74\nStar Class: G2V\n"
         "Mass: 1.00 M<size=14>Sun</size>\nT = 5772 K" +
             eight},
        {"the Earth", earth, 3.8e8f,
         "Distance: 380000 km\nApparent Magnitude: -3.99\n"
         "Mass: 1.00 M<size=14>Earth</size>\nT = 288 K = 59 °F = 15 °C" +
             nine},
        {"the Moon", moon, 3.8e8f,
         "Distance: 380000 km\nApparent Magnitude: -12.74\n"
         "Mass: 1.00 M<size=14>Moon</size>\nT = 250 K = -10 °F = -23 °C" +
             nine},
        {"Jupiter", jupiter, 6.3e11f,
         "Distance: 4.211 AU\nApparent Magnitude: -2.20\n"
         "Mass: 1.00 M<size=14>Jupiter</size>\nT = 165 K = -163 °F = -108 °C" +
             nine},
        {"the Solar System", solarSystemBody, 4.0e16f,
         "Distance: 4.23 ly\nApparent Magnitude: -26.74\nStar Class: G2V\n"
         "Planets: 8\nDwarf planets: 5" +
             eight},
        {"another star system", alphaCentauriBody, 4.0e16f,
         "Distance: 4.23 ly\nApparent Magnitude: -0.27\nStar Class: G2V + K1V + M5.5Ve\n"
         "Confirmed planets: 1\nDistance from Sun 4.34 ly" +
             eight},
    };
    for (const auto& c : cases) {
        // The last argument is the font size. The body name after the mass is set at seven tenths
        // of it, so 20 gives the size=14 of the expected texts.
        const std::string text = SelectedObjectInfo::bodyText(*c.body, c.metres, 20);
        EXPECT_EQ(text, c.expected) << c.what;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), SelectedObjectInfo::BlockLines - 1)
            << c.what;
    }
}

// Celsius is kelvin less 273.15, and both conversions are rounded only when written. For 40 K that
// is -233.15 °C and -387.67 °F, shown as -233 and -388. Kelvin itself keeps its decimals.
TEST_F(SelectedObjectInfoTest, TemperaturesAreWrittenShortestAndRoundedHalfToEven) {
    const struct {
        float kelvin;
        const char* line;
    } cases[] = {
        {287.5f, "T = 287.5 K = 58 °F = 14 °C"},  // 57.83 °F, 14.35 °C
        {273.15f, "T = 273.15 K = 32 °F = 0 °C"},
        {273.65f, "T = 273.65 K = 33 °F = 0 °C"},  // 0.5 °C rounds to the even 0
        {274.65f, "T = 274.65 K = 35 °F = 2 °C"},  // 1.5 °C rounds to the even 2
        {40.0f, "T = 40 K = -388 °F = -233 °C"},
    };
    for (const auto& c : cases) {
        earth->surfaceTemperature = c.kelvin;
        const std::string text = SelectedObjectInfo::bodyText(*earth, 1.0e7f, 20);
        // The line breaks on both sides make the whole line match, so extra digits or trailing
        // text would fail. The closing break is there because padding follows the temperature.
        EXPECT_NE(text.find(std::string("\n") + c.line + "\n"), std::string::npos)
            << c.kelvin << ": " << text;
    }
}

TEST_F(SelectedObjectInfoTest, MassTagsFollowTheLabelsFontSize) {
    UiTextLabel* label = nullptr;
    widget<SelectedObjectInfo>("Info", &label);
    // The size is changed before the first update, so the tag is built from 30 and becomes 21
    // instead of the 14 that belongs to 20.
    label->fontSize = 30;
    look(earth);
    scene.update();
    EXPECT_NE(label->text.find("M<size=21>Earth</size>"), std::string::npos) << label->text;
}

TEST_F(SelectedObjectInfoTest, CinematicModeEmptiesNameAndBlockAndLeavingRestoresThem) {
    UiTextLabel* nameLabel = nullptr;
    UiTextLabel* infoLabel = nullptr;
    widget<SelectedObjectName>("Name", &nameLabel);
    widget<SelectedObjectInfo>("Info", &infoLabel);
    look(earth);
    scene.update();
    EXPECT_EQ(nameLabel->text, "Earth");
    const std::string block = infoLabel->text;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // check. It stops the test if the saved block is empty, since the comparisons after cinematic
    // mode would then prove nothing.
    ASSERT_EQ(block.rfind("Distance: ", 0), 0u) << block;

    for (CinematicModeStatus mode : {CinematicModeStatus::Active, CinematicModeStatus::Full}) {
        Globals::cinematicModeStatus = mode;
        scene.update();
        EXPECT_EQ(nameLabel->text, "");
        EXPECT_EQ(infoLabel->text, "");
        // Going back to Inactive in every pass checks the restored texts and lets the second mode
        // start from visible ones.
        Globals::cinematicModeStatus = CinematicModeStatus::Inactive;
        scene.update();
        EXPECT_EQ(nameLabel->text, "Earth");
        EXPECT_EQ(infoLabel->text, block);
    }

    // Cinematic mode is off again by now, so the empty block can only come from this flag.
    Globals::selectSpaceshipTarget = true;
    scene.update();
    EXPECT_EQ(nameLabel->text, "Earth") << "picking a spacecraft target hides only the block";
    EXPECT_EQ(infoLabel->text, "");
}

TEST_F(SelectedObjectInfoTest, WithoutATargetOrForAGalaxyTheTextsStay) {
    UiTextLabel* nameLabel = nullptr;
    UiTextLabel* infoLabel = nullptr;
    widget<SelectedObjectName>("Name", &nameLabel);
    widget<SelectedObjectInfo>("Info", &infoLabel);
    look(jupiter);
    scene.update();
    const std::string block = infoLabel->text;

    // Losing the target is not treated as an empty one: both labels keep what they showed for
    // Jupiter.
    look(nullptr);
    scene.update();
    EXPECT_EQ(nameLabel->text, "Jupiter");
    EXPECT_EQ(infoLabel->text, block);

    GameObject galaxyObject("Milky Way");
    auto& galaxy = galaxyObject.addComponent<SpaceObject>();
    // A galaxy has a name but no facts block, so the name label moves on while the block still
    // holds Jupiter's text.
    galaxy.objectType = spaceObjectType::GALAXY;
    look(&galaxy, 1e21f);
    scene.update();
    EXPECT_EQ(nameLabel->text, "Milky Way");
    EXPECT_EQ(infoLabel->text, block);
}

}  // namespace
