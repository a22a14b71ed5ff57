// Only the build with a window has the image writer.
#ifdef ASTROLABE_HAS_WINDOW

#include "app/cli/PorkchopPicture.h"

#include "SpaceshipDesign/PorkchopScale.h"

#include <stb_easy_font.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using Colour = std::array<uint8_t, 4>;

// The fourth component does not act as opacity: blend() takes that as a separate argument and
// stores 255 in the picture.
constexpr Colour Background{250, 250, 247, 255};
constexpr Colour Ink{30, 30, 34, 255};
constexpr Colour Line{20, 20, 24, 255};
constexpr Colour Marker{255, 255, 255, 255};
constexpr float TextScale = 2;

// An RGBA picture held as rows from the top, four bytes a pixel. Fills, lines and text all end in
// blend(), which drops pixels outside the picture, so callers may pass shapes that cross its
// edges.
class Canvas {
public:
    Canvas(int w, int h) : w_(w), h_(h), px_(size_t(w) * size_t(h) * 4) {
        fill(0, 0, w, h, Background);
    }
    // Moves the stored colour towards c by alpha: 250 blended with 20 at 0.5 gives 135. An alpha
    // above 1 counts as 1, and one of zero or less leaves the pixel alone.
    void blend(int x, int y, const Colour& c, double alpha) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_ || alpha <= 0) return;
        uint8_t* p = &px_[(size_t(y) * size_t(w_) + size_t(x)) * 4];
        const double a = std::min(1.0, alpha);
        for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::lround(p[k] + (c[size_t(k)] - p[k]) * a));
        p[3] = 255;
    }
    // The right and bottom edges are excluded, so neighbouring rectangles can share an edge
    // without painting a pixel twice.
    void fill(int x0, int y0, int x1, int y1, const Colour& c) {
        for (int y = std::max(0, y0); y < std::min(h_, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w_, x1); ++x) blend(x, y, c, 1);
    }
    // A line of the given width, its edge softened over a pixel.
    void line(double ax, double ay, double bx, double by, double width, const Colour& c) {
        // Paint reaches width / 2 + 0.5 from the line, so a box widened by the width holds it for
        // widths of 1 or more.
        const int x0 = int(std::floor(std::min(ax, bx) - width)), x1 = int(std::ceil(std::max(ax, bx) + width));
        const int y0 = int(std::floor(std::min(ay, by) - width)), y1 = int(std::ceil(std::max(ay, by) + width));
        const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const double px = x + 0.5 - ax, py = y + 0.5 - ay;
                // The nearest point of the segment as a fraction of its length. Clamping rounds
                // the ends; a line of zero length becomes a dot instead of dividing by zero.
                const double t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0, 1.0) : 0;
                const double d = std::hypot(px - t * dx, py - t * dy);
                // The distance sets the opacity: at width 3 a pixel is solid up to 1 from the
                // line, half covered at 1.5 and untouched from 2.
                blend(x, y, c, width / 2 + 0.5 - d);
            }
    }
    // Text with its top-left corner at (x, y); returns its width in pixels.
    int text(double x, double y, const std::string& s, const Colour& c) {
        // Up to a dozen strokes of 64 bytes each make one character.
        std::vector<char> buffer(s.size() * 1024 + 64);
        // The font library takes a non-const char pointer, hence the copy.
        std::string copy = s;
        unsigned char colour[4] = {c[0], c[1], c[2], c[3]};
        // The text is laid out from the origin in the font's own units; the loop below scales it
        // and moves it to (x, y).
        const int quads = stb_easy_font_print(0, 0, copy.data(), colour, buffer.data(),
                                              static_cast<int>(buffer.size()));
        const float* v = reinterpret_cast<const float*>(buffer.data());
        for (int q = 0; q < quads; ++q) {
            // Four vertices of x, y, z and a packed colour each; the quads are axis-aligned.
            const float* a = v + q * 16;
            // A vertex takes four floats, so eight floats on is the third vertex, the corner
            // opposite the first.
            const float* b = a + 8;
            fill(int(std::lround(x + a[0] * TextScale)), int(std::lround(y + a[1] * TextScale)),
                 int(std::lround(x + b[0] * TextScale)), int(std::lround(y + b[1] * TextScale)), c);
        }
        return textWidth(s);
    }
    static int textWidth(const std::string& s) {
        std::string copy = s;
        return int(stb_easy_font_width(copy.data()) * TextScale);
    }
    // Moves the pixels out, so the canvas must not be drawn on afterwards.
    RgbaImage image() && { return RgbaImage{w_, h_, std::move(px_)}; }

