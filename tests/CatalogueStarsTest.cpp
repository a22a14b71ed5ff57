// The real stars: the star file as the generator writes it, its faults refused with a message,
// magnitudes from where the observer is, the names over them, and the hand-over to the
// procedural nearby-star field.

#include "CatalogueStars.h"
#include "GalaxyManager.h"
#include "SkyNames.h"
#include "SpaceObjects/RotationModel.h"
#include "StarCatalogue.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/StarPoints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

constexpr double Ly = 9.4607304725808e15;  // metres
constexpr float ParsecsPerLy = 0.306601f;

std::string starFile() {
    std::ifstream in(std::string(ASTROLABE_SOURCE_DIR) + "/content/stars.bin", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(StarCatalogue, TheFileHoldsTheHipparcosStarsBrightestFirst) {
    std::string error;
    const auto c = StarCatalogue::parse(starFile(), "stars.bin", &error);
    ASSERT_TRUE(c) << error;
    EXPECT_GT(c->stars.size(), 118000u);
    EXPECT_GT(c->segments.size(), 1000u);
    EXPECT_GT(c->names.size(), 500u);
    EXPECT_EQ(c->figures.size(), 89u);
    // Brightest from Earth first: Sirius (drawn by the universe's own system), then Canopus.
    const glm::vec3 earth(0.0f);
    EXPECT_NEAR(StarCatalogue::apparentMagnitude(c->stars[0], earth), -1.44, 0.05);
    EXPECT_TRUE(c->stars[0].flags & StarCatalogue::DrawnByUniverse);
    EXPECT_NEAR(StarCatalogue::apparentMagnitude(c->stars[1], earth), -0.62, 0.05);
    EXPECT_FALSE(c->stars[1].flags & StarCatalogue::DrawnByUniverse);
    for (std::size_t i = 1; i < 50; ++i)
        EXPECT_LE(StarCatalogue::apparentMagnitude(c->stars[i - 1], earth),
                  StarCatalogue::apparentMagnitude(c->stars[i], earth) + 1e-3f);
}

TEST(StarCatalogue, DamagedFilesAreRefusedWithTheirName) {
    const std::string good = starFile();
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string badFigure = good;
    // The first segment's first star index, past the star count.
    const std::size_t segmentsAt = 24 + std::size_t(118216) * 20;
    badFigure[segmentsAt + 3] = char(0x7f);
    const Case cases[] = {{"empty", ""},
                          {"not a star file", "{\"systems\": []}" + std::string(40, ' ')},
                          {"cut in the stars", good.substr(0, 1000)},
                          {"cut in the names", good.substr(0, good.size() - 2000)},
                          {"a figure past the stars", badFigure}};
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(StarCatalogue::parse(c.bytes, "content/stars.bin", &error)) << c.what;
        EXPECT_NE(error.find("content/stars.bin"), std::string::npos) << c.what;
    }
}

TEST(StarCatalogue, MagnitudesComeFromWhereTheObserverIs) {
    // The Sun (absolute 4.83) from Alpha Centauri, 4.37 light years away, shines at about 0.5;
    // a star ten parsecs away has its absolute magnitude; nearer than a hundredth of an AU
    // the magnitude stops growing instead of becoming infinite.
    StarCatalogue::Star sun;
    sun.absoluteMagnitude = 4.83f;
    const glm::vec3 alphaCentauri(0.0f, 0.0f, 4.37f * ParsecsPerLy);
    EXPECT_NEAR(StarCatalogue::apparentMagnitude(sun, alphaCentauri), 0.47, 0.05);
    StarCatalogue::Star s;
    s.parsecs = glm::vec3(10.0f, 0.0f, 0.0f);
    s.absoluteMagnitude = 1.0f;
    EXPECT_NEAR(StarCatalogue::apparentMagnitude(s, glm::vec3(0.0f)), 1.0, 1e-4);
    EXPECT_TRUE(std::isfinite(StarCatalogue::apparentMagnitude(s, s.parsecs)));
}

TEST(SkyNames, TheBrightStarsAndTheConstellationsAreNamedWhereTheyStand) {
    std::string error;
    const auto c = StarCatalogue::parse(starFile(), "stars.bin", &error);
    ASSERT_TRUE(c) << error;
    const glm::vec3 earth(0.0f);
    auto find = [](const std::vector<SkyNames::Name>& names, const std::string& text) {
        for (const SkyNames::Name& n : names)
            if (*n.text == text) return &n;
        return static_cast<const SkyNames::Name*>(nullptr);
    };
    const auto fromEarth = SkyNames::namesFrom(*c, earth, 1.5f, false);
    // Stars to magnitude 1.5 by their places (J2000 right ascension and declination, degrees);
    // Sirius belongs to a star system of the universe, whose own label names it.
    struct Star {
        const char* name;
        double ra, dec;
    } stars[] = {{"Betelgeuse", 88.793, 7.407}, {"Rigel", 78.634, -8.202},
                 {"Vega", 279.235, 38.784},     {"Canopus", 95.988, -52.696}};
    for (const Star& s : stars) {
        const SkyNames::Name* n = find(fromEarth, s.name);
        ASSERT_NE(n, nullptr) << s.name;
        EXPECT_EQ(n->rank, SkyNames::StarRank);
        const glm::dvec3 real = RotationModel::sceneDirection(s.ra, s.dec);
        EXPECT_GT(glm::dot(glm::dvec3(n->direction), real), std::cos(0.1 * 0.0174533)) << s.name;
    }
    EXPECT_EQ(find(fromEarth, "Sirius"), nullptr);
    EXPECT_NE(find(SkyNames::namesFrom(*c, earth, 1.5f, true), "Sirius"), nullptr);
    // Fainter than the limit: Polaris (2.0) waits for a darker sky.
    EXPECT_EQ(find(fromEarth, "Polaris"), nullptr);
    EXPECT_NE(find(SkyNames::namesFrom(*c, earth, 2.5f, false), "Polaris"), nullptr);
    // Brighter stars come first within their rank.
    EXPECT_GT(find(fromEarth, "Canopus")->weight, find(fromEarth, "Rigel")->weight);

    // Every constellation near the Sun, Orion's name among its stars; none far away, where
    // the figures no longer look like themselves.
    std::size_t constellations = 0;
    for (const SkyNames::Name& n : fromEarth) constellations += n.rank == SkyNames::ConstellationRank;
    EXPECT_EQ(constellations, c->figures.size());
    const SkyNames::Name* orion = find(fromEarth, "Orion");
    ASSERT_NE(orion, nullptr);
    EXPECT_GT(glm::dot(glm::dvec3(orion->direction), RotationModel::sceneDirection(83.8, 5.0)),
              std::cos(10 * 0.0174533));
    const glm::vec3 far(0.0f, 0.0f, 20.0f);
    for (const SkyNames::Name& n : SkyNames::namesFrom(*c, far, 1.5f, false))
        EXPECT_EQ(n.rank, SkyNames::StarRank) << *n.text;
}

TEST(SkyNames, AStarTheDopplerShiftDimsOutOfSightLosesItsName) {
    // Vega (0.03) from Earth, named down to magnitude 1.5. At 0.99 c (a Lorentz factor of
    // 7.09) flying straight away from it, its light is shifted to a fourteenth of its
    // frequency, far into the infrared: the star goes out of sight and its name with it.
    // Flying across its direction at a tenth of c it keeps both.
    std::string error;
    const auto c = StarCatalogue::parse(starFile(), "stars.bin", &error);
    ASSERT_TRUE(c) << error;
    const glm::vec3 vega = glm::vec3(RotationModel::sceneDirection(279.235, 38.784));
    const glm::vec3 across = glm::normalize(glm::cross(vega, glm::vec3(0.0f, 1.0f, 0.0f)));
    auto named = [&](const StarPoints* moving) {
        for (const SkyNames::Name& n : SkyNames::namesFrom(*c, glm::vec3(0.0f), 1.5f, false, moving))
            if (*n.text == "Vega") return true;
        return false;
    };
    auto flying = [](glm::vec3 direction, float speed) {
        StarPoints p;
        p.dopplerTable = CatalogueStars::dopplerTable();
        p.beta = direction * speed;
        p.gamma = 1.0f / std::sqrt(1.0f - speed * speed);
        return p;
    };
    EXPECT_TRUE(named(nullptr));
    const StarPoints atRest;
    EXPECT_TRUE(named(&atRest));
    const StarPoints away = flying(-vega, 0.99f);
    EXPECT_FALSE(named(&away)) << "dimmed by " << away.dopplerMagnitudeLoss(9600, vega);
    EXPECT_GT(away.dopplerMagnitudeLoss(9600, vega), 3.0f);
    const StarPoints sideways = flying(across, 0.1f);
    EXPECT_TRUE(named(&sideways));
    EXPECT_LT(std::abs(sideways.dopplerMagnitudeLoss(9600, vega)), 0.1f);
}

TEST(CatalogueStars, NoStarBrightEnoughToShowIsLeftOutOfTheDrawnPoints) {
    std::string error;
    auto parsed = StarCatalogue::parse(starFile(), "stars.bin", &error);
    ASSERT_TRUE(parsed) << error;
    auto catalogue = std::make_shared<const StarCatalogue>(std::move(*parsed));
    GameObject object("Catalogue Stars");
    StarPoints& points = object.addComponent<StarPoints>();
    CatalogueStars& stars = object.addComponent<CatalogueStars>();
    stars.load(catalogue);
    const std::vector<StarVertex>& list = *points.stars;
    // The Sun comes first, and the figures still join the same stars past it.
    ASSERT_EQ(list.size(), catalogue->stars.size() + 1);
    EXPECT_EQ(list[0].parsecs, glm::vec3(0.0f));
    for (std::size_t k = 0; k < catalogue->segments.size(); k += 37)
        EXPECT_EQ(list[(*points.segments)[k]].parsecs, catalogue->stars[catalogue->segments[k]].parsecs);

    // Observers at the Sun, most of a parsec towards a faint nearby star, at Alpha Centauri's
    // distance, and beyond the nearest stars of some patches; skies from bright to dark. A
    // star bright enough from the observer must lie in a run, within its count and its cone of
    // directions from there, or the pass could leave it out.
    const auto fromSun = [&](uint32_t i) {
        return list[i].absoluteMagnitude + 5.0f * std::log10(glm::length(list[i].parsecs)) - 5.0f;
    };
    uint32_t nearest = 0;
    for (uint32_t i = 1; i < stars.layout.nearbyCount; ++i)
        if (fromSun(i) > 5.0f &&
            (!nearest || glm::length(list[i].parsecs) < glm::length(list[nearest].parsecs)))
            nearest = i;
    ASSERT_NE(nearest, 0u);
    ASSERT_LT(glm::length(list[nearest].parsecs), 3.0f);
    const glm::vec3 towardsNearby = 0.9f * glm::normalize(list[nearest].parsecs);
    const glm::vec3 observers[] = {glm::vec3(0.0f), glm::vec3(1e-5f, 0.0f, 0.0f), towardsNearby,
                                   glm::vec3(0.0f, -0.6f, 0.3f), glm::vec3(-0.5f, -1.2f, -0.4f),
                                   glm::vec3(12.0f, 0.0f, 5.0f), glm::vec3(0.0f, 300.0f, 0.0f)};
    for (const glm::vec3& observer : observers)
        for (float faintest : {4.0f, 7.0f, 10.1f, fromSun(nearest) - 0.4f}) {
            SCOPED_TRACE(testing::Message() << "observer " << observer.x << "," << observer.y << ","
                                            << observer.z << " to magnitude " << faintest);
            const std::vector<StarRange> ranges =
                CatalogueStars::rangesShown(stars.layout, observer, faintest);
            std::vector<const StarRange*> runOf(list.size(), nullptr);
            for (const StarRange& r : ranges) {
                ASSERT_LE(std::size_t(r.first) + r.count, list.size());
                for (uint32_t i = r.first; i < r.first + r.count; ++i) runOf[i] = &r;
            }
            std::size_t missed = 0, outsideCone = 0;
            for (std::size_t i = 0; i < list.size(); ++i) {
                const glm::vec3 d = list[i].parsecs - observer;
                if (list[i].absoluteMagnitude + 5.0f * std::log10(glm::length(d)) - 5.0f > faintest)
                    continue;
                const StarRange* r = runOf[i];
                if (!r) {
                    ++missed;
                    continue;
                }
                if (r->sinReach < 1.0f &&
                    std::acos(std::clamp(glm::dot(glm::normalize(d), r->axis), -1.0f, 1.0f)) >
                        std::asin(r->sinReach) + 1e-4f)
                    ++outsideCone;
            }
            EXPECT_EQ(missed, 0u);
            EXPECT_EQ(outsideCone, 0u);
        }
    // The patches are small: from the Sun most cones are under 20 degrees across, so a view
    // meets few of them; in a sky brightened by a planet in view most of the catalogue is
    // left out.
    std::size_t narrow = 0, shownInBrightSky = 0;
    for (const StarRange& r : CatalogueStars::rangesShown(stars.layout, glm::vec3(0.0f), 7.0f)) {
        if (r.sinReach < std::sin(0.17f)) ++narrow;
        shownInBrightSky += r.count;
    }
    EXPECT_GT(narrow, stars.layout.cells.size() * 3 / 4);
    EXPECT_LT(shownInBrightSky, list.size() / 4);
    // The drawn points reach down to where the shader stops drawing.
    EXPECT_NEAR(StarPoints::faintestShown(7.0f, 1.0f), 10.1f, 0.05f);
}

TEST(CatalogueStars, HandOverToTheNearbyStarFieldWithoutASeam) {
    EXPECT_EQ(CatalogueStars::fadeFor(1.5e11), 1.0f);
    EXPECT_EQ(CatalogueStars::fadeFor(50 * Ly), 1.0f);
    EXPECT_EQ(CatalogueStars::fadeFor(250 * Ly), 0.0f);
    // Between 100 and 200 light years the real stars give way as the field comes in.
    for (double ly = 101; ly < 200; ly += 7) {
        const float field = GalaxyManager::layerFactors(ly * Ly, 1.0f).nearbyStars;
        EXPECT_NEAR(CatalogueStars::fadeFor(ly * Ly) + field, 1.0f, 1e-3) << ly << " ly";
    }
}

TEST(CatalogueStars, ColourIndexGivesTheTemperature) {
    // B−V of the Sun (0.65) about 5800 K; Vega (0.0) near 10,000 K; Betelgeuse (1.85) near 3500 K.
    EXPECT_NEAR(CatalogueStars::temperatureFor(0.65f), 5780, 150);
    EXPECT_NEAR(CatalogueStars::temperatureFor(0.0f), 10000, 500);
    EXPECT_NEAR(CatalogueStars::temperatureFor(1.85f), 3500, 300);
    // A dark sky shows stars to magnitude 7; beside the Sun only the brightest.
    EXPECT_FLOAT_EQ(CatalogueStars::limitFor(1.0f), 7.0f);
    EXPECT_LT(CatalogueStars::limitFor(GalaxyManager::illuminationFor(-26.74f)), 4.0f);
}

}  // namespace
