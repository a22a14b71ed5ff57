/*
 * Builds sets of coloured points on the CPU and keeps each set in a vertex buffer drawn as GL
 * points. The generate functions turn a seed and settings into vertices without touching GL; their
 * update functions compare the settings with those of the last build and regenerate on a
 * difference. Particles are simulated on each update instead. Points of all three kinds reach the
 * buffer through upload, which sets the count draw uses. Uploading, drawing and destroying a
 * filled cloud need a current GL context.
 */
#include "platform/render/PointCloud.h"

#include "platform/scene/ParticleEmitter.h"
#include "platform/scene/ProminenceEffect.h"
#include "platform/scene/Starfield.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include "platform/gl/GlApi.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace {

// A small deterministic generator: the same seed draws the same sky on every machine, which
// std::normal_distribution does not promise.
struct Rng {
    // Must not be zero, since next would then return zero for good; the constant added keeps seed
    // 0 away from that.
    uint64_t state;
    explicit Rng(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint32_t next() {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return uint32_t((state * 0x2545F4914F6CDD1Dull) >> 32);
    }
    float uniform() { return float(next() >> 8) / float(1u << 24); }  // [0, 1)
    // Box-Muller: two uniform draws make one value of mean 0 and deviation 1. The floor on u keeps
    // the logarithm finite and bounds the result to about 5.7 either way.
    float gaussian() {
        const float u = std::max(uniform(), 1e-7f), v = uniform();
        return std::sqrt(-2.0f * std::log(u)) * std::cos(glm::two_pi<float>() * v);
    }
    // A height drawn evenly over -1..1 gives equal areas of the sphere equal shares of points; two
    // evenly drawn angles would crowd the poles.
    glm::vec3 onSphere() {
        const float z = uniform() * 2.0f - 1.0f, a = uniform() * glm::two_pi<float>();
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        return {r * std::cos(a), z, r * std::sin(a)};
    }
};

glm::vec4 starTint(Rng& rng, const glm::vec4& base) {
    // Star colours scatter between a reddish and a bluish white around the field's colour.
    const float t = rng.uniform();
    // t = 0.25 lies halfway from warm to white, giving (1, 0.91, 0.825); 0.5 gives plain white.
    const glm::vec3 warm(1.0f, 0.82f, 0.65f), cool(0.75f, 0.85f, 1.0f);
    const glm::vec3 tint = t < 0.5f ? glm::mix(warm, glm::vec3(1.0f), t * 2.0f)
                                    : glm::mix(glm::vec3(1.0f), cool, t * 2.0f - 1.0f);
    return glm::vec4(glm::vec3(base) * tint, base.a * (0.4f + 0.6f * rng.uniform()));
}

}  // namespace

PointCloud::~PointCloud() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

PointCloud::PointCloud(PointCloud&& o) noexcept {
    *this = std::move(o);
}

// Frees this cloud's own buffers, then takes the other's and leaves it zero handles, so each
// buffer is deleted once. The source keeps its settings but has no points, so an update with the
// same settings would not refill it.
PointCloud& PointCloud::operator=(PointCloud&& o) noexcept {
    if (this == &o) return *this;
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    vao_ = std::exchange(o.vao_, 0u);
    vbo_ = std::exchange(o.vbo_, 0u);
    count_ = std::exchange(o.count_, 0);
    reach_ = o.reach_;
    rebuilds_ = o.rebuilds_;
    largest_ = o.largest_;
    smallest_ = o.smallest_;
    starCount_ = o.starCount_;
    seed_ = o.seed_;
    kind_ = o.kind_;
    particles_ = std::move(o.particles_);
    spawnDebt_ = o.spawnDebt_;
    rng_ = o.rng_;
    return *this;
}

std::vector<PointVertex> PointCloud::generateStarfield(const Starfield& f) {
    Rng rng(f.seed);
    std::vector<PointVertex> out;
    const int n = std::clamp(f.starCount, 0, 200000);
    out.reserve(std::size_t(n));
    const float small = std::min(f.smallestStarRadius, f.largestStarRadius);
    const float large = std::max(f.smallestStarRadius, f.largestStarRadius);
    // Nebulae gather stars around a few seeded clumps; elliptical fields thin out from the
    // centre like a galaxy's bulge.
    std::vector<glm::vec3> clumps;
    if (f.kind == Starfield::Kind::Nebula)
        for (int i = 0; i < 12; ++i)
            clumps.push_back(glm::vec3(rng.gaussian(), rng.gaussian(), rng.gaussian()) * 0.45f);
    for (int i = 0; i < n; ++i) {
        glm::vec3 p;
        if (f.kind == Starfield::Kind::Nebula) {
            const glm::vec3& c = clumps[rng.next() % clumps.size()];
            p = c + glm::vec3(rng.gaussian(), rng.gaussian(), rng.gaussian()) * 0.18f;
        } else {
            // Distances fall off exponentially: half the stars lie within about 0.24 of the
            // extent, and the roughly 6 % that would pass 1 are put on the rim.
            p = rng.onSphere() * std::min(1.0f, -std::log(std::max(rng.uniform(), 1e-6f)) * 0.35f);
        }
        p *= f.extent;
        // Most stars are small: the radius leans towards the smallest.
        const float u = rng.uniform();
        // With radii from 1 to 9, the middle draw u = 0.5 gives 1 + 8 * 0.125 = 2.
        const float radius = small + (large - small) * u * u * u;
        out.push_back({p, starTint(rng, f.color), radius});
    }
    return out;
}

