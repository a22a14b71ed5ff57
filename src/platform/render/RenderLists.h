#pragma once
// What one frame draws, sorted by kind: one walk over the active part of the scene fills a
// typed list for each pass of the renderer (see Renderer.cpp). Components that are switched
// off, inactive or empty are left out here, so the passes only decide what the camera sees.

#include "platform/scene/DrawableVisitor.h"

#include <vector>

class Scene;
class GameObject;

class RenderLists : public DrawableVisitor {
public:
    /// Clears the lists and fills them from every root of the scene.
    void collect(const Scene& scene);

    std::vector<const MeshRenderer*> meshes;  ///< all of them: sky spheres, opaque, translucent
    std::vector<const AtmosphereEffect*> atmospheres;
    std::vector<const CloudSphere*> cloudLayers;
    std::vector<const RingEffect*> rings;
    std::vector<const CoronaEffect*> coronas;
    std::vector<const ProminenceEffect*> prominences;
    std::vector<const ParticleEmitter*> emitters;
    std::vector<const Starfield*> starfields;
    std::vector<const StarPoints*> realStars;
    std::vector<const Polyline*> polylines;
    std::vector<const ScreenLine*> screenLines;
    std::vector<const SpriteRenderer*> sprites;
    std::vector<const LensFlare*> flares;
    std::vector<const TextLabel*> labels;
    std::vector<const Light*> lights;
    std::vector<const ModelMesh*> models;  ///< spacecraft models
    std::vector<const ThrusterFlame*> flames;  ///< engine flames, any throttle
    std::vector<const WarpBubble*> bubbles;

    void visit(const MeshRenderer& c) override;
    void visit(const AtmosphereEffect& c) override;
    void visit(const CloudSphere& c) override;
    void visit(const RingEffect& c) override;
    void visit(const CoronaEffect& c) override;
    void visit(const ProminenceEffect& c) override;
    void visit(const ParticleEmitter& c) override;
    void visit(const Starfield& c) override;
    void visit(const StarPoints& c) override;
    void visit(const Polyline& c) override;
    void visit(const ScreenLine& c) override;
    void visit(const SpriteRenderer& c) override;
    void visit(const LensFlare& c) override;
    void visit(const TextLabel& c) override;
    void visit(const Light& c) override;
    void visit(const ModelMesh& c) override;
    void visit(const ThrusterFlame& c) override;
    void visit(const WarpBubble& c) override;

private:
    void clear();
    void walk(const GameObject& o);
};
