#include "ImageStats.h"
#include "RenderFixture.h"

#include "platform/scene/AtmosphereEffect.h"
#include "platform/scene/Light.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/RingEffect.h"
#include "platform/scene/RingShadow.h"

#include <glm/trigonometric.hpp>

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

}  // namespace
