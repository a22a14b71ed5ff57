/*
 * Draws small scenes offscreen and judges the result by pixel brightness, colour or the renderer's
 * own counts. Many tests build objects in the fixture's scene, call draw() and sample the returned
 * image. The occlusion and shadow cases build a new scene for each case and call the renderer
 * directly on the bound target. Expected pixel positions come from the camera's focal length in
 * pixels, so a change of projection or image size moves the samples with it. Thresholds are loose
 * on purpose, except in the star culling test, where two pictures must agree byte for byte.
 */
#include "ImageStats.h"
#include "RenderFixture.h"

#include "platform/render/TextRenderer.h"
#include "platform/scene/LensFlare.h"
#include "platform/scene/Light.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/ModelGeometry.h"
#include "platform/scene/ModelMesh.h"
#include "platform/scene/ParticleEmitter.h"
#include "platform/scene/Polyline.h"
#include "platform/scene/ProminenceEffect.h"
#include "platform/scene/ScreenLine.h"
#include "platform/scene/SpriteRenderer.h"
#include "platform/scene/StarPoints.h"
#include "platform/scene/TextLabel.h"

#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

using ImageStats::luminance;

// Points at the four RGBA bytes of column x, row y, with row 0 at the top. There is no bounds
// check, and the pointer reaches into im's own storage, so the image must be kept in a variable
// while it is used. The cast makes the index arithmetic run in size_t.
const uint8_t* pixel(const RgbaImage& im, int x, int y) {
    return &im.rgba[(std::size_t(y) * im.width + x) * 4];
}

// The tests take the camera to stand at the origin and look along +z: an object at {0, 0, 10}
// lands in the middle of the image, and +x is to the right.
class RendererTest : public RenderFixture {
protected:
    // The radius is applied as the object's scale, so the default mesh counts as a sphere of
    // radius 1. The name matters to callers that later look the object up with scene.find. The
    // returned component belongs to the scene's object and goes when that is destroyed.
    MeshRenderer& sphere(const std::string& name, glm::vec3 at, float radius, glm::vec4 colour,
                         Material::Lighting lighting) {
        GameObject& o = scene.createObject(name);
        o.transform().setPosition(at);
        o.transform().setLocalScale(glm::vec3(radius));
        MeshRenderer& m = o.addComponent<MeshRenderer>();
        m.material.colors = {colour};
        m.material.lighting = lighting;
        return m;
    }
    // Pinhole projection: a length at a depth shrinks in proportion to that depth. A radius of 2
    // at depth 10 covers 0.2 × focalPixels.
    float pixelsPerUnitAt(float depth) const { return camera->focalPixels() / depth; }
};

TEST_F(RendererTest, AStarsLightLeavesTheFarSideOfASphereDark) {
    sphere("Planet", {0, 0, 10}, 2, glm::vec4(1), Material::Lighting::Lit);
    scene.createObject("Light").addComponent<Light>();
    scene.find("Light")->transform().setPosition({1000, 0, 10});  // to the right
    const RgbaImage im = draw();
    // Four fifths of the projected radius keeps both sample areas inside the disc, clear of its
    // blended outline.
    const float r = 2 * pixelsPerUnitAt(10) * 0.8f;
    const float cx = Width / 2.0f, cy = Height / 2.0f;
    // The light is at the sphere's own depth, far to the right, so day and night meet in a
    // vertical line through the centre. Leaving out 0.3 r on each side of it keeps the dim
    // transition out of both means.
    const float lit = ImageStats::meanWhere(
        im, [&](int x, int y) { return x > cx + 0.3f * r && std::hypot(x - cx, y - cy) < r; });
    const float night = ImageStats::meanWhere(
        im, [&](int x, int y) { return x < cx - 0.3f * r && std::hypot(x - cx, y - cy) < r; });
    EXPECT_GT(lit, 60);
    EXPECT_LT(night, 12);
    EXPECT_LT(ImageStats::meanWhere(im, ImageStats::corners(im, 20)), 2);
}

