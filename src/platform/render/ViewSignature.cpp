#include "platform/render/ViewSignature.h"

#include "platform/render/RenderLists.h"
#include "platform/render/ViewCulling.h"
#include "platform/scene/AtmosphereEffect.h"
#include "platform/scene/Camera.h"
#include "platform/scene/CloudSphere.h"
#include "platform/scene/CoronaEffect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LensFlare.h"
#include "platform/scene/Light.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/ModelGeometry.h"
#include "platform/scene/ModelMesh.h"
#include "platform/scene/ParticleEmitter.h"
#include "platform/scene/Polyline.h"
#include "platform/scene/ProminenceEffect.h"
#include "platform/scene/RingEffect.h"
#include "platform/scene/ScreenLine.h"
#include "platform/scene/SpriteRenderer.h"
#include "platform/scene/StarPoints.h"
#include "platform/scene/Starfield.h"
#include "platform/scene/TextLabel.h"
#include "platform/scene/ThrusterFlame.h"
#include "platform/scene/Transform.h"
#include "platform/scene/WarpBubble.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Half a level of an 8-bit channel is a change of 1/510: a colour weighs 255 "pixels" a unit.
constexpr float ColourWeight = 255.0f;

float maxScale(const Transform& t) {
    const glm::vec3 s = glm::abs(t.lossyScale());
    return std::max(s.x, std::max(s.y, s.z));
}

}  // namespace

void ViewSignature::mix(uint64_t v) {
    // FNV-1a over the value's eight bytes.
    for (int i = 0; i < 8; ++i) {
        exact_ ^= (v >> (i * 8)) & 0xffu;
        exact_ *= 1099511628211ull;
    }
}

void ViewSignature::mix(std::string_view text) {
    mix(uint64_t(text.size()));
    for (unsigned char c : text) {
        exact_ ^= c;
        exact_ *= 1099511628211ull;
    }
}

void ViewSignature::add(float value, float weight) {
    // A number that is not finite compares exactly: it is its bits.
    if (!std::isfinite(value)) {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        mix(bits);
        return;
    }
    values_.push_back(value);
    weights_.push_back(std::isfinite(weight) ? weight : 0.0f);
}

int ViewSignature::firstMoved(const ViewSignature& drawn) const {
    if (exact_ != drawn.exact_ || values_.size() != drawn.values_.size()) return -1;
    for (std::size_t i = 0; i < values_.size(); ++i)
        if (std::abs(values_[i] - drawn.values_[i]) * drawn.weights_[i] >= 0.5f) return int(i);
    return -1;
}

bool ViewSignature::looksLike(const ViewSignature& drawn) const {
    if (animated_ || drawn.animated_) return false;
    if (exact_ != drawn.exact_ || values_.size() != drawn.values_.size()) return false;
    return firstMoved(drawn) < 0;
}

/// Fills a signature from the lists, a kind of thing at a time.
class ViewSignatureBuilder {
public:
    ViewSignatureBuilder(ViewSignature& s, const Camera& camera, glm::ivec2 size)
        : s_(s), camPos_(camera.gameObject().transform().position()),
          focal_(camera.focalPixels()), height_(float(size.y)),
          culling_(ViewCulling::of(camera, size)) {}

