#include "ImageStats.h"
#include "RenderFixture.h"

#include "platform/render/SurfaceBaker.h"
#include "platform/gl/GlApi.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Starfield.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

class RendererDetailTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // The renderer sets this on each frame; sizes are worked out before the first.
        if (camera) camera->screenPixels = glm::vec2(Width, Height);
    }
    MeshRenderer& sphere(const std::string& name, glm::vec3 at, float radius, glm::vec4 colour) {
        GameObject& o = scene.createObject(name);
        o.transform().setPosition(at);
        o.transform().setLocalScale(glm::vec3(radius));
        MeshRenderer& m = o.addComponent<MeshRenderer>();
        m.material.colors = {colour};
        m.material.lighting = Material::Lighting::Unlit;
        return m;
    }
    // World radius at depth 10 that shows as `pixels` of outline radius.
    float radiusFor(float pixels) const {
        const float k = pixels / camera->focalPixels();
        return 10.0f * k / std::sqrt(1.0f + k * k);
    }
    static int litPixels(const RgbaImage& im) {
        int n = 0;
        for (int y = 0; y < im.height; ++y)
            for (int x = 0; x < im.width; ++x) n += ImageStats::luminance(im, x, y) > 127;
        return n;
    }
};

// Coarser meshes for smaller spheres must not change how much of the screen a body covers.
TEST_F(RendererDetailTest, SpheresCoverTheirDiscAtEveryLevelOfDetail) {
    for (float pixels : {4.0f, 20.0f, 80.0f, 115.0f}) {
        if (GameObject* o = scene.find("Ball")) scene.destroyImmediate(*o);
        sphere("Ball", {0, 0, 10}, radiusFor(pixels), glm::vec4(1));
        const float disc = 3.14159265f * pixels * pixels;
        EXPECT_NEAR(litPixels(draw()), disc, disc * 0.08f + 6.0f) << pixels << " px";
        EXPECT_EQ(renderer.stats().meshes, 1);
    }
}

TEST_F(RendererDetailTest, SpheresOffScreenOrUnderHalfAPixelAreSkippedButEdgesAreKept) {
    const float halfWidth = 10.0f * Width / 2.0f / camera->focalPixels();  // at depth 10
    struct Case {
        const char* what;
        glm::vec3 at;
        float pixels;
        int drawn;
    };
    const Case cases[] = {
        {"across the left edge", {-halfWidth, 0, 10}, 30, 1},
        {"beyond the left edge", {-halfWidth - radiusFor(40) * 1.6f, 0, 10}, 40, 0},
        {"behind the camera", {0, 0, -10}, 30, 0},
        {"a third of a pixel", {0, 0, 10}, 0.3f, 0},
        {"a pixel", {0, 0, 10}, 1.0f, 1},
    };
    for (const Case& c : cases) {
        if (GameObject* o = scene.find("Ball")) scene.destroyImmediate(*o);
        sphere("Ball", c.at, radiusFor(c.pixels), glm::vec4(1));
        const RgbaImage im = draw();
        EXPECT_EQ(renderer.stats().meshes, c.drawn) << c.what;
        if (c.drawn && c.pixels > 10) {
            EXPECT_GT(ImageStats::luminance(im, 1, Height / 2), 200) << c.what;
        }
    }
}