// One depth buffer for a moon's surface and a galaxy: a small near sphere must hide the middle
// of a huge far one at every pair of scales.
TEST_F(RendererTest, NearBodiesHideFarOnesAcrossThirtyOrdersOfMagnitude) {
    struct Case {
        float nearDepth, farDepth;
    };
    const Case cases[] = {{1e-3f, 1e20f}, {1.0f, 1e6f}, {1e10f, 1e25f}};
    for (const Case& c : cases) {
        // Same apparent sizes every time: the near one covers 20 % of the far one's radius.
        const float farRadius = c.farDepth * 0.15f;
        const float nearRadius = c.nearDepth * 0.03f;
        // The names are reused for each case, so the last pair has to go before the next is made.
        // In the first round neither exists and find gives null.
        if (GameObject* o = scene.find("Near")) scene.destroyImmediate(*o);
        if (GameObject* o = scene.find("Far")) scene.destroyImmediate(*o);
        sphere("Far", {0, 0, c.farDepth}, farRadius, {0, 0, 1, 1}, Material::Lighting::Unlit);
        sphere("Near", {0, 0, c.nearDepth}, nearRadius, {1, 0, 0, 1}, Material::Lighting::Unlit);
        const RgbaImage im = draw();
        const uint8_t* centre = pixel(im, Width / 2, Height / 2);
        EXPECT_GT(centre[0], 200) << "near " << c.nearDepth << " far " << c.farDepth;
        EXPECT_LT(centre[2], 40) << "near " << c.nearDepth << " far " << c.farDepth;
        // In units of the focal length the near sphere reaches out to 0.03 and the far one to
        // 0.15. A sample at 0.08 therefore lies on the far sphere, outside the near one.
        const int ring = Width / 2 + int(0.08f * camera->focalPixels());
        const uint8_t* around = pixel(im, ring, Height / 2);
        EXPECT_GT(around[2], 200) << "near " << c.nearDepth << " far " << c.farDepth;
    }
}

TEST_F(RendererTest, PolylinesArePixelWideAndTakeTheirSegmentColours) {
    GameObject& o = scene.createObject("Line");
    Polyline& line = o.addComponent<Polyline>();
    line.setPoints({{-5, 0, 10}, {0, 0, 10}, {5, 0, 10}});
    line.setColor({0, 1, 0, 1});
    // Segment i joins points i and i + 1, so segment 1 is the right half, from x = 0 to x = 5.
    // Segment 0 keeps the green of the whole line.
    line.setSegmentColor(1, {1, 0, 0, 1});
    line.widthPixels = 4;
    const RgbaImage im = draw();
    const int y = Height / 2;
    const uint8_t* left = pixel(im, Width / 2 - 40, y);
    const uint8_t* right = pixel(im, Width / 2 + 40, y);
    EXPECT_GT(left[1], 200);
    EXPECT_LT(left[0], 50);
    EXPECT_GT(right[0], 200);
    EXPECT_LT(right[1], 50);
    // Counts the green rows in one column to measure the thickness. A width of 4 may come out as 3
    // to 6 rows, depending on how the edge falls across pixels.
    int covered = 0;
    for (int row = 0; row < Height; ++row)
        if (pixel(im, Width / 2 - 40, row)[1] > 100) ++covered;
    EXPECT_GE(covered, 3);
    EXPECT_LE(covered, 6);

    line.active = false;
    const RgbaImage hidden = draw();
    EXPECT_LT(pixel(hidden, Width / 2 - 40, y)[1], 10);
}

// The GPU copy of a line belongs to that line: a new line made after an old one is destroyed
// (the allocator often hands it the old one's address) shows its own points, not the old ones.
TEST_F(RendererTest, ANewLineNeverShowsTheBufferOfADestroyedOne) {
    // Every line gets the same name, so the find in the loop reaches the one line that is alive at
    // that moment.
    auto makeLine = [&](glm::vec3 a, glm::vec3 b) {
        Polyline& line = scene.createObject("Line").addComponent<Polyline>();
        line.setPoints({a, b});
        line.setColor({1, 1, 1, 1});
        line.widthPixels = 4;
    };
    makeLine({-5, 0, 10}, {5, 0, 10});  // across the middle
    // Both the horizontal and the vertical line cross the centre pixel, so it can't tell them
    // apart. Sixty pixels out along each axis only one of them passes.
    const int off = 60;
    EXPECT_GT(luminance(draw(), Width / 2 - off, Height / 2), 150);
    for (int round = 0; round < 4; ++round) {
        scene.destroyImmediate(*scene.find("Line"));
        // Rounds 0 and 2 are vertical, 1 and 3 horizontal. As the first line was horizontal, each
        // new line differs from the one just destroyed, and a stale buffer would light the wrong
        // sample.
        const bool vertical = round % 2 == 0;
        if (vertical)
            makeLine({0, -5, 10}, {0, 5, 10});
        else
            makeLine({-5, 0, 10}, {5, 0, 10});
        const RgbaImage im = draw();
        EXPECT_EQ(luminance(im, Width / 2, Height / 2 - off) > 150, vertical) << round;
        EXPECT_EQ(luminance(im, Width / 2 - off, Height / 2) > 150, !vertical) << round;
    }
}

