#pragma once
// The renderer's view of the components it draws: each drawable component hands itself to the
// matching overload, so a frame sorts the scene into typed lists in one walk with no casts.
// Components that draw nothing take the default, which ignores them.

class AtmosphereEffect;
class CloudSphere;
class CoronaEffect;
class LensFlare;
class Light;
class MeshRenderer;
class ModelMesh;
class ParticleEmitter;
class Polyline;
class ProminenceEffect;
class RingEffect;
class ScreenLine;
class SpriteRenderer;
class Starfield;
class StarPoints;
class TextLabel;
class ThrusterFlame;
class WarpBubble;

class DrawableVisitor {
public:
    virtual ~DrawableVisitor() = default;
    virtual void visit(const MeshRenderer&) {}
    virtual void visit(const AtmosphereEffect&) {}
    virtual void visit(const CloudSphere&) {}
    virtual void visit(const RingEffect&) {}
    virtual void visit(const CoronaEffect&) {}
    virtual void visit(const ProminenceEffect&) {}
    virtual void visit(const ParticleEmitter&) {}
    virtual void visit(const Starfield&) {}
    virtual void visit(const StarPoints&) {}
    virtual void visit(const Polyline&) {}
    virtual void visit(const ScreenLine&) {}
    virtual void visit(const SpriteRenderer&) {}
    virtual void visit(const LensFlare&) {}
    virtual void visit(const TextLabel&) {}
    virtual void visit(const Light&) {}
    virtual void visit(const ModelMesh&) {}
    virtual void visit(const ThrusterFlame&) {}
    virtual void visit(const WarpBubble&) {}

protected:
    DrawableVisitor() = default;
};
