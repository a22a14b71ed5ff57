// The real stars in fast flight, drawn by the star pass: squashed along the flight with the
// rest of the sky (a layer of the universe in the same direction stays on its star), and each
// star shifted blue ahead and red behind.

#include "ImageStats.h"
#include "RenderFixture.h"

#include "CatalogueStars.h"
#include "Globals.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/StarPoints.h"

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include <cmath>
#include <vector>

namespace {

constexpr float Pi = 3.14159265f;
constexpr float UniverseScale = 0.01f;  // scene units per metre of the stars' frame below

glm::vec3 offAxis(float degrees, float azimuthDegrees) {
    const float a = degrees * Pi / 180, b = azimuthDegrees * Pi / 180;
    return {std::sin(a) * std::cos(b), std::sin(a) * std::sin(b), std::cos(a)};
}

class RelativisticSkyRenderTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        Globals::resetForTests();
        // As the scene is built: the universe inside the space that fast flight squashes.
        space = &scene.createObject("RelativisticSpace");
        universe = &space->createChild("Universe");
        universe->transform().setLocalScale(glm::vec3(UniverseScale));
        starsObject = &universe->createChild("Catalogue Stars");
        stars = &starsObject->addComponent<StarPoints>();
        stars->dopplerTable = CatalogueStars::dopplerTable();
        stars->magnitudeLimit = 6.5f;
    }
    void TearDown() override { Globals::resetForTests(); }

    /// Stars of 6000 K at these directions, 10 pc away, bright (magnitude −3).
    void starsAt(const std::vector<glm::vec3>& directions) {
        auto list = std::make_shared<std::vector<StarVertex>>();
        for (const glm::vec3& d : directions) {
            StarVertex v;
            v.parsecs = d * 10.0f;
            v.absoluteMagnitude = -3;
            v.temperature = 6000;
            v.color = glm::vec3(1.0f);
            list->push_back(v);
        }
        stars->stars = std::move(list);
    }

    /// Flight at beta along a direction, as the application manager turns space for it, then
    /// the stars' frame follows.
    void fly(const glm::vec3& direction, float beta) {
        const float gamma = 1 / std::sqrt(1 - beta * beta);
        Globals::lorentzFactor = gamma;
        Globals::lengthContraction = 1 - 1 / gamma;
        Globals::spaceshipDirection = glm::normalize(direction);
        Globals::spaceshipSpeed = beta * 299792448.0f;
        space->transform().setLocalRotation(
            glm::rotation(glm::vec3(0, 1, 0), Globals::spaceshipDirection));
        space->transform().setLocalScale(glm::vec3(1, 1 - Globals::lengthContraction, 1));
        universe->transform().setRotation(glm::quat(1, 0, 0, 0));
        follow();
    }
    void follow() { CatalogueStars::followFlight(*stars, starsObject->transform(), UniverseScale); }

    /// Where the light is on the screen, its centroid in pixels from the centre.
    static glm::vec2 centroid(const RgbaImage& im) {
        double sx = 0, sy = 0, sw = 0;
        for (int y = 0; y < im.height; ++y)
            for (int x = 0; x < im.width; ++x) {
                const float w = ImageStats::luminance(im, x, y);
                if (w < 8) continue;
                sx += w * (x - im.width / 2.0);
                sy += w * (y - im.height / 2.0);
                sw += w;
            }
        return sw > 0 ? glm::vec2(float(sx / sw), float(sy / sw)) : glm::vec2(1e9f);
    }
    /// Summed blue over summed red of every lit pixel.
    static float blueOverRed(const RgbaImage& im) {
        double red = 0, blue = 0;
        for (std::size_t i = 0; i < im.rgba.size(); i += 4) {
            red += im.rgba[i];
            blue += im.rgba[i + 2];
        }
        return red > 0 ? float(blue / red) : 0.0f;
    }
    float pixelsAt(float degreesOffAxis) const {
        return camera->focalPixels() * std::tan(degreesOffAxis * Pi / 180);
    }

    GameObject* space = nullptr;
    GameObject* universe = nullptr;
    GameObject* starsObject = nullptr;
    StarPoints* stars = nullptr;
};

// A star 12° off the flight at 0.9 c: space shortened to 44 % along the flight puts it at
// atan(tan 12° / 0.436) = 26°; a small body of the universe in the same direction lands there
// too, so the real stars and the sky layers keep together.
TEST_F(RelativisticSkyRenderTest, AStarOffTheFlightMovesOutWithTheSkyLayersAroundIt) {
    const glm::vec3 towards = offAxis(12, 0);
    starsAt({towards});
    follow();
    const glm::vec2 atRest = centroid(draw());
    EXPECT_NEAR(atRest.x, pixelsAt(12), 1.5f);

    fly({0, 0, 1}, 0.9f);
    const glm::vec2 inFlight = centroid(draw());
    const float expected = std::atan(std::tan(12 * Pi / 180) / (1 - Globals::lengthContraction));
    EXPECT_NEAR(inFlight.x, pixelsAt(expected * 180 / Pi), 2.0f);
    EXPECT_NEAR(inFlight.y, 0, 1.5f);

    // The layer: an unlit ball far out along the star's direction, in the universe's frame.
    stars->brightness = 0;
    GameObject& layer = universe->createChild("Sky layer");
    layer.transform().setLocalPosition(towards * 2000.0f);
    layer.transform().setLocalScale(glm::vec3(20.0f));
    MeshRenderer& ball = layer.addComponent<MeshRenderer>();
    ball.material.colors = {glm::vec4(1)};
    ball.material.lighting = Material::Lighting::Unlit;
    const glm::vec2 layerAt = centroid(draw());
    EXPECT_NEAR(layerAt.x, inFlight.x, 2.0f);
    EXPECT_NEAR(layerAt.y, inFlight.y, 2.0f);
}

// At 0.9 c the Doppler factor is 4.4 straight ahead and 0.23 straight behind: a 6000 K star
// peaks in the blue ahead and in the red behind; at rest it is near white. Both lose light to
// the eye (2 and 5 magnitudes) yet stay in view.
TEST_F(RelativisticSkyRenderTest, StarsAheadTurnBlueAndStarsBehindRed) {
    std::vector<glm::vec3> ring, back;
    for (int k = 0; k < 8; ++k) {
        ring.push_back(offAxis(4, 45.0f * k));
        back.push_back(-offAxis(4, 45.0f * k));
    }
    // The camera looks along +z: first with the flight, then against it.
    std::vector<glm::vec3> both = ring;
    both.insert(both.end(), back.begin(), back.end());
    starsAt(both);
    follow();
    const RgbaImage rest = draw();
    const float restRatio = blueOverRed(rest);
    EXPECT_NEAR(restRatio, 1.0f, 0.1f);

    fly({0, 0, 1}, 0.9f);
    const RgbaImage ahead = draw();
    fly({0, 0, -1}, 0.9f);
    const RgbaImage behind = draw();
    EXPECT_GT(blueOverRed(ahead), 1.3f);
    EXPECT_LT(blueOverRed(behind), 0.5f);
    EXPECT_GT(ImageStats::brightFraction(ahead, 20, [](int, int) { return true; }), 0.0005f);
    EXPECT_GT(ImageStats::brightFraction(behind, 20, [](int, int) { return true; }), 0.0005f);
    // And fainter than at rest, behind the most.
    const auto all = [](int, int) { return true; };
    EXPECT_LT(ImageStats::meanWhere(ahead, all), ImageStats::meanWhere(rest, all));
    EXPECT_LT(ImageStats::meanWhere(behind, all), ImageStats::meanWhere(ahead, all));
}

}  // namespace