// Looks over a frame's bake budget are drawn with per-fragment noise and baked a frame later;
// the baked copy must look like the noise it replaces, on a sphere and on a disc (whose texels
// lie over its own plane instead of the sphere's longitude and latitude).
TEST_F(RendererDetailTest, ABakedLookLooksLikeItsProceduralOriginal) {
    struct Case {
        const char* what;
        MeshRenderer::MeshKind mesh;
        Material::SurfaceKind kind;
    };
    const Case cases[] = {
        {"a rocky sphere", MeshRenderer::MeshKind::Sphere, Material::SurfaceKind::Rocky},
        {"a galaxy's disc face on", MeshRenderer::MeshKind::Disc, Material::SurfaceKind::Disc},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 16; ++i)
            if (GameObject* o = scene.find("Ball" + std::to_string(i))) scene.destroyImmediate(*o);
        // Small spheres along the top of the screen, before the last, take the frame's whole
        // bake budget (off-screen ones would not: they are never baked).
        const int count = SurfaceBaker::BakesPerFrame + 1;
        for (int i = 0; i < count; ++i) {
            const bool last = i == count - 1;
            const glm::vec3 at = last ? glm::vec3(0, 0, 10) : glm::vec3((i - 2.5f) * 2.0f, 4.5f, 10);
            MeshRenderer& m =
                sphere("Ball" + std::to_string(i), at, last ? 2.5f : 0.6f, glm::vec4(0.8f));
            m.material.kind = Material::SurfaceKind::Rocky;
            m.material.colors = {{0.9f, 0.5f, 0.2f, 1}, {0.2f, 0.4f, 0.9f, 1}, {0.1f, 0.8f, 0.2f, 1}};
            m.material.seed = 11u + unsigned(i) + (c.mesh == MeshRenderer::MeshKind::Disc ? 50u : 0u);
            if (last) {
                m.mesh = c.mesh;
                m.material.kind = c.kind;
                // The disc's face turned to the camera.
                if (c.mesh == MeshRenderer::MeshKind::Disc)
                    m.gameObject().transform().setLocalRotation(
                        glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
            }
        }
        // The last one sits in the middle of the screen. Compared by blocks of 6 × 6 pixels:
        // the texture is filtered where the noise drawn per pixel aliases its finest octave,
        // while a look mapped wrongly moves the pattern itself.
        const RgbaImage procedural = draw();
        const RgbaImage baked = draw();
        const int cx = Width / 2, cy = Height / 2;
        const int r = int(2.5f / 10.0f * camera->focalPixels() * 0.7f);
        constexpr int Block = 6;
        auto blockMean = [&](const RgbaImage& im, int x0, int y0, int k) {
            double sum = 0;
            for (int y = y0; y < y0 + Block; ++y)
                for (int x = x0; x < x0 + Block; ++x)
                    sum += im.rgba[(std::size_t(y) * Width + x) * 4 + k];
            return sum / (Block * Block);
        };
        double difference = 0, structure = 0;
        int n = 0;
        for (int y = cy - r; y + Block <= cy + r; y += Block)
            for (int x = cx - r; x + 2 * Block <= cx + r; x += Block) {
                const int dx = x + Block / 2 - cx, dy = y + Block / 2 - cy;
                if (dx * dx + dy * dy > (r - Block) * (r - Block)) continue;
                for (int k = 0; k < 3; ++k) {
                    const double a = blockMean(procedural, x, y, k);
                    difference += std::abs(a - blockMean(baked, x, y, k));
                    // Against the next block: how much the pattern itself varies.
                    structure += std::abs(a - blockMean(procedural, x + Block, y, k));
                }
                ++n;
            }
        ASSERT_GT(n, 20) << c.what;
        EXPECT_GT(structure / n, 3.0) << c.what << ": the look should not be flat";
        EXPECT_LT(difference / n, structure / n / 4) << c.what;
    }
}