TEST_F(RendererTest, LinePointsAreInTheirTransformsSpace) {
    GameObject& parent = scene.createObject("Parent");
    parent.transform().setPosition({0, 0, 10});
    parent.transform().setLocalScale(glm::vec3(1e-9f));  // points in metres, scene at 1e-9
    GameObject& o = scene.createObject("Line");
    Polyline& line = o.addComponent<Polyline>();
    line.relativeTo = &parent.transform();
    line.setPoints({{-2e9f, 1e9f, 0}, {2e9f, 1e9f, 0}});  // one scene unit above the centre
    line.setColor({1, 1, 1, 1});
    const RgbaImage im = draw();
    // One unit at depth 10 is 0.1 × focalPixels. It is subtracted because rows count downwards
    // while y points up.
    const int row = Height / 2 - int(std::round(0.1f * camera->focalPixels()));
    EXPECT_GT(luminance(im, Width / 2, row), 150);
    // Guards against a line drawn through the parent's origin, with the height of its points lost.
    EXPECT_LT(luminance(im, Width / 2, Height / 2), 10);
}

TEST_F(RendererTest, ALineGoesWithTheSpaceItIsDrawnIn) {
    // The line's own object stays active; only the space its points live in is switched off,
    // as the universe is behind the menu and the showcase screens.
    GameObject& universe = scene.createObject("Universe");
    GameObject& body = universe.createChild("Body");
    body.transform().setPosition({0, 0, 10});
    GameObject& o = scene.createObject("Line");
    Polyline& line = o.addComponent<Polyline>();
    line.relativeTo = &body.transform();
    line.setPoints({{-5, 0, 0}, {5, 0, 0}});
    line.setColor({1, 1, 1, 1});
    // The second case is the one a check of the body's own flag would miss: the body is still
    // switched on, but its parent is off.
    const struct {
        bool universeActive, bodyActive, drawn;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const auto& c : cases) {
        // Both flags are set in every round, so no case inherits the state of the one before.
        universe.setActive(c.universeActive);
        body.setActive(c.bodyActive);
        const RgbaImage im = draw();
        EXPECT_EQ(luminance(im, Width / 2, Height / 2) > 150, c.drawn)
            << "universe " << c.universeActive << ", body " << c.bodyActive;
    }
}

TEST_F(RendererTest, InactiveObjectsAreNotDrawn) {
    MeshRenderer& m = sphere("Moon", {0, 0, 10}, 2, glm::vec4(1), Material::Lighting::Unlit);
    EXPECT_GT(luminance(draw(), Width / 2, Height / 2), 200);
    m.gameObject().setActive(false);
    EXPECT_LT(luminance(draw(), Width / 2, Height / 2), 5);
    // The object is switched back on first, so that only the component's own enabled flag can be
    // what hides the sphere now.
    m.gameObject().setActive(true);
    m.enabled = false;
    EXPECT_LT(luminance(draw(), Width / 2, Height / 2), 5);
}

