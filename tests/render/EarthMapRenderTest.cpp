// Earth's map drawn the right way round and turned by the sidereal time: a test map whose
// hemispheres and Greenwich band have their own colours, seen from the Sun at the June
// solstice's noon in Greenwich, when the Sun stands over latitude +23.4°, longitude 0.
// A map drawn upside down puts the southern colour under the Sun; one turned by the wrong
// angle puts the Sun over another band.

#include "ImageStats.h"

#include "Globals.h"
#include "app/runners/SimulatorView.h"
#include "platform/render/ImageFile.h"
#include "platform/render/SurfaceMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

namespace {

constexpr int Width = 480;
constexpr int Height = 270;

// 360 × 180 pixels, one per degree, north at the top and longitude −180° at the left edge:
// red north of the equator, blue south of it, and a green band 40° wide on Greenwich.
RgbaImage testMap() {
    RgbaImage m;
    m.width = 360;
    m.height = 180;
    m.rgba.resize(std::size_t(m.width) * m.height * 4);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            const double longitude = x + 0.5 - 180.0;
            const bool north = y < m.height / 2;
            const bool greenwich = std::abs(longitude) < 20.0;
            unsigned char* p = &m.rgba[(std::size_t(y) * m.width + x) * 4];
            p[0] = north ? 230 : 20;
            p[1] = greenwich ? 230 : 20;
            p[2] = north ? 20 : 230;
            p[3] = 255;
        }
    return m;
}

struct Colour {
    float r = 0, g = 0, b = 0;
};

Colour meanColour(const RgbaImage& im, int cx, int cy, int half) {
    Colour c;
    int n = 0;
    for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x) {
            const unsigned char* p = &im.rgba[(std::size_t(y) * im.width + x) * 4];
            c.r += p[0];
            c.g += p[1];
            c.b += p[2];
            ++n;
        }
    c.r /= n;
    c.g /= n;
    c.b /= n;
    return c;
}

TEST(SurfaceMap, SouthRowFirstAndGreenwichInTheFirstColumn) {
    RgbaImage m = testMap();
    const RgbaImage s = SurfaceMap::forSphere(m);
    auto at = [&s](int x, int y) { return &s.rgba[(std::size_t(y) * s.width + x) * 4]; };
    EXPECT_EQ(at(0, 0)[2], 230);     // first row: the south (blue)
    EXPECT_EQ(at(0, 179)[0], 230);   // last row: the north (red)
    EXPECT_EQ(at(0, 0)[1], 230);     // first column: longitude 0 (green)
    EXPECT_EQ(at(90, 0)[1], 20);     // a quarter turn east: longitude 90°
    EXPECT_EQ(at(359, 0)[1], 230);   // just west of Greenwich
    EXPECT_EQ(at(180, 0)[1], 20);    // the date line
}

TEST(EarthMapRender, TheSunStandsOverGreenwichInTheNorthAtTheJuneSolsticeNoon) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("astrolabe-earth-map-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::string why;
    // The loader reads the image by its content, whatever the file is called.
    ASSERT_TRUE(ImageFile::writePng(folder / "earth.jpg", testMap(), &why)) << why;

    Globals::resetForTests();
    SimulatorView::Options o;
    o.width = Width;
    o.height = Height;
    o.target = "Earth";
    o.distanceRadii = 3.0;
    o.date = *DateTime::parseIso8601("2026-06-21T12:00:00Z");
    // The camera on the line from Earth to the Sun, which stands at right ascension 90° and
    // declination +23.44° at the solstice.
    o.azimuth = glm::radians(90.0f);
    o.altitude = glm::radians(23.44f);
    o.earthMapFolder = folder;
    SimulatorView::Failure failure;
    auto view = SimulatorView::open(o, &failure, &why);
    if (!view) {
        std::filesystem::remove_all(folder);
        if (failure == SimulatorView::Failure::NoGraphics) GTEST_SKIP() << why;
        FAIL() << why;
    }
    for (int i = 0; i < 3; ++i) view->frame();
    RgbaImage im = view->capture();
    std::filesystem::remove_all(folder);
    if (const char* dir = std::getenv("ASTROLABE_SCREENSHOT_DIR")) {
        for (std::size_t i = 3; i < im.rgba.size(); i += 4) im.rgba[i] = 255;
        EXPECT_TRUE(ImageFile::writePng(std::string(dir) + "/earth-test-map.png", im, &why)) << why;
    }
    Globals::resetForTests();

    const float focal = Height * 0.5f / std::tan(glm::radians(30.0f));
    const int r = int(focal * std::tan(std::asin(1.0 / 3.0)));
    const int cx = Width / 2, cy = Height / 2;
    // Under the Sun: the northern colour and the Greenwich band.
    const Colour centre = meanColour(im, cx, cy, 3);
    EXPECT_GT(centre.r, 2.0f * centre.b) << "the southern hemisphere faces the Sun";
    EXPECT_GT(centre.g, 0.5f * centre.r) << "Greenwich is not under the Sun";
    // North is up on the screen: the top of the disc is northern, the bottom (30° south of
    // the equator) southern.
    const Colour top = meanColour(im, cx, cy - int(0.75f * r), 2);
    const Colour bottom = meanColour(im, cx, cy + int(0.85f * r), 2);
    EXPECT_GT(top.r, 2.0f * top.b);
    EXPECT_GT(bottom.b, 2.0f * bottom.r);
    // East of the disc's centre (right on the screen, seen from the sunward side with north
    // up) lies longitude 60° east, outside the band.
    const Colour east = meanColour(im, cx + int(0.8f * r), cy - int(0.2f * r), 2);
    EXPECT_LT(east.g, 0.5f * east.r);
}

}  // namespace
