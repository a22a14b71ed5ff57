#include "platform/render/ModelPass.h"

#include "platform/gl/GlApi.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/ShaderSources.h"
#include "platform/render/ViewCulling.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ModelMesh.h"
#include "platform/scene/ThrusterFlame.h"
#include "platform/scene/WarpBubble.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace {

// True when a sphere other than one the point lies in stands between the point and the
// light: the model is in that body's shadow and only the fill light reaches it.
bool inShadow(const glm::vec3& point, const glm::vec3& light, const std::vector<glm::vec4>& spheres) {
    const glm::vec3 toLight = light - point;
    const float len = glm::length(toLight);
    if (!(len > 0)) return false;
    const glm::vec3 dir = toLight / len;
    for (const glm::vec4& s : spheres) {
        const glm::vec3 c = glm::vec3(s) - point;
        const float r = s.w;
        if (glm::dot(c, c) <= r * r) continue;
        const float t = glm::dot(c, dir);
        if (t <= 0 || t >= len) continue;
        if (glm::length(c - dir * t) < r) return true;
    }
    return false;
}

float maxScale(const Transform& t) {
    const glm::vec3 s = glm::abs(t.lossyScale());
    return std::max(s.x, std::max(s.y, s.z));
}

// The flame's cone: radius 1 at z = 0 narrowing to a point at z = −1, open at the nozzle.
MeshData flameCone(int segments) {
    MeshData d;
    for (int j = 0; j <= 8; ++j) {
        const float v = float(j) / 8.0f;
        // A plume that swells a little past the nozzle before it narrows to its tip.
        const float r = (1.0f - v) * (1.0f + 0.6f * std::sin(3.14159265f * v));
        for (int i = 0; i <= segments; ++i) {
            const float a = 6.2831853f * float(i) / float(segments);
            MeshVertex mv{};
            mv.position = {r * std::cos(a), r * std::sin(a), -v};
            mv.normal = {std::cos(a), std::sin(a), 0.3f};
            mv.normal = glm::normalize(mv.normal);
            d.vertices.push_back(mv);
        }
    }
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < segments; ++i) {
            const uint32_t a = uint32_t(j * (segments + 1) + i), b = a + 1;
            const uint32_t c = a + uint32_t(segments + 1), e = c + 1;
            d.indices.insert(d.indices.end(), {a, b, e, a, e, c});
        }
    return d;
}

}  // namespace

// The share of the flame's cone above the ground plane, and the dome the rest of it spreads
// into on the ground. `cone` is the cone's camera-relative model matrix (its nozzle at the
// origin, radius 1, its tip at z = −1).
ModelPass::Splash ModelPass::splashOn(const Transform& ground, const glm::mat4& cone,
                                      const glm::vec3& camPos) {
    Splash out;
    const glm::vec3 nozzle(cone[3]);
    const glm::vec3 axis(-cone[2]);  // nozzle to tip, world length of the flame
    const float reach = glm::length(axis);
    const glm::vec3 up = ground.forward();
    if (!(reach > 0) || !(glm::length(up) > 0)) return out;
    const glm::vec3 n = glm::normalize(up);
    const float height = glm::dot(nozzle - (ground.position() - camPos), n);
    const float down = -glm::dot(axis, n) / reach;  // cosine of the flame to the downward normal
    if (down < 0.05f) return out;  // along or away from the ground: never reaches it
    const float along = std::max(height, 0.0f) / down;
    if (along >= reach) return out;
    out.cut = along / reach;
    const float nozzleRadius = glm::length(glm::vec3(cone[0]));
    const float spread = nozzleRadius * (1.5f + 2.5f * (1.0f - out.cut));
    const glm::vec3 foot = nozzle + axis * out.cut;
    // The dome's tip rises along the normal: its own −z is up.
    const glm::vec3 z = -n;
    const glm::vec3 x = glm::normalize(std::abs(z.x) < 0.9f ? glm::cross(z, glm::vec3(1, 0, 0))
                                                            : glm::cross(z, glm::vec3(0, 1, 0)));
    const glm::vec3 y = glm::cross(z, x);
    out.model = glm::mat4(glm::vec4(x * spread, 0), glm::vec4(y * spread, 0),
                          glm::vec4(z * 0.7f * nozzleRadius, 0), glm::vec4(foot, 1));
    return out;
}