private:
    int w_, h_;
    std::vector<uint8_t> px_;
};

// One decimal below 10, none from there on: 9.5 stays "9.5" and 12.4 becomes "12".
std::string number(double v) {
    char s[32];
    std::snprintf(s, sizeof s, v < 10 ? "%.1f" : "%.0f", v);
    return s;
}

std::string day(DateTime d) { return d.toIso8601().substr(0, 10); }

// Month starts within [from, to], thinned to at most `most` of them.
std::vector<DateTime> monthTicks(DateTime from, DateTime to, int most) {
    std::vector<DateTime> all;
    int year = from.year(), month = from.month();
    // The bound stops the search after 2000 months, about 166 years.
    for (int k = 0; k < 2000; ++k) {
        const auto d = DateTime::fromCivil(year, month, 1, 0, 0, 0, 0, DateTime::Kind::Utc);
        if (!d || *d > to) break;
        // The search starts on the first of from's month, which usually lies before from itself.
        if (*d >= from) all.push_back(*d);
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    std::vector<DateTime> out;
    // Division rounded up keeps the count within the limit: 20 months with most = 8 give a step of
    // 3 and 7 ticks.
    const size_t step = std::max<size_t>(1, (all.size() + size_t(most) - 1) / size_t(most));
    for (size_t k = 0; k < all.size(); k += step) out.push_back(all[k]);
    return out;
}

// 0 at from and 1 at to; the two dates must differ.
double fraction(DateTime d, DateTime from, DateTime to) {
    return static_cast<double>(d.ticks() - from.ticks()) / static_cast<double>(to.ticks() - from.ticks());
}

}  // namespace

