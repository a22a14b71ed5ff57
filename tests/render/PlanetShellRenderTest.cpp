#include "ImageStats.h"
#include "RenderFixture.h"

#include "platform/scene/AtmosphereEffect.h"
#include "platform/scene/CloudSphere.h"
#include "platform/scene/Light.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/RingEffect.h"
#include "platform/scene/RingShadow.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {

using ImageStats::luminance;

// A planet built like the simulator's surfaces: a unit sphere scaled by the radius with its
// atmosphere and rings as children, in the surface's own units.
class PlanetShellRenderTest : public RenderFixture {
protected:
    GameObject& planet(glm::vec3 at, float radius, glm::vec4 colour,
                       Material::Lighting lighting = Material::Lighting::Lit) {
        GameObject& o = scene.createObject("Surface");
        o.transform().setPosition(at);
        o.transform().setLocalScale(glm::vec3(radius));
        MeshRenderer& m = o.addComponent<MeshRenderer>();
        m.material.colors = {colour};
        m.material.lighting = lighting;
        return o;
    }
    AtmosphereEffect& atmosphere(GameObject& surface, float height) {
        auto& a = surface.createChild("Atmosphere").addComponent<AtmosphereEffect>();
        a.height = height;
        a.color = glm::vec4(0.5f, 0.7f, 1.0f, 1.0f);
        return a;
    }
    // The planet's rings, in its equatorial plane (the surface's x-z plane), in body radii.
    RingEffect& rings(GameObject& surface, glm::vec4 colour) {
        GameObject& o = surface.createChild("Rings");
        auto& r = o.addComponent<RingEffect>();
        r.innerRadius = 1.2f;
        r.outerRadius = 2.3f;
        r.color = colour;
        return r;
    }
    // The camera `distance` from the origin, `elevation` degrees over the x-z plane on the +x
    // side, looking at the origin.
    void viewFrom(float distance, float elevation) {
        const float e = glm::radians(elevation);
        cameraObject->transform().setPosition(distance * glm::vec3(std::cos(e), std::sin(e), 0.0f));
        cameraObject->transform().lookAt(glm::vec3(0.0f));
    }
    // Mean colour of a small square around where a world point lands in the image.
    glm::vec3 colourAt(const RgbaImage& im, glm::vec3 world) const {
        camera->screenPixels = glm::vec2(im.width, im.height);
        const glm::vec3 p = camera->worldToScreenPoint(world);
        const int cx = int(p.x), cy = im.height - 1 - int(p.y);
        glm::vec3 sum(0.0f);
        int n = 0;
        for (int y = cy - 2; y <= cy + 2; ++y)
            for (int x = cx - 2; x <= cx + 2; ++x) {
                if (x < 0 || y < 0 || x >= im.width || y >= im.height) continue;
                const uint8_t* q = &im.rgba[(std::size_t(y) * im.width + x) * 4];
                sum += glm::vec3(q[0], q[1], q[2]);
                ++n;
            }
        return n ? sum / float(n) : glm::vec3(-1.0f);
    }
    // True when a world point lands inside the disc of a unit sphere at the origin.
    bool overThePlanet(glm::vec3 world) const {
        const glm::vec3 eye = cameraObject->transform().position();
        const glm::vec3 d = glm::normalize(world - eye);
        const float t = glm::dot(-eye, d);
        return glm::length(eye + t * d) < 0.95f;
    }
    // The bodies and lights of the previous case go; the camera stays.
    void clearBodies() {
        for (const char* name : {"Surface", "Light"})
            while (GameObject* o = scene.find(name)) scene.destroyImmediate(*o);
    }
    void light(glm::vec3 at) {
        scene.createObject("Light").addComponent<Light>();
        scene.find("Light")->transform().setPosition(at);
    }
    // Outline radius in pixels of a sphere of that radius, centred on the view, that far away.
    float outline(float radius, float distance) const {
        return camera->focalPixels() * std::tan(std::asin(radius / distance));
    }
    // Mean brightness of a thin annulus around the image centre, optionally one quadrant
    // (0 right, 1 bottom, 2 left, 3 top; -1 all round).
    static float annulus(const RgbaImage& im, float from, float to, int quadrant = -1) {
        const float cx = im.width * 0.5f, cy = im.height * 0.5f;
        return ImageStats::meanWhere(im, [=](int x, int y) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            const float d = std::hypot(dx, dy);
            if (d < from || d > to) return false;
            if (quadrant < 0) return true;
            const int q = std::abs(dx) > std::abs(dy) ? (dx > 0 ? 0 : 2) : (dy > 0 ? 1 : 3);
            return q == quadrant;
        });
    }
};