namespace {

MeshData toMeshData(const ModelGeometry& g) {
    MeshData d;
    d.vertices.reserve(g.vertices().size());
    for (const ModelGeometry::Vertex& v : g.vertices()) {
        MeshVertex mv{};
        mv.position = v.position;
        mv.normal = v.normal;
        // The colour rides in the tangent slot and the glow in the uv slot.
        mv.tangent = v.color;
        mv.uv = glm::vec2(v.glow, 0.0f);
        d.vertices.push_back(mv);
    }
    d.indices = g.indices();
    return d;
}

}  // namespace

bool ModelPass::init(ShaderProgram::Dialect dialect, bool reversed, std::string* error) {
    dialect_ = dialect;
    reversedAvailable_ = reversed;
    cone_.upload(flameCone(20));
    sphere_.upload(MeshBuilder::sphere(48, 24));
    return true;
}

bool ModelPass::build(int scheme) {
    Programs& p = programs_[scheme];
    if (p.tried) return p.built;
    p.tried = true;
    const std::string head = scheme == 1 ? "#define REVERSED_Z 1\n" : "";
    for (const auto& [program, source] :
         {std::pair{&p.model, &ShaderSources::Model}, std::pair{&p.flame, &ShaderSources::Flame},
          std::pair{&p.bubble, &ShaderSources::Bubble}}) {
        std::string why;
        if (!program->build(source->name, head + source->vertex, head + source->fragment,
                            dialect_, &why))
            return false;
    }
    p.built = true;
    return true;
}

ModelPass::Programs& ModelPass::programs(const Frame& frame) {
    // Built the first time a model, flame or bubble is drawn, and only for the depth scheme
    // of the frames: a session that never shows a spacecraft never holds them (about 1 MB a
    // program in the software renderer).
    if (frame.reversedDepth && reversedAvailable_ && build(1)) return programs_[1];
    build(0);
    return programs_[0];
}

const GpuMesh& ModelPass::meshFor(const ModelMesh& m) {
    Uploaded& u = uploaded_[m.geometry.get()];
    // A geometry at the address of one that is gone is a new one.
    if (!u.mesh || u.geometry.lock() != m.geometry) {
        u.geometry = m.geometry;
        u.mesh = std::make_unique<GpuMesh>(toMeshData(*m.geometry));
    }
    u.used = true;
    return *u.mesh;
}

void ModelPass::setCommon(ShaderProgram& p, const Frame& frame, const glm::mat4& model) {
    p.use();
    p.set("u_viewProj", frame.viewProj);
    p.set("u_logFc", frame.logFc);
    p.set("u_depthNear", frame.depthNear);
    p.set("u_model", model);
    p.set("u_normalMatrix", glm::inverseTranspose(glm::mat3(model)));
}

long ModelPass::drawMeshes(const Frame& frame, const std::vector<const ModelMesh*>& meshes) {
    long triangles = 0;
    lastModels_ = 0;
    for (auto& [key, u] : uploaded_) u.used = false;
    ShaderProgram* programOfFrame = nullptr;
    for (const ModelMesh* m : meshes) {
        if (!m->geometry || m->geometry->triangleCount() == 0) continue;
        const Transform& t = m->gameObject().transform();
        glm::mat4 model = t.localToWorldMatrix();
        model[3] -= glm::vec4(frame.camPos, 0.0f);
        const glm::vec3 lo = m->geometry->boundsMin(), hi = m->geometry->boundsMax();
        const glm::vec3 centre = glm::vec3(model * glm::vec4(0.5f * (lo + hi), 1.0f));
        const float radius = 0.5f * glm::length(hi - lo) * maxScale(t);
        if (frame.culling && (!frame.culling->visible(centre, radius) ||
                              frame.culling->pixelRadius(centre, radius) < 0.5f))
            continue;
        const GpuMesh& mesh = meshFor(*m);
        if (!programOfFrame) programOfFrame = &programs(frame).model;
        ShaderProgram& p = *programOfFrame;
        setCommon(p, frame, model);
        const Light* best = nullptr;
        float bestDistance = 0;
        if (frame.lights)
            for (const Light& l : *frame.lights) {
                const float d = glm::length(l.position - centre);
                if (!best || d < bestDistance) {
                    best = &l;
                    bestDistance = d;
                }
            }
        const bool shaded = best && frame.shadowing && inShadow(centre, best->position, *frame.shadowing);
        p.set("u_hasLight", best ? 1 : 0);
        p.set("u_lightPos", best ? best->position : glm::vec3(0.0f));
        p.set("u_lightColor", best && !shaded ? best->color : glm::vec3(best ? 0.0f : 1.0f));
        p.set("u_tint", glm::vec4(glm::vec3(m->brightness), 1.0f));
        if (frame.drawCalls) mesh.draw();
        triangles += mesh.triangleCount();
        ++lastModels_;
    }
    // Geometries no longer in the scene give their buffers back.
    for (auto it = uploaded_.begin(); it != uploaded_.end();)
        it = (!it->second.used && it->second.geometry.expired()) ? uploaded_.erase(it) : std::next(it);
    return triangles;
}

