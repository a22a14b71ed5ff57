// The web build draws with the GLSL ES 3.00 variants of every shader. Desktop Mesa compiles
// "#version 300 es" sources too (ARB_ES3_compatibility), so a desktop run proves that each
// variant builds and that it draws the same lit sphere as the desktop one.
#include "ImageStats.h"
#include "RenderFixture.h"

#include "platform/scene/Light.h"
#include "platform/scene/MeshRenderer.h"

#include <cmath>
#include <string>

namespace {

class WebShaderVariants : public RenderFixture {
protected:
    void litSphereScene(float radius) {
        GameObject& o = scene.createObject("Planet");
        o.transform().setPosition({0, 0, 10});
        o.transform().setLocalScale(glm::vec3(radius));
        MeshRenderer& m = o.addComponent<MeshRenderer>();
        m.material.colors = {glm::vec4(1)};
        m.material.lighting = Material::Lighting::Lit;
        scene.createObject("Light").addComponent<Light>();
        scene.find("Light")->transform().setPosition({1000, 0, 10});
    }
    RgbaImage drawWith(Renderer& r) {
        target.bind();
        r.render(scene, *camera, Width, Height, 1.0f / 60);
        RgbaImage image;
        image.width = Width;
        image.height = Height;
        image.rgba = target.readPixels();
        return image;
    }
};

TEST_F(WebShaderVariants, EveryEs300ShaderBuildsAndDrawsLikeTheDesktopOne) {
    Renderer es;
    std::string error;
    ASSERT_TRUE(es.init(nullptr, &error, ShaderProgram::Dialect::Es300)) << error;
    // A sphere drawn with its own mesh, and one large enough on screen to be drawn as the
    // true sphere through a coarse mesh.
    for (const float radius : {2.0f, 3.0f}) {
        SCOPED_TRACE("radius " + std::to_string(radius));
        while (GameObject* o = scene.find("Planet")) scene.destroyImmediate(*o);
        while (GameObject* o = scene.find("Light")) scene.destroyImmediate(*o);
        litSphereScene(radius);
        const RgbaImage desktop = drawWith(renderer);
        const RgbaImage web = drawWith(es);
        const float r = radius * camera->focalPixels() / 10 * 0.8f;
        const float cx = Width / 2.0f, cy = Height / 2.0f;
        auto litSide = [&](int x, int y) {
            return x > cx + 0.3f * r && std::hypot(x - cx, y - cy) < r;
        };
        auto darkSide = [&](int x, int y) {
            return x < cx - 0.3f * r && std::hypot(x - cx, y - cy) < r;
        };
        EXPECT_GT(ImageStats::meanWhere(web, litSide), 60);
        EXPECT_LT(ImageStats::meanWhere(web, darkSide), 12);
        EXPECT_NEAR(ImageStats::meanWhere(web, litSide), ImageStats::meanWhere(desktop, litSide),
                    8);
    }
}

}  // namespace