// The haze is thickest along the lines of sight that graze the body and thins out to nothing
// at the shell's edge: one soft limb, the same all round, never a second bright rim a shell's
// height out.
TEST_F(PlanetShellRenderTest, AnAtmosphereGlowsBrightestAtTheLimbAndFadesOutwardsAllRound) {
    struct Case {
        float height;    // shell height, body radii
        float distance;  // camera distance, body radii
    };
    const Case cases[] = {{0.1f, 2.5f}, {0.2f, 2.5f}, {0.15f, 4.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("height " + std::to_string(c.height) + " seen from " +
                     std::to_string(c.distance) + " radii");
        clearBodies();
        const float radius = 1.0f;
        GameObject& surface = planet({0, 0, c.distance}, radius, glm::vec4(0.05f, 0.05f, 0.05f, 1));
        atmosphere(surface, c.height);
        light({0, 0, -1000});  // behind the camera: the whole disc is day
        const RgbaImage im = draw();
        const float limb = outline(radius, c.distance);
        const float edge = outline(radius * (1 + c.height), c.distance);
        const float band = edge - limb;
        ASSERT_GT(band, 5.0f);
        const float inner = annulus(im, limb + 0.1f * band, limb + 0.35f * band);
        const float outer = annulus(im, limb + 0.7f * band, limb + 0.9f * band);
        EXPECT_GT(inner, 40);
        EXPECT_GT(inner, outer * 1.6f);
        // Nothing beyond the shell.
        EXPECT_LT(annulus(im, edge + 2, edge + 8), 3);
        // Concentric with the body: the same glow on every side.
        for (int q = 0; q < 4; ++q) {
            const float side = annulus(im, limb + 0.1f * band, limb + 0.35f * band, q);
            EXPECT_NEAR(side, inner, inner * 0.15f) << "quadrant " << q;
        }
    }
}

// Seen from a little above the ring plane, the near side of the rings crosses in front of the
// planet's lower part and, the line of sight slanting through the layer, hides most of it;
// the far side stays behind the planet.
TEST_F(PlanetShellRenderTest, TheNearSideOfTheRingsHidesThePlanetAndTheFarSideIsBehindIt) {
    const float elevations[] = {6.0f, 10.0f, 14.0f};
    for (float elevation : elevations) {
        SCOPED_TRACE("camera " + std::to_string(elevation) + " degrees over the rings");
        clearBodies();
        const glm::vec4 blue(0.0f, 0.0f, 1.0f, 1.0f);
        GameObject& surface = planet({0, 0, 0}, 1.0f, blue, Material::Lighting::Emissive);
        RingEffect& ring = rings(surface, glm::vec4(1.0f, 1.0f, 0.0f, 0.6f));
        viewFrom(2.5f, elevation);
        light(cameraObject->transform().position() * 1000.0f);
        const glm::vec3 nearSide(1.5f, 0.0f, 0.0f), farSide(-1.5f, 0.0f, 0.0f);
        ASSERT_TRUE(overThePlanet(nearSide));
        ASSERT_TRUE(overThePlanet(farSide));
        const RgbaImage withRings = draw();
        ring.active = false;
        const RgbaImage without = draw();

        const glm::vec3 planetNear = colourAt(without, nearSide);
        const glm::vec3 ringNear = colourAt(withRings, nearSide);
        ASSERT_GT(planetNear.b, 150);
        EXPECT_LT(ringNear.b, planetNear.b * 0.15f);
        EXPECT_GT(ringNear.r, 60);  // the ring's own colour, not merely a shadow
        const glm::vec3 planetFar = colourAt(without, farSide);
        const glm::vec3 ringFar = colourAt(withRings, farSide);
        EXPECT_NEAR(ringFar.b, planetFar.b, planetFar.b * 0.05f);
        EXPECT_LT(ringFar.r, 10);
    }
}

// Looking down on the rings with the light low over them from +x: the planet's shadow lies
// across the rings on the side away from the light, and the face the light reaches is the
// brighter one.
TEST_F(PlanetShellRenderTest, TheRingsTakeThePlanetsShadowAwayFromTheLightAndShineOnTheLitFace) {
    struct Case {
        float lightElevation;  // degrees over the ring plane, on the camera's side when > 0
        bool litFace;
    };
    const Case cases[] = {{20.0f, true}, {-20.0f, false}};
    float litBrightness = 0, unlitBrightness = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("light " + std::to_string(c.lightElevation) + " degrees");
        clearBodies();
        GameObject& surface = planet({0, 0, 0}, 1.0f, glm::vec4(0.3f, 0.3f, 0.3f, 1.0f));
        rings(surface, glm::vec4(1.0f, 1.0f, 1.0f, 0.8f));
        viewFrom(6.0f, 80.0f);
        const float e = glm::radians(c.lightElevation);
        light(1000.0f * glm::vec3(std::cos(e), std::sin(e), 0.0f));
        const RgbaImage im = draw();
        auto brightness = [](glm::vec3 rgb) { return (rgb.r + rgb.g + rgb.b) / 3.0f; };
        const float away = brightness(colourAt(im, {-1.75f, 0.0f, 0.0f}));
        const float beside = brightness(colourAt(im, {0.0f, 0.0f, 1.75f}));
        const float towards = brightness(colourAt(im, {1.75f, 0.0f, 0.0f}));
        EXPECT_LT(away, beside * 0.5f);
        EXPECT_GT(towards, 10);
        (c.litFace ? litBrightness : unlitBrightness) = beside;
    }
    EXPECT_GT(litBrightness, unlitBrightness * 1.8f);
}