long ModelPass::drawGlows(const Frame& frame, const std::vector<const ThrusterFlame*>& flames,
                          const std::vector<const WarpBubble*>& bubbles) {
    long triangles = 0;
    if (flames.empty() && bubbles.empty()) return 0;
    Programs& pr = programs(frame);
    for (const ThrusterFlame* f : flames) {
        if (!(f->throttle > 0.001f)) continue;
        const Transform& t = f->gameObject().transform();
        const float reach = f->length * std::min(f->throttle, 2.0f);
        glm::mat4 model = t.localToWorldMatrix() *
                          glm::scale(glm::mat4(1.0f), glm::vec3(f->radius, f->radius, reach));
        model[3] -= glm::vec4(frame.camPos, 0.0f);
        const glm::vec3 centre = glm::vec3(model * glm::vec4(0, 0, -0.5f, 1));
        const float radius = (0.5f * reach + f->radius) * maxScale(t);
        if (frame.culling && (!frame.culling->visible(centre, radius) ||
                              frame.culling->pixelRadius(centre, radius) < 0.3f))
            continue;
        const float strength = std::min(0.35f + 0.65f * f->throttle, 1.3f);
        const Splash splash = f->ground ? splashOn(*f->ground, model, frame.camPos) : Splash{};
        setCommon(pr.flame, frame, model);
        pr.flame.set("u_color", f->color);
        pr.flame.set("u_strength", strength);
        pr.flame.set("u_cut", splash.cut);
        if (splash.cut > 0.0f) {
            if (frame.drawCalls) cone_.draw();
            triangles += cone_.triangleCount();
        }
        if (splash.cut < 1.0f) {
            // Where it meets the ground the flame spreads into a low dome over it, the wider
            // the more of it the ground stopped.
            setCommon(pr.flame, frame, splash.model);
            pr.flame.set("u_cut", 1.0f);
            if (frame.drawCalls) cone_.draw();
            triangles += cone_.triangleCount();
        }
    }
    phase_ = std::fmod(phase_ + 0.15f, 6.2831853f);
    if (bubbles.empty()) return triangles;
    // A lens darkens as well as brightens what lies behind it: blended, not added. Only the
    // near side is drawn (the far one from inside), so the edge shows one ring.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
    for (const WarpBubble* b : bubbles) {
        const Transform& t = b->gameObject().transform();
        glm::mat4 model = t.localToWorldMatrix();
        model[3] -= glm::vec4(frame.camPos, 0.0f);
        const glm::vec3 centre = glm::vec3(model[3]);
        if (frame.culling && !frame.culling->visible(centre, maxScale(t))) continue;
        glCullFace(glm::length(centre) > maxScale(t) ? GL_BACK : GL_FRONT);
        setCommon(pr.bubble, frame, model);
        pr.bubble.set("u_pinch", b->pinch);
        pr.bubble.set("u_phase", phase_);
        if (frame.drawCalls) sphere_.draw();
        triangles += sphere_.triangleCount();
    }
    glCullFace(GL_BACK);
    glDisable(GL_CULL_FACE);
    glBlendFunc(GL_ONE, GL_ONE);
    return triangles;
}