// The baking program is let go after a spell of frames without a bake and built again for the
// next: a look baked then is the same texel for texel as one baked by a baker that never let
// its program go.
TEST_F(RendererDetailTest, TheBakingProgramLetGoWhileIdleBakesTheSameLooksAgain) {
    auto look = [](uint32_t seed) {
        Material m;
        m.kind = Material::SurfaceKind::Rocky;
        m.seed = seed;
        m.colors = {{0.9f, 0.5f, 0.2f, 1}, {0.2f, 0.4f, 0.9f, 1}, {0.1f, 0.8f, 0.2f, 1}};
        return m;
    };
    auto texels = [](unsigned texture) {
        std::vector<uint8_t> rgba(std::size_t(SurfaceBaker::SphereWidth) *
                                  SurfaceBaker::SphereHeight * 4);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    };
    std::string error;
    SurfaceBaker idle, busy;
    ASSERT_TRUE(idle.init(ShaderProgram::Dialect::Desktop330, &error)) << error;
    ASSERT_TRUE(busy.init(ShaderProgram::Dialect::Desktop330, &error)) << error;
    idle.beginFrame();
    ASSERT_NE(idle.surface(look(3)), 0u);
    for (int i = 0; i < SurfaceBaker::IdleFramesBeforeRelease; ++i) idle.beginFrame();
    EXPECT_TRUE(idle.holdsProgram()) << "let go too soon";
    idle.beginFrame();
    EXPECT_FALSE(idle.holdsProgram());
    // A look baked before is still there without the program.
    EXPECT_NE(idle.surface(look(3)), 0u);
    EXPECT_FALSE(idle.holdsProgram());

    const unsigned again = idle.surface(look(4));
    ASSERT_NE(again, 0u);
    EXPECT_TRUE(idle.holdsProgram());
    busy.beginFrame();
    const unsigned reference = busy.surface(look(4));
    ASSERT_NE(reference, 0u);
    EXPECT_TRUE(texels(again) == texels(reference));
}

// The float target takes reversed depth, a fixed-point one the logarithmic fallback; both must
// keep a near body in front of a far one across many orders of magnitude.
TEST_F(RendererDetailTest, BothDepthSchemesOrderBodiesAcrossTwentyThreeOrdersOfMagnitude) {
    sphere("Far", {0, 0, 1e20f}, 1.5e19f, {0, 0, 1, 1});
    sphere("Near", {0, 0, 1e-3f}, 3e-5f, {1, 0, 0, 1});
    for (Framebuffer::Depth depth : {Framebuffer::Depth::Float32, Framebuffer::Depth::Fixed24}) {
        Framebuffer fb;
        std::string error;
        ASSERT_TRUE(fb.create(Width, Height, &error, depth)) << error;
        fb.bind();
        renderer.render(scene, *camera, Width, Height, 1.0f / 60);
        const std::vector<uint8_t> px = fb.readPixels();
        const uint8_t* centre = &px[(std::size_t(Height / 2) * Width + Width / 2) * 4];
        EXPECT_GT(centre[0], 200) << int(depth);
        EXPECT_LT(centre[2], 40) << int(depth);
    }
}

// A map painted on first use is painted once, only for a body that is drawn, and looks like
// the same map painted ahead.
TEST_F(RendererDetailTest, AMapPaintedOnFirstUseIsPaintedOnceAndOnlyWhenDrawn) {
    auto halves = [](PaintedMap& into) {
        into.width = 64;
        into.height = 32;
        into.rgba.assign(std::size_t(64) * 32 * 4, 255);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) into.rgba[(std::size_t(y) * 64 + x) * 4 + 1] = 0;
    };
    int painted = 0;
    auto lazy = std::make_shared<PaintedMap>();
    lazy->name = "lazy";
    lazy->paint = [&](PaintedMap& into) {
        ++painted;
        halves(into);
    };
    auto ahead = std::make_shared<PaintedMap>();
    ahead->name = "ahead";
    halves(*ahead);
    MeshRenderer& off = sphere("Off", {0, 0, -10}, 2.0f, glm::vec4(1));
    off.material.map = lazy;
    draw();
    EXPECT_EQ(painted, 0) << "a body behind the camera needs no map";
    MeshRenderer& seen = sphere("Seen", {0, 0, 10}, 2.0f, glm::vec4(1));
    seen.material.map = lazy;
    const RgbaImage first = draw();
    draw();
    EXPECT_EQ(painted, 1);
    seen.material.map = ahead;
    const RgbaImage reference = draw();
    EXPECT_EQ(first.rgba, reference.rgba);
    EXPECT_GT(ImageStats::meanWhere(first, [](int, int) { return true; }), 5);
}

}  // namespace