// Seen from straight above, the rings are a round band from their inner radius to their outer
// one: the same brightness all round at each radius (at the corners of the polygon they are
// drawn on and between them), nothing in the gap above the planet or beyond the rim.
TEST_F(PlanetShellRenderTest, TheRingsAreARoundBandBetweenTheirRadiiSeenFromAbove) {
    GameObject& surface = planet({0, 0, 0}, 1.0f, glm::vec4(0.3f, 0.3f, 0.3f, 1.0f));
    rings(surface, glm::vec4(1.0f, 1.0f, 1.0f, 0.8f));
    cameraObject->transform().setPosition({0.0f, 5.5f, 0.0f});
    cameraObject->transform().lookAt(glm::vec3(0.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    light({0.0f, 5000.0f, 0.0f});  // over the camera: the planet's shadow is hidden below it
    const RgbaImage im = draw();
    auto brightness = [](glm::vec3 rgb) { return (rgb.r + rgb.g + rgb.b) / 3.0f; };
    struct Band {
        float radius;  // body radii
        bool ring;     // within the rings (1.2 to 2.3)
    };
    const Band bands[] = {{1.1f, false}, {1.3f, true}, {1.8f, true}, {2.2f, true}, {2.45f, false}};
    for (const Band& b : bands) {
        SCOPED_TRACE("radius " + std::to_string(b.radius));
        float lowest = 1e9f, highest = -1e9f;
        for (int k = 0; k < 48; ++k) {
            const float a = glm::two_pi<float>() * float(k) / 48.0f;
            const float v = brightness(colourAt(im, b.radius * glm::vec3(std::cos(a), 0.0f, std::sin(a))));
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        // The bands are about a pixel wide here, so a sample's square takes a little more of
        // one or another: within a tenth, where a gap would be dark.
        if (b.ring) {
            EXPECT_GT(lowest, 40);
            EXPECT_GT(lowest, highest * 0.9f);
        } else {
            EXPECT_LT(highest, 3);
        }
    }
}

// A cloud layer within a pixel of its surface is laid over the surface in the surface's own
// pass: the picture must be the one its separate shell gives, wherever the layer has turned
// to about the body's axis and however the body itself is turned.
TEST_F(PlanetShellRenderTest, CloudsDrawnWithTheirSurfaceLookLikeTheirOwnShell) {
    struct Case {
        const char* what;
        float cloudTurn;  // degrees about the body's axis, relative to the surface
        glm::vec3 bodyTurn;  // Euler degrees of the surface
    };
    const Case cases[] = {
        {"the layer as the surface", 0.0f, {0, 0, 0}},
        {"the layer turned ahead", 75.0f, {0, 0, 0}},
        {"the layer turned back on a tilted body", -130.0f, {23.0f, 40.0f, 0}},
    };
    viewFrom(2.6f, 20.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearBodies();
        GameObject& surface = planet({0, 0, 0}, 1.0f, glm::vec4(0.2f, 0.35f, 0.6f, 1));
        surface.transform().setLocalRotation(glm::quat(glm::radians(c.bodyTurn)));
        GameObject& layer = surface.createChild("Clouds");
        layer.transform().setLocalRotation(glm::angleAxis(glm::radians(c.cloudTurn), glm::vec3(0, 1, 0)));
        auto& clouds = layer.addComponent<CloudSphere>();
        clouds.radius = 1.0025f;
        clouds.seed = 7u;
        clouds.color = glm::vec4(1.0f, 1.0f, 1.0f, 0.9f);
        light({600, 900, 1000});  // the terminator crosses the disc
        renderer.setCloudMerging(false);
        draw();  // bakes the cover
        const RgbaImage shell = draw();
        const int shells = renderer.stats().effects;
        renderer.setCloudMerging(true);
        const RgbaImage merged = draw();
        EXPECT_EQ(renderer.stats().effects, shells - 1) << "the layer should not be a shell";
        layer.setActive(false);
        const RgbaImage bare = draw();
        layer.setActive(true);
        // Over the planet's disc only (the view's centre).
        const int r = int(outline(1.0f, glm::length(cameraObject->transform().position()))) + 2;
        double difference = 0, clouded = 0;
        int n = 0;
        for (int y = Height / 2 - r; y <= Height / 2 + r; ++y)
            for (int x = Width / 2 - r; x <= Width / 2 + r; ++x)
                for (int k = 0; k < 3; ++k) {
                    const std::size_t i = (std::size_t(y) * Width + x) * 4 + k;
                    difference += std::abs(int(shell.rgba[i]) - int(merged.rgba[i]));
                    clouded += std::abs(int(shell.rgba[i]) - int(bare.rgba[i]));
                    ++n;
                }
        // The clouds change the picture a great deal; where they are drawn changes it by a
        // limb's worth of pixels at most.
        EXPECT_GT(clouded / n, 8.0);
        EXPECT_LT(difference / n, clouded / n / 10);
    }
    renderer.setCloudMerging(true);
}

// The glow over a large planet's disc is drawn in the surface's pass and the shell by its far
// side round the limb: the picture is the one the whole shell gives, whichever side the light
// is on, with a cloud layer laid over the ground, and from within the shell's mesh, where the
// shell is drawn whole.
TEST_F(PlanetShellRenderTest, AnAtmosphereDrawnWithItsSurfaceLooksLikeItsOwnShell) {
    struct Case {
        const char* what;
        float height;      // shell height, body radii
        float distance;    // camera distance, body radii
        glm::vec3 light;   // where the light stands
        bool clouds;       // a cloud layer laid over the ground
    };
    const Case cases[] = {
        {"a thin shell, the terminator across the disc", 0.03f, 2.6f, {600, 900, 1000}, false},
        {"a thick shell lit from behind the camera", 0.15f, 4.0f, {1000, 0, 0}, false},
        {"lit from behind the planet", 0.1f, 3.0f, {-1000, 100, 0}, false},
        {"with clouds laid over the ground", 0.05f, 2.6f, {600, 900, 1000}, true},
        {"from within the shell's mesh", 0.4f, 1.42f, {600, 900, 1000}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearBodies();
        viewFrom(c.distance, 20.0f);
        GameObject& surface = planet({0, 0, 0}, 1.0f, glm::vec4(0.2f, 0.35f, 0.6f, 1));
        AtmosphereEffect& haze = atmosphere(surface, c.height);
        if (c.clouds) {
            auto& clouds = surface.createChild("Clouds").addComponent<CloudSphere>();
            clouds.radius = 1.0025f;
            clouds.seed = 7u;
            clouds.color = glm::vec4(1.0f, 1.0f, 1.0f, 0.9f);
        }
        light(c.light);
        renderer.setHazeMerging(false);
        draw();  // bakes the cover
        const RgbaImage shell = draw();
        renderer.setHazeMerging(true);
        const RgbaImage merged = draw();
        haze.active = false;
        const RgbaImage bare = draw();
        haze.active = true;
        int differing = 0, largest = 0;
        double glow = 0;
        for (std::size_t i = 0; i < shell.rgba.size(); ++i) {
            if (i % 4 == 3) continue;
            const int d = std::abs(int(shell.rgba[i]) - int(merged.rgba[i]));
            largest = std::max(largest, d);
            if (d > 1) ++differing;
            glow += std::abs(int(shell.rgba[i]) - int(bare.rgba[i]));
        }
        // The glow shows, and where it is drawn changes no pixel by more than the rounding of
        // one blend instead of two.
        EXPECT_GT(glow / double(Width * Height), 1.0);
        EXPECT_EQ(differing, 0) << "largest difference " << largest;
    }
    renderer.setHazeMerging(true);
}

}  // namespace
