#include "platform/render/StarPass.h"

#include "platform/scene/StarPoints.h"

#include "platform/gl/GlApi.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cstddef>
#include <string>

namespace {

constexpr std::size_t MergeGap = 256;

// A star's light from its apparent magnitude m: stars at the limit get a faint pixel, each
// magnitude brighter is 2.512 times the light, spread over a larger point once a pixel is full.
const char* const VertexSource =
    "layout(location = 0) in vec3 a_parsecs;\n"
    "layout(location = 1) in float a_absMag;\n"
    "layout(location = 2) in vec3 a_color;\n"
    "layout(location = 3) in float a_shown;\n"
    "layout(location = 4) in float a_temperature;\n"
    "uniform mat4 u_viewProj;\n"
    "uniform mat3 u_skyTurn;\n"
    "uniform vec3 u_observer;\n"
    "uniform vec3 u_beta;\n"
    "uniform float u_gamma;\n"
    "uniform vec4 u_doppler[DOPPLER_SAMPLES];\n"
    "uniform float u_limit;\n"
    "uniform float u_brightness;\n"
    "uniform float u_farZ;\n"
    "out vec4 v_color;\n"
    // The table of colours and magnitude losses, between its samples in log2 of t.
    "vec4 doppler(float t) {\n"
    "  float x = clamp((log2(max(t, 1.0)) - DOPPLER_FIRST) * DOPPLER_STEPS, 0.0,\n"
    "                  float(DOPPLER_SAMPLES - 1));\n"
    "  int i = min(int(x), DOPPLER_SAMPLES - 2);\n"
    "  return mix(u_doppler[i], u_doppler[i + 1], x - float(i));\n"
    "}\n"
    "void main() {\n"
    "  vec3 d = a_parsecs - u_observer;\n"
    "  float r = max(length(d), 5e-8);\n"
    "  vec3 towards = d / r;\n"
    "  float m = a_absMag + 5.0 * log2(r) * 0.30103 - 5.0;\n"
    "  vec3 color = a_color;\n"
    "  if (u_gamma > 1.0) {\n"
    "    float rest = a_temperature * 0.10352;\n"
    "    float shift = 1.0 / (u_gamma * (1.0 - dot(u_beta, towards)));\n"
    "    vec4 seen = doppler(rest * shift);\n"
    "    color = seen.rgb;\n"
    "    m += seen.a - doppler(rest).a;\n"
    "  }\n"
    "  float light = exp2((u_limit - m) * 1.32193) * 0.35;\n"
    "  float size = clamp(1.0 + 1.4 * sqrt(max(light - 1.0, 0.0)), 1.0, 12.0);\n"
    "  float alpha = clamp(light, 0.0, 1.0) * u_brightness * a_shown;\n"
    // Within 1000 AU a star is a body of the scene, drawn as such.
    "  if (r < 0.00485) alpha = 0.0;\n"
    "  gl_Position = u_viewProj * vec4(u_skyTurn * towards, 0.0);\n"
    // Points at infinity sit on the far plane, so every body hides them; a star that is off
    // or too faint is moved out (StarPoints::faintestShown says where that starts).
    "  gl_Position.z = gl_Position.w * u_farZ;\n"
    "  if (alpha < 0.02) gl_Position = vec4(2.0, 2.0, 2.0, 1.0);\n"
    "  gl_PointSize = size;\n"
    "  v_color = vec4(color, alpha);\n"
    "}\n";
const char* const FragmentSource =
    "in vec4 v_color;\n"
    "out vec4 o_color;\n"
    "void main() {\n"
    "  float r = length(gl_PointCoord * 2.0 - 1.0);\n"
    "  float a = v_color.a * clamp(1.3 - 1.3 * r, 0.0, 1.0);\n"
    "  o_color = vec4(v_color.rgb * a, a);\n"
    "}\n";
const char* const LineVertexSource =
    "layout(location = 0) in vec3 a_parsecs;\n"
    "uniform mat4 u_viewProj;\n"
    "uniform mat3 u_skyTurn;\n"
    "uniform vec3 u_observer;\n"
    "uniform float u_farZ;\n"
    "void main() {\n"
    "  vec3 d = a_parsecs - u_observer;\n"
    "  gl_Position = u_viewProj * vec4(u_skyTurn * normalize(d), 0.0);\n"
    "  gl_Position.z = gl_Position.w * u_farZ;\n"
    "}\n";
const char* const LineFragmentSource =
    "uniform float u_alpha;\n"
    "out vec4 o_color;\n"
    "void main() { o_color = vec4(vec3(0.35, 0.5, 0.8) * u_alpha, u_alpha); }\n";

// The table's shape, from StarPoints, as the shader's constants.
std::string withDopplerTable(const char* source) {
    return "#define DOPPLER_SAMPLES " + std::to_string(StarPoints::DopplerSamples) +
           "\n#define DOPPLER_FIRST " + std::to_string(StarPoints::DopplerLog2First) +
           "\n#define DOPPLER_STEPS " + std::to_string(StarPoints::DopplerStepsPerOctave) +
           "\n" + source;
}

}  // namespace

bool StarPass::init(ShaderProgram::Dialect dialect, std::string* error) {
    return points_.build("stars", withDopplerTable(VertexSource), FragmentSource, dialect,
                         error) &&
           lines_.build("star figures", LineVertexSource, LineFragmentSource, dialect, error);
}