    void identity(const void* thing, int kind) {
        s_.mix(uint64_t(reinterpret_cast<std::uintptr_t>(thing)));
        s_.mix(uint64_t(kind));
    }
    void colour(const glm::vec4& c) {
        for (int i = 0; i < 4; ++i) s_.add(c[i], ColourWeight);
    }
    void exactFloat(float v) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        s_.mix(bits);
    }
    /// Pixels a scene unit moves at the nearest point of a sphere of `radius` about `at`
    /// (camera-relative): from inside it, as much as a point on it.
    float pixelsPerUnit(const glm::vec3& at, float radius) const {
        const float d = glm::length(at);
        const float gap = std::max(std::abs(d - radius), 0.05f * radius);
        return gap > 0 ? focal_ / gap : 0.0f;
    }
    /// The object's place, turn and size, for a thing `unitRadius` of its own units across
    /// from its origin. Returns the pixels per scene unit at it.
    float place(const Transform& t, float unitRadius, bool sizeCounts = true) {
        const glm::vec3 at = t.position() - camPos_;
        const float scale = maxScale(t);
        const float radius = unitRadius * scale;
        const float w = pixelsPerUnit(at, radius);
        for (int i = 0; i < 3; ++i) s_.add(at[i], w);
        // A turn by a small angle a moves the rim by radius × a; a unit quaternion's
        // components move by about a / 2.
        const glm::quat q = t.rotation();
        const float turn = w * radius * 2.0f;
        s_.add(q.x, turn);
        s_.add(q.y, turn);
        s_.add(q.z, turn);
        s_.add(q.w, turn);
        s_.add(scale, sizeCounts ? w * unitRadius : 0.0f);
        return w;
    }

    /// The place, axis and size of a thing that looks the same turned about its own up axis
    /// (a ring: bands by radius only, on a 256-sided annulus): its spin with the planet moves
    /// nothing on the screen, only a tilt of the axis does. Returns the pixels per scene unit.
    float placeAboutAxis(const Transform& t, float unitRadius) {
        const glm::vec3 at = t.position() - camPos_;
        const float scale = maxScale(t);
        const float radius = unitRadius * scale;
        const float w = pixelsPerUnit(at, radius);
        for (int i = 0; i < 3; ++i) s_.add(at[i], w);
        // A tilt by a small angle a moves the rim by radius × a, the unit axis by a.
        const glm::vec3 axis = t.up();
        for (int i = 0; i < 3; ++i) s_.add(axis[i], w * radius);
        s_.add(scale, w * unitRadius);
        return w;
    }
    /// The place and size of a sphere that looks the same however it is turned (a haze found
    /// on the true sphere along each ray). Returns the pixels per scene unit.
    float placeRound(const Transform& t, float unitRadius) {
        const glm::vec3 at = t.position() - camPos_;
        const float scale = maxScale(t);
        const float w = pixelsPerUnit(at, unitRadius * scale);
        for (int i = 0; i < 3; ++i) s_.add(at[i], w);
        s_.add(scale, w * unitRadius);
        return w;
    }

    void camera(const Camera& c, glm::ivec2 size) {
        s_.mix(uint64_t(uint32_t(size.x)) << 32 | uint32_t(size.y));
        exactFloat(c.fieldOfView);
        colour(c.clearColor);
        const glm::quat q = c.gameObject().transform().rotation();
        s_.add(q.x, 2 * focal_);
        s_.add(q.y, 2 * focal_);
        s_.add(q.z, 2 * focal_);
        s_.add(q.w, 2 * focal_);
    }

    void mesh(const MeshRenderer& m) {
        identity(&m, 1);
        s_.mix(uint64_t(m.mesh));
        s_.mix(uint64_t(m.insideOut));
        const Material& mat = m.material;
        s_.mix(uint64_t(mat.kind));
        s_.mix(uint64_t(mat.lighting));
        s_.mix(uint64_t(mat.seed));
        s_.mix(mat.textureName);
        s_.mix(mat.nightTextureName);
        s_.mix(uint64_t(reinterpret_cast<std::uintptr_t>(mat.map.get())));
        const float reach = m.mesh == MeshRenderer::MeshKind::Ring  ? m.ringOuter
                            : m.mesh == MeshRenderer::MeshKind::Quad ? 1.4143f
                                                                     : 1.0f;
        const float w = place(m.transform(), reach);
        const float scale = maxScale(m.transform());
        s_.add(m.ringInner, w * scale);
        s_.add(m.ringOuter, w * scale);
        for (const glm::vec4& c : mat.colors) colour(c);
        colour(mat.color);
        s_.add(mat.brightness, ColourWeight);
    }

    void points(const Polyline& l) {
        identity(&l, 2);
        const Transform& frame = l.relativeTo ? *l.relativeTo : l.transform();
        const glm::mat4 toWorld = frame.localToWorldMatrix();
        for (std::size_t i = 0; i < l.pointCount(); ++i) {
            const glm::vec3 at = glm::vec3(toWorld * glm::vec4(l.point(i), 1.0f)) - camPos_;
            const float w = pixelsPerUnit(at, 0.0f);
            for (int k = 0; k < 3; ++k) s_.add(at[k], w);
        }
        for (std::size_t k = 0; k < l.segmentCount(); ++k) colour(l.segmentColor(k));
        exactFloat(l.widthPixels);
    }

    void label(const TextLabel& l) {
        identity(&l, 3);
        s_.mix(l.text);
        s_.mix(l.fontName);
        s_.mix(uint64_t(l.anchor));
        s_.mix(uint64_t(l.screenPlaced));
        colour(l.color);
        if (l.screenPlaced) {
            s_.add(l.screenMin.x, 1);
            s_.add(l.screenMin.y, 1);
            s_.add(l.screenMax.x, 1);
            s_.add(l.screenMax.y, 1);
            return;
        }
        s_.mix(uint64_t(l.fontSize));
        exactFloat(l.characterSize);
        exactFloat(l.minPixels);
        exactFloat(l.maxPixels);
        place(l.transform(), 0.0f);
    }

    void light(const Light& l) {
        identity(&l, 4);
        // A light's direction sets where a body's terminator falls, and a body may fill the
        // screen: a turn of the direction by a moves that line by up to the screen's height × a.
        const glm::vec3 at = l.transform().position() - camPos_;
        const float d = glm::length(at);
        const float w = d > 0 ? height_ / d : 0.0f;
        for (int k = 0; k < 3; ++k) s_.add(at[k], w);
        colour(l.color * l.intensity);
        exactFloat(l.range);
    }

    void sky(const StarPoints& p) {
        identity(&p, 5);
        s_.mix(uint64_t(reinterpret_cast<std::uintptr_t>(p.stars.get())));
        s_.mix(uint64_t(reinterpret_cast<std::uintptr_t>(p.segments.get())));
        s_.mix(uint64_t(p.ranges.size()));
        for (const StarRange& r : p.ranges) s_.mix(uint64_t(r.first) << 32 | r.count);
        // The nearest stars are a parsec or more away: a parsec's step moves them by a focal
        // length at most.
        for (int k = 0; k < 3; ++k) s_.add(p.observerParsecs[k], focal_);
        s_.add(p.brightness, ColourWeight);
        s_.add(p.magnitudeLimit, ColourWeight);
        s_.add(p.lineAlpha, ColourWeight);
        // Fast flight squashes the stars' directions and shifts their colours.
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r) s_.add(p.skyTurn[c][r], 2 * focal_);
        for (int k = 0; k < 3; ++k) s_.add(p.beta[k], ColourWeight);
        s_.add(p.gamma, ColourWeight);
        s_.mix(uint64_t(reinterpret_cast<std::uintptr_t>(p.dopplerTable.get())));
    }

    void starfield(const Starfield& f) {
        identity(&f, 6);
        s_.mix(uint64_t(f.kind));
        s_.mix(uint64_t(f.starCount));
        s_.mix(uint64_t(f.seed));
        s_.mix(uint64_t(f.rebuilds()));
        for (int k = 0; k < 3; ++k) exactFloat(f.extent[k]);
        const float w = place(f.transform(), std::max(f.extent.x, std::max(f.extent.y, f.extent.z)));
        s_.add(f.largestStarRadius, w);
        s_.add(f.smallestStarRadius, w);
        colour(f.color);
    }

    void sprite(const SpriteRenderer& sp) {
        identity(&sp, 7);
        s_.mix(uint64_t(sp.shape));
        s_.mix(sp.textureName);
        s_.mix(uint64_t(sp.twinkles));
        place(sp.transform(), sp.size * 0.5f, !sp.twinkles);
        exactFloat(sp.size);
        colour(sp.color);
    }

    void lensFlare(const LensFlare& f) {
        identity(&f, 8);
        place(f.transform(), 0.0f);
        colour(f.color);
        s_.add(f.brightness, ColourWeight);
    }

    void screenLine(const ScreenLine& l) {
        identity(&l, 9);
        s_.mix(uint64_t(l.points.size()));
        for (const glm::vec2& p : l.points) {
            s_.add(p.x, 1);
            s_.add(p.y, 1);
        }
        colour(l.color);
        exactFloat(l.widthPixels);
    }

    void atmosphere(const AtmosphereEffect& a) {
        identity(&a, 10);
        const float w = placeRound(a.transform(), 1.0f + a.height);
        s_.add(a.height, w * maxScale(a.transform()));
        colour(a.color);
    }

    void clouds(const CloudSphere& c) {
        identity(&c, 11);
        s_.mix(uint64_t(c.seed));
        const float w = place(c.transform(), c.radius);
        s_.add(c.radius, w * maxScale(c.transform()));
        colour(c.color);
    }

    void ring(const RingEffect& r) {
        identity(&r, 12);
        s_.mix(uint64_t(r.seed));
        const float w = placeAboutAxis(r.transform(), r.outerRadius);
        s_.add(r.innerRadius, w * maxScale(r.transform()));
        s_.add(r.outerRadius, w * maxScale(r.transform()));
        colour(r.color);
    }

    void corona(const CoronaEffect& c) {
        identity(&c, 13);
        const float w = place(c.transform(), c.size);
        s_.add(c.size, w * maxScale(c.transform()));
        colour(c.color);
        colour(c.innerColor);
        colour(c.outerColor);
    }

    void prominences(const ProminenceEffect& p) {
        identity(&p, 14);
        s_.mix(uint64_t(p.count));
        s_.mix(uint64_t(p.seed));
        exactFloat(p.height);
        place(p.transform(), 1.0f + p.height);
        colour(p.color);
        s_.add(p.brightness, ColourWeight);
    }

    void emitter(const ParticleEmitter& e) {
        identity(&e, 15);
        s_.mix(uint64_t(e.isPlaying()));
        // Its particles move in real time, whatever else holds still, unless they are off the
        // screen or all within a pixel.
        const glm::vec3 at = e.transform().position() - camPos_;
        const float reach = e.reach() * maxScale(e.transform());
        if (e.isPlaying() && culling_.visible(at, reach) && culling_.pixelRadius(at, reach) >= 1.0f)
            s_.animated_ = true;
        place(e.transform(), 1.0f);
    }

    void model(const ModelMesh& m) {
        identity(&m, 16);
        s_.mix(uint64_t(reinterpret_cast<std::uintptr_t>(m.geometry.get())));
        const glm::vec3 lo = m.geometry->boundsMin(), hi = m.geometry->boundsMax();
        const float reach = std::max(glm::length(lo), glm::length(hi));
        place(m.transform(), reach);
        s_.add(m.brightness, ColourWeight);
    }

    void flame(const ThrusterFlame& f) {
        identity(&f, 17);
        const float w = place(f.transform(), f.length * std::max(f.throttle, 1.0f));
        const float scale = maxScale(f.transform());
        s_.add(f.throttle, w * scale * f.length);
        s_.add(f.length, w * scale);
        s_.add(f.radius, w * scale);
        colour(f.color);
    }

    void bubble(const WarpBubble& b) {
        identity(&b, 18);
        s_.mix(uint64_t(b.revision));
        exactFloat(b.pinch);
        place(b.transform(), 1.0f);
    }

