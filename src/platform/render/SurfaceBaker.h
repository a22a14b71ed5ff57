#pragma once
// Evaluates the procedural looks of surfaces, cloud layers and ring bands once into textures,
// so a frame samples a texture where it would otherwise run several octaves of noise for
// every pixel of every body. Textures are cached by the look's parameters, so a changed look
// gets a new texture and bodies sharing a look share one.

#include "platform/render/ShaderProgram.h"
#include "platform/scene/Material.h"

#include <array>
#include <cstdint>
#include <map>

class SurfaceBaker {
public:
    /// Texture sizes, texels: surfaces and clouds cover the sphere's uv (longitude × latitude),
    /// ring bands run across the ring's width.
    static constexpr int SphereWidth = 1024;
    static constexpr int SphereHeight = 512;
    static constexpr int BandWidth = 2048;
    /// A disc's face (a galaxy seen from outside), texels on each side of its square.
    static constexpr int DiscSize = 1024;
    /// Bakes done in one frame at most; looks over the budget are drawn procedurally until a
    /// later frame bakes them, so a view full of new bodies never stalls one frame.
    static constexpr int BakesPerFrame = 6;
    /// Cached textures at most; past it the cache starts again (looks changing every frame
    /// would otherwise hold on to ever more memory).
    static constexpr std::size_t MaxTextures = 96;

    SurfaceBaker() = default;
    ~SurfaceBaker();
    SurfaceBaker(const SurfaceBaker&) = delete;
    SurfaceBaker& operator=(const SurfaceBaker&) = delete;

    /// Frames drawn without a bake after which the baking program is let go (it is built
    /// again for the next bake): the program of the looks' noise is the largest the software
    /// renderer holds (about 13 MB), and looks are baked in bursts, when bodies come into view.
    static constexpr int IdleFramesBeforeRelease = 120;

    /// Builds the baking program in the current GL context; false with the compiler's message.
    bool init(ShaderProgram::Dialect dialect, std::string* error);
    /// Starts a frame's bake budget; lets the program go after IdleFramesBeforeRelease frames
    /// without a bake.
    void beginFrame();
    /// Lets the program go now, unless the last frame spent its whole bake budget (looks
    /// may be waiting for theirs).
    void letGo() {
        if (budget_ > 0) program_.release();
    }
    /// The baking program is held (it is built, or built again for a bake).
    bool holdsProgram() const { return program_.id() != 0; }

    /// The surface colour of a procedural material as an RGBA texture, or 0 when the look
    /// needs none (a plain colour) or is not baked yet. May bind its own framebuffer: call it
    /// before the frame's drawing starts.
    unsigned surface(const Material& material);
    /// Cloud cover of a cloud layer's seed (red channel), or 0 when not baked yet.
    unsigned clouds(uint32_t seed);
    /// Ring band brightness of a ring's seed (red channel, along x), or 0 when not baked yet.
    unsigned ringBands(uint32_t seed);
    /// The rows of a sphere texture this baker made that hold any light, as v from 0 (the
    /// south pole's row) to 1: a sky whose light lies in a band needs only that band drawn.
    /// Read back from the texture the first time it is asked for; {0, 0} when every texel is
    /// black, {0, 1} for a texture of another's.
    struct Rows {
        float from = 0, to = 1;
    };
    Rows litRows(unsigned texture);
    /// Textures baked since init.
    int bakes() const { return bakes_; }

private:
    using Key = std::array<float, 16>;
    unsigned find(const Key& key, int width, int height, bool colour);
    unsigned bake(const Key& key, int width, int height, bool colour);
    void clear();

    ShaderProgram program_;
    unsigned framebuffer_ = 0, vao_ = 0;
    std::map<Key, unsigned> textures_;
    std::map<unsigned, Rows> litRows_;
    int budget_ = BakesPerFrame;
    int bakes_ = 0;
    int idleFrames_ = 0;
    ShaderProgram::Dialect dialect_ = ShaderProgram::Dialect::Desktop330;
    bool ready_ = false;
};