void StarPass::upload(const StarPoints& stars) {
    const auto& list = *stars.stars;
    const std::vector<uint32_t> none;
    const auto& segments = stars.segments ? *stars.segments : none;
    buffers_.upload(list.data(), list.size(), sizeof(StarVertex), segments.data(), segments.size(),
                    {{0, 3, offsetof(StarVertex, parsecs)},
                     {1, 1, offsetof(StarVertex, absoluteMagnitude)},
                     {2, 3, offsetof(StarVertex, color)},
                     {3, 1, offsetof(StarVertex, shown)},
                     {4, 1, offsetof(StarVertex, temperature)}});
    count_ = int(list.size());
    indexCount_ = int(segments.size());
    uploaded_ = &list;
    uploadedSegments_ = stars.segments.get();
    keep_ = stars.stars;
}

void StarPass::draw(const StarPoints& stars, const glm::mat4& viewProj, bool reversedDepth,
                    bool submit) {
    drawCalls_ = 0;
    pointsSent_ = 0;
    if (!stars.stars || stars.stars->empty() || stars.brightness <= 0) return;
    if (uploaded_ != stars.stars.get() || uploadedSegments_ != stars.segments.get()) upload(stars);
    // The far plane: depth 0 with reversed depth (clip range 0..1), just inside 1 otherwise.
    const float farZ = reversedDepth ? 0.0f : 0.999999f;
    buffers_.bind();
    if (stars.lineAlpha > 0 && indexCount_ > 0) {
        lines_.use();
        lines_.set("u_viewProj", viewProj);
        lines_.set("u_skyTurn", stars.skyTurn);
        lines_.set("u_observer", stars.observerParsecs);
        lines_.set("u_farZ", farZ);
        lines_.set("u_alpha", stars.lineAlpha * stars.brightness);
        if (submit) glDrawElements(GL_LINES, indexCount_, GL_UNSIGNED_INT, nullptr);
        ++drawCalls_;
    }
    points_.use();
    points_.set("u_viewProj", viewProj);
    points_.set("u_skyTurn", stars.skyTurn);
    // Without its table the pass cannot shift the colours: the stars are drawn as at rest.
    const bool shifted = stars.gamma > 1 && stars.dopplerTable;
    points_.set("u_gamma", shifted ? stars.gamma : 1.0f);
    points_.set("u_beta", stars.beta);
    if (shifted) points_.set("u_doppler", stars.dopplerTable->data(), StarPoints::DopplerSamples);
    points_.set("u_observer", stars.observerParsecs);
    points_.set("u_farZ", farZ);
    points_.set("u_limit", stars.magnitudeLimit);
    points_.set("u_brightness", stars.brightness);
    if (stars.ranges.empty()) {
        if (submit) glDrawArrays(GL_POINTS, 0, count_);
        ++drawCalls_;
        pointsSent_ = count_;
    } else {
        drawInView(stars.ranges, viewProj, stars.skyTurn, submit);
    }
    glBindVertexArray(0);
}

// Under a software GL every vertex costs the program's own thread, drawn or not, so the runs
// whose cone lies wholly outside one of the view's four sides are not sent at all. A
// direction d (w = 0) is on the inner side of a side plane when (row 3 ± row 0 or 1)·d ≥ 0;
// a cone about a with half-angle θ ≤ 90° misses it when n̂·a < −sin θ. The stars' directions
// reach the view through the sky's turn T, so the planes are taken back through it: n·(T d) is
// (Tᵀ n)·d, exact for the squash of fast flight too. Each call costs the
// driver as much as some hundreds of vertices, so runs with less than MergeGap points between
// them go in one call with those points: the shader still leaves out any that cannot show.
void StarPass::drawInView(const std::vector<StarRange>& ranges, const glm::mat4& viewProj,
                          const glm::mat3& skyTurn, bool submit) {
    const glm::mat3 back = glm::transpose(skyTurn);
    glm::vec3 sides[4];
    for (int k = 0; k < 4; ++k) {
        const int row = k / 2;
        const float sign = (k % 2) ? -1.0f : 1.0f;
        const glm::vec3 n = back * glm::vec3(viewProj[0][3] + sign * viewProj[0][row],
                                             viewProj[1][3] + sign * viewProj[1][row],
                                             viewProj[2][3] + sign * viewProj[2][row]);
        const float length = glm::length(n);
        sides[k] = length > 0 ? n / length : glm::vec3(0.0f);
    }
    std::size_t runFirst = 0, runEnd = 0;
    auto flush = [&] {
        if (runEnd > runFirst) {
            if (submit) glDrawArrays(GL_POINTS, GLint(runFirst), GLsizei(runEnd - runFirst));
            ++drawCalls_;
            pointsSent_ += long(runEnd - runFirst);
        }
    };
    for (const StarRange& r : ranges) {
        const std::size_t first = std::min<std::size_t>(r.first, std::size_t(count_));
        const std::size_t end = std::min<std::size_t>(first + r.count, std::size_t(count_));
        if (end <= first) continue;
        bool seen = true;
        if (r.sinReach < 1.0f)
            for (const glm::vec3& n : sides)
                if (glm::dot(n, r.axis) < -r.sinReach) {
                    seen = false;
                    break;
                }
        if (!seen) continue;
        if (first >= runEnd && first - runEnd <= MergeGap && runEnd > runFirst) {
            runEnd = end;
            continue;
        }
        flush();
        runFirst = first;
        runEnd = end;
    }
    flush();
}