TEST_F(RendererTest, SpritesFaceTheCameraAtTheirWorldSize) {
    GameObject& o = scene.createObject("Flare");
    o.transform().setPosition({0, 0, 10});
    o.transform().setLocalScale(glm::vec3(2.0f));
    SpriteRenderer& s = o.addComponent<SpriteRenderer>();
    s.shape = SpriteRenderer::Shape::Disc;
    const RgbaImage im = draw();
    const float half = 1.0f * camera->focalPixels() / 10;  // side 1 × scale 2 → half-side 1
    EXPECT_GT(luminance(im, Width / 2, Height / 2), 200);
    // Samples at 0.8 and 1.2 of the expected half-side bracket the edge, so a disc drawn a fifth
    // too small or too large fails.
    EXPECT_GT(luminance(im, Width / 2 + int(half * 0.8f), Height / 2), 200);
    EXPECT_LT(luminance(im, Width / 2 + int(half * 1.2f), Height / 2), 10);
}

TEST_F(RendererTest, LabelsHangBelowTheirPointAndSkipWhenBehind) {
    if (!TextRenderer::findFont(nullptr, "unispace_rg")) GTEST_SKIP() << "no font";
    GameObject& o = scene.createObject("Label");
    o.transform().setPosition({0, 0, 10});
    TextLabel& label = o.addComponent<TextLabel>();
    label.text = "Saturn";
    label.fontSize = 30;
    label.characterSize = 0.1f;
    o.transform().setLocalScale(glm::vec3(0.5f));  // 1.5 units tall at 10: about 30 pixels
    const RgbaImage im = draw();
    // Looks in a strip 100 pixels wide, starting a little under the anchor point. Only a share of
    // the pixels is asked for, since letters leave most of their box empty.
    const float below = ImageStats::brightFraction(im, 100, [&](int x, int y) {
        return std::abs(x - Width / 2) < 50 && y > Height / 2 + 2 && y < Height / 2 + 40;
    });
    const float above = ImageStats::brightFraction(
        im, 100, [&](int x, int y) { return std::abs(x - Width / 2) < 50 && y < Height / 2 - 2; });
    EXPECT_GT(below, 0.05f);
    EXPECT_EQ(above, 0.0f);
    EXPECT_EQ(renderer.stats().labels, 1);

    // Behind the camera the projected point could still land inside the image, so the label has to
    // be dropped before drawing. The picture is ignored here; the count of the latest frame is
    // what is tested.
    o.transform().setPosition({0, 0, -10});
    draw();
    EXPECT_EQ(renderer.stats().labels, 0);
}

TEST_F(RendererTest, ScreenLinesUsePixelsFromTheBottomLeft) {
    ScreenLine& l = scene.createObject("Slider").addComponent<ScreenLine>();
    l.points = {{10, 20}, {200, 20}};
    l.widthPixels = 3;
    const RgbaImage im = draw();
    // A height of 20 from the bottom is row Height - 1 - 20 from the top. The next check looks at
    // row 20 itself, which would be bright if the axis were flipped.
    EXPECT_GT(luminance(im, 100, Height - 1 - 20), 200);
    EXPECT_LT(luminance(im, 100, 20), 5);
}

}  // namespace

namespace {

TEST_F(RendererTest, AStarsGlowIsHiddenOnlyWhenABodyCoversItsCentre) {
    struct Case {
        glm::vec3 planetAt;
        bool glowShown;
    };
    // The star is at z = 100, so a planet at 50 is in front of it and one at 200 is behind.
    const Case cases[] = {
        {{0, 0, 50}, false},  // right in front of the star
        {{30, 0, 50}, true},  // off to the side
        {{0, 0, 200}, true},  // behind the star
    };
    for (const Case& c : cases) {
        Scene fresh;
        GameObject& cam = fresh.createObject("Main Camera");
        Camera& view = cam.addComponent<Camera>();
        GameObject& star = fresh.createObject("Sun");
        star.transform().setPosition({0, 0, 100});
        star.addComponent<LensFlare>();
        // The star's own surface encloses the centre of the glow and must not count as a body
        // covering it, or the two cases that expect a glow would fail.
        GameObject& surface = star.createChild("Surface");
        surface.transform().setLocalScale(glm::vec3(5));
        surface.addComponent<MeshRenderer>().material.lighting = Material::Lighting::Emissive;
        // A planet of the star: a child of it, as in the universe's hierarchy.
        GameObject& planet = star.createChild("Planet");
        planet.transform().setPosition(c.planetAt);
        planet.transform().setLocalScale(glm::vec3(2));
        planet.addComponent<MeshRenderer>();
        // These scenes bypass draw(), so the target has to be bound by hand before the renderer is
        // called.
        target.bind();
        renderer.render(fresh, view, Width, Height, 0);
        // The glow is the only sprite in the scene, so the sprite count tells directly whether it
        // was drawn.
        EXPECT_EQ(renderer.stats().sprites, c.glowShown ? 1 : 0)
            << "planet at z " << c.planetAt.z << ", x " << c.planetAt.x;
    }
}

}  // namespace

