// The painted colour maps put the real features where they are: the Moon's maria darker than
// its highlands, Mars's caps bright at its poles and Syrtis Major dark, at their catalogued
// places; a broken feature file is refused with the body and feature named.

#include "app/assembly/FeatureMapPainter.h"
#include "platform/runtime/Resources.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Paints the Moon and Mars from the catalogued features and compares the brightness sampled at
// known latitudes and longitudes, then hands the parser input it must refuse. The painting tests
// first load the shared feature file; a failed read or parse is recorded there and yields an empty
// map, so each test asserts that its body is present before painting it. Brightness is judged
// against other points of the same map, not against fixed values.
std::map<std::string, FeatureMapPainter::Body> catalogue() {
    const Resources resources = Resources::defaultRoots();
    const auto text = resources.readText(FeatureMapPainter::FileName);
    EXPECT_TRUE(text) << resources.lastError();
    std::string error;
    auto bodies = FeatureMapPainter::parse(text ? *text : "", &error);
    EXPECT_TRUE(bodies) << error;
    return bodies ? *bodies : std::map<std::string, FeatureMapPainter::Body>{};
}

TEST(FeatureMapPainter, TheMoonsMariaAreDarkerThanItsHighlands) {
    const auto bodies = catalogue();
    ASSERT_TRUE(bodies.count("Moon"));
    const auto map =
        FeatureMapPainter::paint("Moon", bodies.at("Moon"), 1737.4, glm::vec3(0.6f), 7, 512, 256);
    const struct {
        const char* name;
        double lat, lon;
    } maria[] = {{"Imbrium", 32.8, -15.6},     {"Serenitatis", 28.0, 17.5},
                 {"Tranquillitatis", 8.5, 31.4}, {"Crisium", 17.0, 59.1},
                 {"Procellarum", 18.4, -57.4},  {"Nubium", -21.3, -16.6}},
      highlands[] = {{"south of Tycho", -55.0, 10.0}, {"Descartes", -9.0, 15.0},
                     {"far side", 10.0, 170.0},      {"Maginus", -50.0, -6.0}};
    // The seeds sit at the far ends of a 0 to 1 range, so the first sample replaces them. The
    // darkest is taken over the highlands and the brightest over the maria.
    float darkest = 1, brightest = 0, highlandMean = 0;
    for (const auto& h : highlands) {
        const float b = FeatureMapPainter::brightnessAt(*map, h.lat, h.lon);
        // The 4 is the number of highland points; adding or removing one means changing it, or the
        // mean is wrong.
        highlandMean += b / 4;
        darkest = std::min(darkest, b);
    }
    for (const auto& m : maria) {
        const float b = FeatureMapPainter::brightnessAt(*map, m.lat, m.lon);
        brightest = std::max(brightest, b);
        // The highland loop must finish first, as this limit rests on its mean: a mean of 0.6
        // requires each mare below 0.45.
        EXPECT_LT(b, highlandMean * 0.75f) << m.name;
    }
    EXPECT_LT(brightest, darkest) << "every mare darker than every highland point";
}

TEST(FeatureMapPainter, MarsHasBrightCapsAndItsDarkRegionsInPlace) {
    const auto bodies = catalogue();
    ASSERT_TRUE(bodies.count("Mars"));
    const glm::vec3 ochre(0.76f, 0.45f, 0.28f);
    const auto map = FeatureMapPainter::paint("Mars", bodies.at("Mars"), 3389.5, ochre, 3, 512, 256);
    // Plain ground is the yardstick for the features below: at a ground of 0.5 the caps must
    // exceed 0.75 and the dark regions stay under 0.375.
    const float ground = FeatureMapPainter::brightnessAt(*map, 5.0, -150.0);  // Amazonis side
    EXPECT_GT(FeatureMapPainter::brightnessAt(*map, 89.0, 0.0), ground * 1.5f) << "north cap";
    EXPECT_GT(FeatureMapPainter::brightnessAt(*map, -88.0, 0.0), ground * 1.5f) << "south cap";
    EXPECT_LT(FeatureMapPainter::brightnessAt(*map, 8.4, 69.5), ground * 0.75f) << "Syrtis Major";
    EXPECT_LT(FeatureMapPainter::brightnessAt(*map, -13.9, -59.2), ground * 0.75f)
        << "Valles Marineris";
    EXPECT_GT(FeatureMapPainter::brightnessAt(*map, -42.4, 70.5),
              FeatureMapPainter::brightnessAt(*map, 8.4, 69.5) * 1.6f)
        << "Hellas brighter than Syrtis Major";
}

TEST(FeatureMapPainter, AFeatureThatCannotBeOnTheSphereIsRefusedByName) {
    std::string error;
    // A latitude of 120 lies beyond the pole at 90. The error must name both the body and the
    // feature, so that the bad entry can be found in a long file.
    const auto bodies = FeatureMapPainter::parse(
        R"({"bodies": {"Moon": {"features": [{"name": "Mare Bad", "lat": 120, "lon": 0, "diameter": 10, "albedo": 0.1}]}}})",
        &error);
    EXPECT_FALSE(bodies);
    EXPECT_NE(error.find("Moon"), std::string::npos) << error;
    EXPECT_NE(error.find("Mare Bad"), std::string::npos) << error;
    // This is valid JSON with an array at the root instead of an object. Only the refusal is
    // checked, since the error string may still hold the earlier text.
    EXPECT_FALSE(FeatureMapPainter::parse("[]", &error));
}

}  // namespace