private:
    ViewSignature& s_;
    glm::vec3 camPos_;
    float focal_;
    float height_;
    ViewCulling culling_;
};

ViewSignature ViewSignature::of(const RenderLists& lists, const Camera& camera, glm::ivec2 size) {
    ViewSignature s;
    ViewSignatureBuilder b(s, camera, size);
    b.camera(camera, size);
    // Each list's length goes in as well, so one thing more or less is never "the same".
    auto count = [&s](std::size_t n) { s.mix(uint64_t(n)); };
    count(lists.meshes.size());
    for (const auto* m : lists.meshes) b.mesh(*m);
    count(lists.atmospheres.size());
    for (const auto* a : lists.atmospheres) b.atmosphere(*a);
    count(lists.cloudLayers.size());
    for (const auto* c : lists.cloudLayers) b.clouds(*c);
    count(lists.rings.size());
    for (const auto* r : lists.rings) b.ring(*r);
    count(lists.coronas.size());
    for (const auto* c : lists.coronas) b.corona(*c);
    count(lists.prominences.size());
    for (const auto* p : lists.prominences) b.prominences(*p);
    count(lists.emitters.size());
    for (const auto* e : lists.emitters) b.emitter(*e);
    count(lists.starfields.size());
    for (const auto* f : lists.starfields) b.starfield(*f);
    count(lists.realStars.size());
    for (const auto* p : lists.realStars) b.sky(*p);
    count(lists.polylines.size());
    for (const auto* l : lists.polylines) b.points(*l);
    count(lists.screenLines.size());
    for (const auto* l : lists.screenLines) b.screenLine(*l);
    count(lists.sprites.size());
    for (const auto* sp : lists.sprites) b.sprite(*sp);
    count(lists.flares.size());
    for (const auto* f : lists.flares) b.lensFlare(*f);
    count(lists.labels.size());
    for (const auto* l : lists.labels) b.label(*l);
    count(lists.lights.size());
    for (const auto* l : lists.lights) b.light(*l);
    count(lists.models.size());
    for (const auto* m : lists.models) b.model(*m);
    count(lists.flames.size());
    for (const auto* f : lists.flames) b.flame(*f);
    count(lists.bubbles.size());
    for (const auto* w : lists.bubbles) b.bubble(*w);
    return s;
}