namespace {

TEST_F(RendererTest, ABodysNameIsNotWrittenOverANearerPlanetThatHidesIt) {
    if (!TextRenderer::findFont(nullptr, "unispace_rg")) GTEST_SKIP() << "no font";
    struct Case {
        glm::vec3 planetAt;
        bool labelShown;
    };
    const Case cases[] = {
        {{0, 0, 20}, false},  // a planet between the camera and the labelled body
        {{30, 0, 20}, true},  // a planet off to the side
        {{0, 0, 80}, true},   // a planet beyond the body
    };
    for (const Case& c : cases) {
        Scene fresh;
        GameObject& cam = fresh.createObject("Main Camera");
        Camera& view = cam.addComponent<Camera>();
        GameObject& body = fresh.createObject("Jupiter");
        body.transform().setPosition({0, 0, 50});
        // The body's own sphere sits where its label is anchored. It must not hide the label, or
        // the cases with the planet aside or beyond would count none.
        body.createChild("Surface").addComponent<MeshRenderer>();
        GameObject& label = body.createChild("Label");
        TextLabel& text = label.addComponent<TextLabel>();
        text.text = "Jupiter";
        text.minPixels = 0;
        GameObject& planet = fresh.createObject("Mars");
        planet.transform().setPosition(c.planetAt);
        planet.transform().setLocalScale(glm::vec3(4));
        planet.addComponent<MeshRenderer>();
        target.bind();
        renderer.render(fresh, view, Width, Height, 0);
        EXPECT_EQ(renderer.stats().labels, c.labelShown ? 1 : 0)
            << "planet at z " << c.planetAt.z << ", x " << c.planetAt.x;
    }
}

}  // namespace