RgbaImage PorkchopPicture::draw(const PorkchopChart& chart, const std::string& title, int width,
                                int height) {
    width = std::max(width, 400);
    height = std::max(height, 300);
    Canvas c(width, height);
    const PorkchopScale scale(chart);
    const int n = chart.departures(), m = chart.arrivals();
    // The margins hold the labels and the colour bar. At the smallest size, 400 × 300, they still
    // leave a plot of 140 × 114 pixels.
    const int left = 110, top = 76, right = width - 150, bottom = height - 110;
    const double plotW = right - left, plotH = bottom - top;

    // Each pixel shows the nearest cell; arrivals run upwards.
    for (int y = top; y < bottom; ++y) {
        // Measured from the pixel's centre up from the bottom. At height 800 with 11 arrivals, the
        // lowest row gives 0.008, cell 0, and the top row 9.99, cell 10.
        const int j = std::clamp(int(std::lround((bottom - 1 - y + 0.5) / plotH * (m - 1))), 0, m - 1);
        for (int x = left; x < right; ++x) {
            const int i = std::clamp(int(std::lround((x - left + 0.5) / plotW * (n - 1))), 0, n - 1);
            const PorkchopCell& cell = chart.cell(i, j);
            // The cost is read from solved cells only; the other states have none to colour by.
            c.blend(x, y,
                    cell.state == PorkchopCell::State::Solved ? scale.cellColour(cell.cost.c3_km2s2)
                    : cell.state == PorkchopCell::State::OutsideFlightTimes ? Background
                                                                            : PorkchopScale::noTransferColour(),
                    1);
        }
    }
    // Grid positions, fractions included, to pixels: index 0 falls on the left edge and n - 1 on
    // the right, matching the cell lookup above so that contours lie over their colours. It needs
    // two or more departures, and py likewise two or more arrivals.
    const auto px = [&](double gx) { return left + gx / (n - 1) * plotW; };
    const auto py = [&](double gy) { return bottom - gy / (m - 1) * plotH; };
    for (const PorkchopScale::Segment& s : scale.contours(chart))
        c.line(px(s.a.x), py(s.a.y), px(s.b.x), py(s.b.y), 1.3, Line);

    // Frame, axes and their dates.
    c.line(left, top, right, top, 1, Ink);
    c.line(left, bottom, right, bottom, 1, Ink);
    c.line(left, top, left, bottom, 1, Ink);
    c.line(right, top, right, bottom, 1, Ink);
    const DateTime d0 = chart.departureDate(0), d1 = chart.departureDate(n - 1);
    const DateTime a0 = chart.arrivalDate(0), a1 = chart.arrivalDate(m - 1);
    for (DateTime t : monthTicks(d0, d1, 8)) {
        const double x = left + fraction(t, d0, d1) * plotW;
        c.line(x, bottom, x, bottom + 6, 1, Ink);
        // The first seven characters are the year and month, as in 2031-05.
        const std::string label = t.toIso8601().substr(0, 7);
        c.text(x - Canvas::textWidth(label) / 2.0, bottom + 12, label, Ink);
    }
    for (DateTime t : monthTicks(a0, a1, 10)) {
        const double y = bottom - fraction(t, a0, a1) * plotH;
        c.line(left - 6, y, left, y, 1, Ink);
        const std::string label = t.toIso8601().substr(0, 7);
        // Subtracting the label's width aligns the labels on the right, clear of the tick marks.
        c.text(left - 10 - Canvas::textWidth(label), y - 6, label, Ink);
    }
    const std::string xTitle = "departure date (UTC)";
    c.text(left + plotW / 2 - Canvas::textWidth(xTitle) / 2.0, bottom + 40, xTitle, Ink);
    c.text(12, top - 24, "arrival date (UTC)", Ink);
    c.text(left, 16, title, Ink);

    // The colour bar with the contour levels.
    const int barX = right + 40, barW = 24;
    for (int y = top; y < bottom; ++y) {
        const double t = double(bottom - y) / plotH;
        // Equal steps up the bar multiply the value by equal factors: from 10 to 40, the middle is
        // 20.
        const double v = scale.low() * std::pow(scale.high() / scale.low(), t);
        c.fill(barX, y, barX + barW, y + 1, scale.colour(v));
    }
    // The inverse of the bar's formula, which puts a level's mark beside its own colour; low must
    // be above zero and differ from high.
    const auto barY = [&](double v) {
        return bottom - std::log(v / scale.low()) / std::log(scale.high() / scale.low()) * plotH;
    };
    for (double v : scale.levels()) {
        const double y = barY(v);
        c.line(barX - 4, y, barX + barW, y, 1.3, Line);
        c.text(barX + barW + 6, y - 6, number(v), Ink);
    }
    c.text(barX - 30, top - 24, "C3 km2/s2", Ink);
    // Swatches below the bar explain the colours that lie outside its range.
    c.fill(barX, bottom + 14, barX + barW, bottom + 30, PorkchopScale::aboveColour());
    c.text(barX + barW + 6, bottom + 16, "more", Ink);
    c.fill(barX, bottom + 38, barX + barW, bottom + 54, PorkchopScale::noTransferColour());
    c.text(barX + barW + 6, bottom + 40, "none", Ink);

    // The least departure energy.
    if (const auto best = chart.minimumC3()) {
        const double x = px(best->departureIndex), y = py(best->arrivalIndex);
        // The dark cross goes first, longer and wider than the white one, and so leaves an outline
        // that shows on light and dark cells alike.
        c.line(x - 9, y, x + 9, y, 3, Line);
        c.line(x, y - 9, x, y + 9, 3, Line);
        c.line(x - 8, y, x + 8, y, 1.5, Marker);
        c.line(x, y - 8, x, y + 8, 1.5, Marker);
        char line[200];
        std::snprintf(line, sizeof line,
                      "+ least C3 %.2f km2/s2: %s to %s, %.0f days, arrival excess %.2f km/s",
                      best->cost.c3_km2s2, day(best->departure).c_str(), day(best->arrival).c_str(),
                      best->flightDays, best->cost.arrivalExcess / 1000);
        c.text(left, height - 30, line, Ink);
    } else {
        c.text(left, height - 30, "no transfer in this range", Ink);
    }
    // image() can be called only on an rvalue, hence the move.
    return std::move(c).image();
}

#endif  // ASTROLABE_HAS_WINDOW
