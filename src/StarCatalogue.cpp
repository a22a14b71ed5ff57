/*
 * Decodes the binary star catalogue in one forward pass and computes how bright a star looks from
 * a given place. parse checks the signature and four counts, then takes stars, figure segments,
 * names and figures in that order through one Cursor, so each section starts where the previous
 * one ended. The Cursor's reads check no bounds themselves; parse compares the bytes left with
 * what a section or record needs first. A failure returns no catalogue, not a partly filled one.
 */
#include "StarCatalogue.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <cstring>

namespace {

constexpr char Magic[8] = {'A', 'S', 'T', 'R', 'S', 'K', 'Y', '1'};
// Four floats and two 16-bit fields: 4 * 4 + 2 * 2 = 20. It must match what the star loop in parse
// reads.
constexpr std::size_t StarBytes = 20;
// Nearer than this (a hundredth of an AU) a star's magnitude is held, not infinite.
constexpr float NearestParsecs = 5e-8f;

// Little-endian reads from a cursor that knows how much is left.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : bytes_(bytes) {}
    // Subtracts rather than adding n to at_, so a huge n cannot wrap round.
    bool has(std::size_t n) const { return bytes_.size() - at_ >= n; }
    uint32_t u32() { return static_cast<uint32_t>(u16()) | static_cast<uint32_t>(u16()) << 16; }
    // The unsigned char casts keep a byte of 0x80 or more from being sign-extended.
    uint16_t u16() {
        const auto lo = static_cast<unsigned char>(bytes_[at_]);
        const auto hi = static_cast<unsigned char>(bytes_[at_ + 1]);
        at_ += 2;
        return static_cast<uint16_t>(lo | hi << 8);
    }
    uint8_t u8() { return static_cast<uint8_t>(bytes_[at_++]); }
    float f32() {
        const uint32_t bits = u32();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    std::string text(std::size_t n) {
        std::string s(bytes_.substr(at_, n));
        at_ += n;
        return s;
    }
    std::size_t left() const { return bytes_.size() - at_; }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

}  // namespace

std::optional<StarCatalogue> StarCatalogue::parse(std::string_view bytes, const std::string& file,
                                                  std::string* error) {
    auto fail = [&](const std::string& what) -> std::optional<StarCatalogue> {
        if (error)
            *error = file + ": " + what + " (rebuild it with tools/stars/build_stars.mjs)";
        return std::nullopt;
    };
    // 24 is the 8-byte signature plus four 32-bit counts.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0)
        return fail("not a star catalogue");
    Cursor c(bytes.substr(8));
    const uint32_t starCount = c.u32(), segmentCount = c.u32(), nameCount = c.u32(),
                   figureCount = c.u32();
    // Tested before the resize, so a damaged count cannot ask for memory the file has no data for.
    if (std::size_t(starCount) * StarBytes > c.left()) return fail("cut short in its stars");

    StarCatalogue out;
    out.stars.resize(starCount);
    for (Star& s : out.stars) {
        s.parsecs.x = c.f32();
        s.parsecs.y = c.f32();
        s.parsecs.z = c.f32();
        s.absoluteMagnitude = c.f32();
        // Signed thousandths: 650 gives 0.65, and 65436 reads as -100, giving -0.1.
        s.colourIndex = static_cast<int16_t>(c.u16()) / 1000.0f;
        s.flags = c.u16();
        if (!std::isfinite(s.parsecs.x) || !std::isfinite(s.parsecs.y) ||
            !std::isfinite(s.parsecs.z) || !std::isfinite(s.absoluteMagnitude))
            return fail("a star's place or magnitude is not a number");
    }
    if (std::size_t(segmentCount) * 8 > c.left()) return fail("cut short in its figures");
    out.segments.resize(std::size_t(segmentCount) * 2);
    for (uint32_t& i : out.segments) {
        i = c.u32();
        if (i >= starCount) return fail("a figure names a star it does not have");
    }
    for (uint32_t k = 0; k < nameCount; ++k) {
        // A 4-byte star index and a length byte; the text is checked once its length is known.
        if (!c.has(5)) return fail("cut short in its names");
        Name n;
        n.star = c.u32();
        const std::size_t length = c.u8();
        if (!c.has(length) || n.star >= starCount) return fail("a damaged name");
        n.text = c.text(length);
        out.names.push_back(std::move(n));
    }
    for (uint32_t k = 0; k < figureCount; ++k) {
        if (!c.has(9)) return fail("cut short in its constellations");
        Figure f;
        f.rightAscension = c.f32();
        f.declination = c.f32();
        const std::size_t length = c.u8();
        if (!c.has(length)) return fail("a damaged constellation name");
        f.name = c.text(length);
        out.figures.push_back(std::move(f));
    }
    return out;
}

// At 10 parsecs log10 is 1 and the absolute magnitude comes back unchanged; at 100 parsecs it is 5
// higher, so fainter.
float StarCatalogue::apparentMagnitude(const Star& star, const glm::vec3& observerParsecs) {
    const float d = std::max(glm::length(star.parsecs - observerParsecs), NearestParsecs);
    return star.absoluteMagnitude + 5.0f * std::log10(d) - 5.0f;
}