namespace {

// A star as the simulator builds one: an emissive unit sphere scaled to the radius, carrying
// its prominence loops and its flare particles.
class StarLookTest : public RendererTest {
protected:
    static constexpr float Radius = 2.0f;
    static constexpr float Depth = 8.0f;
    GameObject& star(bool withGas) {
        GameObject& o = scene.createObject("Sun");
        o.transform().setPosition({0, 0, Depth});
        o.transform().setLocalScale(glm::vec3(Radius));
        MeshRenderer& m = o.addComponent<MeshRenderer>();
        m.material.colors = {glm::vec4(1.0f, 0.95f, 0.88f, 1.0f)};
        m.material.lighting = Material::Lighting::Emissive;
        if (withGas) {
            auto& loops = o.addComponent<ProminenceEffect>();
            loops.count = 64;  // some always stand on the limb
            loops.color = glm::vec4(1.0f, 0.95f, 0.88f, 0.8f);
            loops.brightness = 2.0f;
            auto& flares = o.addComponent<ParticleEmitter>();
            flares.color = glm::vec4(1.0f, 0.95f, 0.88f, 1.0f);
            flares.play();
        }
        return o;
    }
    // Draws the star for 90 frames and keeps the last one. The star is then destroyed so that a
    // second call, with or without gas, starts without it.
    RgbaImage look(bool withGas) {
        GameObject& o = star(withGas);
        RgbaImage im;
        for (int i = 0; i < 90; ++i) im = draw();  // a second and a half of flares
        scene.destroyImmediate(o);
        return im;
    }
    // The sphere's outline, a little wider than its radius at its centre's depth.
    float discPixels() const {
        // The outline is where sight lines touch the sphere, at a slope of R / sqrt(D² - R²). For
        // radius 2 at depth 8 that is 2 / 7.746 = 0.258 focal lengths, against 0.25 for the plain
        // ratio.
        return camera->focalPixels() * Radius / std::sqrt(Depth * Depth - Radius * Radius);
    }
    // Makes a test for pixels whose distance from the image centre, in disc radii, is at least
    // from and less than to. A value of 1 is the limb, so neighbouring rings share no pixel.
    std::function<bool(int, int)> ring(float from, float to) const {
        const float r = discPixels();
        return [=](int x, int y) {
            const float d = std::hypot(x - Width * 0.5f, y - Height * 0.5f) / r;
            return d >= from && d < to;
        };
    }
};

TEST_F(StarLookTest, TheStarsGasShowsOnlyBesideItsLimbFaintAndRed) {
    const RgbaImage bare = look(false);
    const RgbaImage gas = look(true);
    // Stops the test if there is no disc, as two black pictures would pass the comparison over the
    // disc below.
    ASSERT_GT(ImageStats::meanWhere(bare, ring(0.0f, 0.5f)), 200) << "the disc is drawn";
    // Over the disc: nothing of the loops or the particles (no chalk-white scribbles or dots).
    float worst = 0;
    // Takes the largest single difference, not the mean, so one stray dot is enough to fail. The
    // ring ends at 0.97 to leave out the outline.
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            if (ring(0.0f, 0.97f)(x, y))
                worst = std::max(worst, std::abs(luminance(gas, x, y) - luminance(bare, x, y)));
    EXPECT_LT(worst, 8.0f);
    // Beside the limb: some glow, never white, and red rather than the star's own white.
    const auto beside = ring(1.03f, 1.5f);
    // Sums what the gas adds over the bare star, so light found in both pictures cancels out. Only
    // the brightest value is absolute, because it limits what is finally seen.
    float added = 0, brightest = 0, red = 0, green = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            if (!beside(x, y)) continue;
            const uint8_t* g = pixel(gas, x, y);
            const uint8_t* b = pixel(bare, x, y);
            added += luminance(gas, x, y) - luminance(bare, x, y);
            brightest = std::max(brightest, luminance(gas, x, y));
            red += float(g[0]) - float(b[0]);
            green += float(g[1]) - float(b[1]);
        }
    EXPECT_GT(added, 50.0f) << "the loops at the limb are drawn";
    EXPECT_LT(brightest, 160.0f);
    EXPECT_GT(red, 2.0f * green);
}

TEST_F(StarLookTest, TheDiscDarkensAndReddensTowardsItsLimb) {
    const RgbaImage im = look(false);
    // Mean of one colour channel, 0 for red to 2 for blue, over the chosen pixels. An empty
    // selection gives 0 instead of a division by zero.
    const auto mean = [&im](const std::function<bool(int, int)>& where, int channel) {
        double sum = 0;
        long n = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                if (where(x, y)) {
                    sum += pixel(im, x, y)[channel];
                    ++n;
                }
        return n ? float(sum / n) : 0.0f;
    };
    const auto centre = ring(0.0f, 0.3f), edge = ring(0.9f, 0.97f);
    EXPECT_LT(ImageStats::meanWhere(im, edge), 0.75f * ImageStats::meanWhere(im, centre));
    // Blue loses more than red towards the edge, as the Sun's light does.
    const float blueLoss = mean(edge, 2) / std::max(mean(centre, 2), 1.0f);
    // Both figures are the share of light left at the edge, so the smaller one marks the stronger
    // darkening. Blue at 0.4 against red at 0.6 passes; 0.55 against 0.6 does not. The floor of 1
    // avoids dividing by zero.
    const float redLoss = mean(edge, 0) / std::max(mean(centre, 0), 1.0f);
    EXPECT_LT(blueLoss, redLoss - 0.1f);
}

}  // namespace