std::vector<PointVertex> PointCloud::generateProminences(const ProminenceEffect& e) {
    Rng rng(e.seed + 17u);
    std::vector<PointVertex> out;
    const int loops = std::clamp(e.count, 0, 64);
    // Close-set small points (some four over each pixel of the thread) draw a continuous
    // thread rather than a string of beads; the effect's brightness (2 by default) would turn
    // a star's own white colour to chalk, so the loops glow in hydrogen's red at a fraction.
    const int steps = 64;
    const glm::vec4 colour(HydrogenAlpha * (0.08f * e.brightness), e.color.a);
    for (int l = 0; l < loops; ++l) {
        const glm::vec3 foot = rng.onSphere();
        // A tangent at foot, which is the middle of the loop's base: the ends lie span to either
        // side along it, pulled back onto the unit sphere by the normalize below.
        glm::vec3 side = glm::normalize(glm::cross(foot, glm::vec3(0.3f, 1.0f, 0.1f)));
        const float span = 0.08f + 0.1f * rng.uniform();
        const float height = e.height * (0.6f + 0.8f * rng.uniform());
        for (int k = 0; k <= steps; ++k) {
            const float t = float(k) / steps;
            const float a = (t - 0.5f) * span * 2.0f;
            const glm::vec3 base = glm::normalize(foot + side * a);
            // The sine is 0 at both ends, so the loop stands on the surface, and 1 at t = 0.5, its
            // top.
            const float lift = 1.0f + height * std::sin(t * glm::pi<float>());
            // Thinner towards the top of the loop, where the gas thins out.
            const float thickness = 0.006f + 0.006f * (1.0f - std::sin(t * glm::pi<float>()));
            out.push_back({base * lift, colour, thickness * (0.8f + 0.4f * rng.uniform())});
        }
    }
    return out;
}

// The first call records the vertex layout, tied to vbo_, in the vertex array; later calls replace
// only the buffer's contents, so the layout holds for any number of points.
void PointCloud::upload(const std::vector<PointVertex>& points) {
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        const GLsizei stride = sizeof(PointVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(PointVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(PointVertex, color)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(PointVertex, radius)));
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(points.size() * sizeof(PointVertex)), points.data(),
                 GL_DYNAMIC_DRAW);
    count_ = int(points.size());
    reach_ = 0;
    for (const PointVertex& p : points) reach_ = std::max(reach_, glm::length(p.position));
}

void PointCloud::updateStarfield(const Starfield& f) {
    if (rebuilds_ == f.rebuilds() && largest_ == f.largestStarRadius &&
        smallest_ == f.smallestStarRadius && starCount_ == f.starCount && seed_ == f.seed &&
        kind_ == int(f.kind))
        return;
    rebuilds_ = f.rebuilds();
    largest_ = f.largestStarRadius;
    smallest_ = f.smallestStarRadius;
    starCount_ = f.starCount;
    seed_ = f.seed;
    kind_ = int(f.kind);
    upload(generateStarfield(f));
}

void PointCloud::updateProminences(const ProminenceEffect& e) {
    // Height, brightness and colour are not compared, so a change to them shows only at the next
    // rebuild.
    if (rebuilds_ == e.refreshes && seed_ == e.seed && starCount_ == e.count) return;
    rebuilds_ = e.refreshes;
    seed_ = e.seed;
    starCount_ = e.count;
    upload(generateProminences(e));
}

void PointCloud::updateParticles(const ParticleEmitter& e, float dt) {
    dt = std::clamp(dt, 0.0f, 0.25f);
    // The value 1 marks a generator not yet seeded from the emitter.
    if (rng_ == 1) rng_ = e.seed * 2654435761u + 7u;
    for (Particle& p : particles_) {
        p.position += p.velocity * dt;
        p.age += dt;
    }
    const float life = std::max(e.lifetime, 1e-3f);
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [&](const Particle& p) { return p.age >= life; }),
                     particles_.end());
    if (e.isPlaying()) {
        // Fractions of a particle carry over: at a rate of 30 and 60 frames a second the debt
        // grows by 0.5 a frame, so one particle leaves every second frame.
        spawnDebt_ += std::max(e.rate, 0.0f) * dt;
        Rng rng(rng_++);
        // Bounded so a long stall never floods the buffer.
        while (spawnDebt_ >= 1.0f && particles_.size() < 5000) {
            spawnDebt_ -= 1.0f;
            const glm::vec3 dir = rng.onSphere();
            particles_.push_back({dir, dir * e.speed * (0.5f + rng.uniform()), 0.0f});
        }
        // Debt left when the cap stopped the loop is dropped, or it would burst out as soon as old
        // particles died.
        spawnDebt_ = std::min(spawnDebt_, 1.0f);
    }
    std::vector<PointVertex> points;
    points.reserve(particles_.size());
    for (const Particle& p : particles_) {
        // Particles that reached life are gone by now, so fade stays above 0; the floor on life
        // keeps the division defined.
        const float fade = 1.0f - p.age / life;
        points.push_back(
            {p.position, glm::vec4(glm::vec3(e.color), e.color.a * fade), e.particleSize});
    }
    // One empty upload after the last particle dies sets count_ to 0; without it the old points
    // would still be drawn.
    if (!points.empty() || count_ != 0) upload(points);
}

void PointCloud::draw() const {
    if (!count_) return;
    glBindVertexArray(vao_);
    glDrawArrays(GL_POINTS, 0, count_);
}
