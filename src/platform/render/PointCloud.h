#pragma once
// A GPU buffer of coloured points with a radius each: a starfield's stars, a star's
// prominence loops or its flare particles, regenerated only when their settings change.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

class ParticleEmitter;
class ProminenceEffect;
class Starfield;

struct PointVertex {
    glm::vec3 position;  ///< object units
    glm::vec4 color;     ///< RGBA 0..1
    float radius;        ///< object units (scene units for starfields)
};

class PointCloud {
public:
    /// The red of hydrogen's brightest visible line, in which a star's loose gas glows.
    static constexpr glm::vec3 HydrogenAlpha{1.0f, 0.32f, 0.28f};

    PointCloud() = default;
    ~PointCloud();
    PointCloud(PointCloud&& other) noexcept;
    PointCloud& operator=(PointCloud&& other) noexcept;
    PointCloud(const PointCloud&) = delete;
    PointCloud& operator=(const PointCloud&) = delete;

    /// The stars of a field, generated from its seed (no GL needed).
    static std::vector<PointVertex> generateStarfield(const Starfield& field);
    /// Thin, faint loops of hydrogen-red gas standing on the unit sphere, from the effect's
    /// seed (the renderer hides those seen over the disc).
    static std::vector<PointVertex> generateProminences(const ProminenceEffect& effect);

    /// Regenerates when the field's rebuild count, radii, count or seed moved.
    void updateStarfield(const Starfield& field);
    void updateProminences(const ProminenceEffect& effect);
    /// Advances live particles by dt seconds, spawning while the emitter plays.
    void updateParticles(const ParticleEmitter& emitter, float dtSeconds);

    bool empty() const { return count_ == 0; }
    /// How far the farthest point lies from the object's origin, object units (0: none yet).
    float reach() const { return reach_; }
    /// Particles still alive (they move on whether the emitter plays or not).
    bool hasParticles() const { return !particles_.empty(); }
    void draw() const;

private:
    struct Particle {
        glm::vec3 position, velocity;
        float age;
    };
    void upload(const std::vector<PointVertex>& points);

    unsigned vao_ = 0, vbo_ = 0;
    int count_ = 0;
    float reach_ = 0;
    // What the current points were built from.
    int rebuilds_ = -1;
    float largest_ = -1, smallest_ = -1;
    int starCount_ = -1;
    uint32_t seed_ = 0;
    int kind_ = -1;
    // Particles.
    std::vector<Particle> particles_;
    float spawnDebt_ = 0;
    uint32_t rng_ = 1;
};
