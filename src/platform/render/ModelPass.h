#pragma once
// Draws the spacecraft models of a frame: their meshes lit by the nearest star, their engine
// flames as additive cones as long as the throttle makes them, and the warp bubble's shell.
// Each model's mesh is uploaded once per geometry (copies of a template share it) and dropped
// when its geometry is gone. Positions reach it camera-relative, as everywhere in the renderer.

#include "platform/render/GpuMesh.h"
#include "platform/render/ShaderProgram.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

class ModelGeometry;
class ModelMesh;
class ThrusterFlame;
class Transform;
class ViewCulling;
class WarpBubble;

class ModelPass {
public:
    /// A light of the frame: camera-relative position and colour × intensity.
    struct Light {
        glm::vec3 position;
        glm::vec3 color;
    };
    /// What every draw needs from the renderer's frame.
    struct Frame {
        glm::mat4 viewProj{1.0f};
        glm::vec3 camPos{0.0f};  ///< subtracted from world positions
        float logFc = 1;
        float depthNear = 1e-6f;
        bool reversedDepth = false;
        const ViewCulling* culling = nullptr;
        const std::vector<Light>* lights = nullptr;
        /// The lit bodies' spheres (camera-relative centre, radius): a model behind one from
        /// its light is in its shadow (a rocket on a pad on the night side).
        const std::vector<glm::vec4>* shadowing = nullptr;
        bool drawCalls = true;
    };

    /// Readies the pass in the current GL context; its shaders are built the first time a
    /// model is drawn, for that frame's depth scheme (the reversed one only when `reversed`).
    bool init(ShaderProgram::Dialect dialect, bool reversed, std::string* error);

    /// Opaque model meshes (depth written, back faces culled). Returns the triangles drawn.
    long drawMeshes(const Frame& frame, const std::vector<const ModelMesh*>& meshes);
    /// Flames and bubbles, additive and without depth writes, after everything opaque.
    long drawGlows(const Frame& frame, const std::vector<const ThrusterFlame*>& flames,
                   const std::vector<const WarpBubble*>& bubbles);
    /// Models drawn by the last drawMeshes, for the frame's statistics.
    int lastModels() const { return lastModels_; }

private:
    struct Programs {
        ShaderProgram model, flame, bubble;
        bool built = false;
        bool tried = false;
    };
    struct Uploaded {
        std::weak_ptr<const ModelGeometry> geometry;
        std::unique_ptr<GpuMesh> mesh;
        bool used = false;
    };
    struct Splash {
        float cut = 1;  ///< share of the flame's length drawn, 0..1
        glm::mat4 model{1.0f};  ///< the dome on the ground, when cut < 1
    };
    static Splash splashOn(const Transform& ground, const glm::mat4& cone, const glm::vec3& camPos);
    // Builds a depth scheme's programs once; false when they would not build.
    bool build(int scheme);
    Programs& programs(const Frame& frame);
    const GpuMesh& meshFor(const ModelMesh& m);
    void setCommon(ShaderProgram& p, const Frame& frame, const glm::mat4& model);

    Programs programs_[2];  // [0] logarithmic depth, [1] reversed
    ShaderProgram::Dialect dialect_ = ShaderProgram::Dialect::Desktop330;
    bool reversedAvailable_ = false;
    GpuMesh cone_, sphere_;
    std::map<const ModelGeometry*, Uploaded> uploaded_;
    int lastModels_ = 0;
    float phase_ = 0;
};