namespace {

// The real stars' pass leaves out the runs whose cone of directions lies outside the view; the
// picture must be the one every star drawn gives, whichever way the camera looks.
TEST_F(RendererTest, RealStarsOutsideTheViewAreLeftOutWithoutChangingThePicture) {
    // 60,000 stars evenly over the sky at 100 pc, bright enough to show, grouped by the face of
    // a cube about the observer and a 4 × 4 grid on it, as the system groups its patches.
    constexpr int Count = 60000, Grid = 4;
    std::vector<std::vector<StarVertex>> cells(6 * Grid * Grid);
    for (int i = 0; i < Count; ++i) {
        // Equal steps in z cut the sphere into bands of equal area, which gives an even density of
        // stars. The half step keeps the first and last star off the poles.
        const float z = 1.0f - 2.0f * (i + 0.5f) / Count;
        const float phi = 2.39996323f * i;
        const glm::vec3 u(std::sqrt(1 - z * z) * std::cos(phi), std::sqrt(1 - z * z) * std::sin(phi), z);
        const glm::vec3 a = glm::abs(u);
        // The largest component picks the cube face, with ties going to the earlier axis. It can't
        // be zero for a unit vector, so the divisions below are sound and give s and t from -1 to
        // 1.
        const int axis = a.x >= a.y && a.x >= a.z ? 0 : (a.y >= a.z ? 1 : 2);
        const float s = u[(axis + 1) % 3] / a[axis], t = u[(axis + 2) % 3] / a[axis];
        const int face = axis * 2 + (u[axis] > 0 ? 0 : 1);
        // Maps -1..1 to a grid column: s = 0.2 gives 1.2 × 0.5 × 4 = 2.4, so column 2. At s = 1
        // the result would be 4, one past the end, hence the clamp.
        const int cu = std::clamp(int((s + 1) * 0.5f * Grid), 0, Grid - 1);
        const int cv = std::clamp(int((t + 1) * 0.5f * Grid), 0, Grid - 1);
        StarVertex v;
        v.parsecs = 100.0f * u;
        v.absoluteMagnitude = -3.0f + 0.001f * float(i % 1000);  // about 2 from here
        cells[(face * Grid + cv) * Grid + cu].push_back(v);
    }
    auto list = std::make_shared<std::vector<StarVertex>>();
    std::vector<StarRange> ranges;
    for (const auto& cell : cells) {
        StarRange r;
        // Taken before the cell is appended, so it is the index of the cell's first star. The
        // ranges then follow each other without gaps and cover the whole list.
        r.first = uint32_t(list->size());
        r.count = uint32_t(cell.size());
        glm::vec3 sum(0.0f);
        for (const StarVertex& v : cell) sum += glm::normalize(v.parsecs);
        // The cone's axis is the mean direction of the cell's stars. This needs at least one star,
        // as a zero sum has no direction; 60,000 stars over 96 cells make about 625 each.
        r.axis = glm::normalize(sum);
        float widest = 0;
        // Finds the star farthest from the axis. Rounding can push the dot product of two unit
        // vectors just above 1, where acos gives NaN, so it is capped.
        for (const StarVertex& v : cell)
            widest = std::max(widest, std::acos(std::min(1.0f, glm::dot(r.axis, glm::normalize(v.parsecs)))));
        // The small extra angle keeps stars on the cone's rim inside it despite rounding. The sine
        // grows with the angle only up to 90 degrees, and these cells are far narrower.
        r.sinReach = std::sin(widest + 1e-3f);
        list->insert(list->end(), cell.begin(), cell.end());
        ranges.push_back(r);
    }
    StarPoints& points = scene.createObject("Real stars").addComponent<StarPoints>();
    points.stars = list;
    // At 100 pc a star looks 5 magnitudes fainter than its absolute magnitude, so these run from 2
    // to just under 3. All pass the limit, and the full count can be expected below.
    points.magnitudeLimit = 7.0f;
    const glm::vec3 looks[] = {{0, 0, 1}, {1, 0, 0}, {0.3f, 0.9f, 0.1f}, {-0.6f, -0.2f, -0.7f}, {0, -1, 0.01f}};
    // At rest, and with the sky squashed along a slanting flight as near the speed of light.
    const glm::vec3 along = glm::normalize(glm::vec3(0.4f, 0.2f, 0.9f));
    // Shrinks the part of a vector along the flight to 0.3 and leaves the rest alone. A star 45
    // degrees from the flight line moves to about 73 degrees, so a cell's cone changes shape as
    // well as direction.
    const glm::mat3 squash = glm::mat3(1.0f) - 0.7f * glm::outerProduct(along, along);
    const glm::mat3 turns[] = {glm::mat3(1.0f), squash};
    // k / 5 picks the sky and k % 5 the view: k = 7 is the squashed sky seen along the third look.
    for (int k = 0; k < 2 * 5; ++k) {
        const glm::mat3& turn = turns[k / 5];
        const glm::vec3& look = looks[k % 5];
        SCOPED_TRACE(testing::Message() << "looking at " << look.x << "," << look.y << "," << look.z
                                        << (turn == squash ? ", squashed" : ""));
        points.skyTurn = turn;
        // The up vector must not run parallel to the view. Only the last look, straight down,
        // passes 0.9 and takes x as up.
        cameraObject->transform().lookAt(look, std::abs(look.y) > 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
        // With no ranges given, every star is drawn, which makes the reference picture.
        points.ranges.clear();
        const RgbaImage every = draw();
        EXPECT_EQ(renderer.stats().stars, Count);
        points.ranges = ranges;
        const RgbaImage culled = draw();
        // Without this, a pass that skipped nothing would also give an identical picture.
        EXPECT_LT(renderer.stats().stars, Count / 3);
        // Makes sure that stars are visible, since two black pictures would match as well.
        EXPECT_GT(ImageStats::brightFraction(every, 40, [](int, int) { return true; }), 0.0005f);
        std::size_t differing = 0;
        for (std::size_t k = 0; k < every.rgba.size(); ++k)
            if (every.rgba[k] != culled.rgba[k]) ++differing;
        EXPECT_EQ(differing, 0u);
    }
}

}  // namespace

namespace {

// A model behind a lit body from its star is in that body's shadow: a rocket on its pad on
// the night side is no brighter than the ground it stands on. The same body on the far side
// leaves it lit.
TEST_F(RendererTest, AModelInABodysShadowGetsOnlyTheFillLight) {
    struct Case {
        const char* where;
        glm::vec3 planetAt;
        bool shaded;
    };
    const glm::vec3 model(0, 0, 20);
    // The light comes from the right and from the camera's side, so it falls at 45 degrees on the
    // model's face that the camera sees. Thirty units along it is about (21, 0, -1), just behind
    // the camera, so the shading planet doesn't cover the model in the picture.
    const glm::vec3 towardsLight = glm::normalize(glm::vec3(1, 0, -1));
    const Case cases[] = {
        {"between the model and the star", model + 30.0f * towardsLight, true},
        {"on the far side of the model", model - 30.0f * towardsLight, false},
    };
    // Each case fills in one of the two, and they are compared after the loop. The -1 stands for
    // not measured, and the check on lit fails if it is still there.
    float lit = -1, shaded = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Scene fresh;
        GameObject& cam = fresh.createObject("Main Camera");
        Camera& view = cam.addComponent<Camera>();
        GameObject& sun = fresh.createObject("Star Light");
        sun.transform().setPosition(model + 5000.0f * towardsLight);
        sun.addComponent<Light>();
        GameObject& planet = fresh.createObject("Planet");
        planet.transform().setPosition(c.planetAt);
        planet.transform().setLocalScale(glm::vec3(5));
        planet.addComponent<MeshRenderer>();
        GameObject& craft = fresh.createObject("Craft");
        craft.transform().setPosition(model);
        auto box = std::make_shared<ModelGeometry>();
        ModelGeometry::Placement white;
        white.color = glm::vec4(1, 1, 1, 0);
        box->addBox(white, glm::vec3(6));
        craft.addComponent<ModelMesh>().geometry = box;
        // Does by hand what draw() does for the fixture's scene: bind the target, render, then
        // read the pixels back. The lambda is called on the spot so that the image can be const.
        const RgbaImage im = [&] {
            target.bind();
            renderer.render(fresh, view, Width, Height, 0);
            RgbaImage image;
            image.width = Width;
            image.height = Height;
            image.rgba = target.readPixels();
            return image;
        }();
        const float mean = ImageStats::meanWhere(im, ImageStats::centreDisc(im, 10));
        (c.shaded ? shaded : lit) = mean;
    }
    EXPECT_GT(lit, 60) << "the lit face";
    // Measured against the lit case, not a fixed level: with a lit mean of 100, the shaded one
    // must stay under 30.
    EXPECT_LT(shaded, 0.3f * lit) << "in the shadow only the fill light is left";
}

}  // namespace