// A galaxy seen from outside hides the stars of its field beyond its disc; those are left out
// before they are drawn, which must leave the picture as the depth test made it: every star
// in front of the disc, past its rim, or close enough to its slanting plane that a corner of
// the point shows, is still drawn. The disc is dark, so the stars over it show.
TEST_F(RendererDetailTest, StarsLeftOutBehindAGalaxysDiscLeaveThePictureAsItWas) {
    struct Case {
        const char* what;
        glm::vec3 centre;
        float tiltDegrees;  // about the camera's right-hand axis
    };
    const Case cases[] = {
        {"looked down on", {0, -15, 40}, 0},
        {"looked up at", {0, 15, 40}, 0},
        {"almost edge on", {0, -2, 40}, 0},
        {"turned towards the camera", {3, 2, 60}, 70},
    };
    Framebuffer floatDepth;
    std::string error;
    ASSERT_TRUE(floatDepth.create(Width, Height, &error, Framebuffer::Depth::Float32)) << error;
    const auto picture = [&](bool leftOut) {
        renderer.setOccludedPointsLeftOut(leftOut);
        floatDepth.bind();
        renderer.render(scene, *camera, Width, Height, 1.0f / 60);
        RgbaImage image;
        image.width = Width;
        image.height = Height;
        image.rgba = floatDepth.readPixels();
        return image;
    };
    const auto differing = [](const RgbaImage& a, const RgbaImage& b) {
        int n = 0;
        for (std::size_t i = 0; i < a.rgba.size(); ++i)
            if (i % 4 != 3 && std::abs(int(a.rgba[i]) - int(b.rgba[i])) > 1) ++n;
        return n;
    };
    for (const Case& c : cases) {
        for (const char* name : {"Disc", "Field"})
            if (GameObject* o = scene.find(name)) scene.destroyImmediate(*o);
        const glm::quat tilt = glm::angleAxis(glm::radians(c.tiltDegrees), glm::vec3(1, 0, 0));
        GameObject& plane = scene.createObject("Disc");
        plane.transform().setPosition(c.centre);
        plane.transform().setLocalRotation(tilt);
        plane.transform().setLocalScale(glm::vec3(30.0f));
        MeshRenderer& disc = plane.addComponent<MeshRenderer>();
        disc.mesh = MeshRenderer::MeshKind::Disc;
        disc.material.kind = Material::SurfaceKind::Disc;
        disc.material.lighting = Material::Lighting::Unlit;
        disc.material.colors = {glm::vec4(0.06f, 0.05f, 0.04f, 1), glm::vec4(0.03f, 0.03f, 0.06f, 1)};
        GameObject& stars = scene.createObject("Field");
        stars.transform().setPosition(c.centre);
        stars.transform().setLocalRotation(tilt);
        Starfield& field = stars.addComponent<Starfield>();
        field.kind = Starfield::Kind::Nebula;
        field.starCount = 6000;
        field.seed = 7u;
        field.extent = glm::vec3(30.0f, 4.0f, 30.0f);
        field.largestStarRadius = 0.4f;
        field.smallestStarRadius = 0.05f;
        // The disc's look is baked on its first frame and drawn from the bake after.
        picture(true);
        const RgbaImage leftOut = picture(true);
        const RgbaImage allSent = picture(false);
        EXPECT_EQ(differing(leftOut, allSent), 0) << c.what;
        // The case means something: the disc hides stars, and stars show.
        plane.setActive(false);
        const RgbaImage noDisc = picture(true);
        plane.setActive(true);
        EXPECT_GT(differing(noDisc, allSent), 200) << c.what;
        EXPECT_GT(ImageStats::brightFraction(allSent, 60, [](int, int) { return true; }), 0.002f)
            << c.what;
    }
    renderer.setOccludedPointsLeftOut(true);
}
