// Where names go on the screen: by importance, never on each other, never on the interface,
// never cut by the edge; the target's name always somewhere readable.

#include "SpaceObjects/LabelLayout.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

namespace {

constexpr glm::vec2 Screen{1280.0f, 720.0f};

LabelLayout::Request name(glm::vec2 body, int rank, float width = 80, float height = 20) {
    LabelLayout::Request r;
    r.body = body;
    r.anchor = body - glm::vec2(0, 12);  // hangs 12 px below the body's centre
    r.size = {width, height};
    r.rank = rank;
    return r;
}

bool overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool inside(const UiRect& a) {
    return a.min.x >= 0 && a.min.y >= 0 && a.max.x <= Screen.x && a.max.y <= Screen.y;
}

TEST(LabelLayout, TheMoreImportantNameKeepsItsPlaceAndTheOtherMovesOrGoes) {
    // A planet and a dwarf planet side by side: their names would print over each other.
    const std::vector<LabelLayout::Request> requests = {name({600, 400}, 4), name({620, 402}, 2)};
    const auto placed = LabelLayout::place(requests, {}, Screen);
    ASSERT_TRUE(placed[1].shown);
    // The planet's name hangs where it would: centred under its body.
    EXPECT_FLOAT_EQ(placed[1].box.center().x, 620);
    EXPECT_FLOAT_EQ(placed[1].box.max.y, 390);
    if (placed[0].shown) {
        EXPECT_FALSE(overlap(placed[0].box, placed[1].box));
    }
}

TEST(LabelLayout, ACrowdShowsOnlyNamesThatDoNotTouch) {
    // Twelve star names stacked within a few pixels, as galaxies at a million light years.
    std::vector<LabelLayout::Request> requests;
    for (int i = 0; i < 12; ++i) requests.push_back(name({640.0f + i, 360.0f + i}, 6));
    const auto placed = LabelLayout::place(requests, {}, Screen);
    int shown = 0;
    for (size_t i = 0; i < placed.size(); ++i) {
        if (!placed[i].shown) continue;
        ++shown;
        for (size_t j = i + 1; j < placed.size(); ++j)
            if (placed[j].shown) {
                EXPECT_FALSE(overlap(placed[i].box, placed[j].box)) << i << j;
            }
    }
    EXPECT_GE(shown, 2);
    EXPECT_LT(shown, 12);
}

TEST(LabelLayout, NamesKeepOffTheInterfaceAndInsideTheScreen) {
    const UiRect button{{560, 360}, {720, 400}};  // right where a name would hang
    struct Case {
        const char* what;
        LabelLayout::Request request;
        bool shown;
    } cases[] = {
        {"under a button: moves above its body", name({640, 410}, 2), true},
        {"cut by the left edge: moves in", name({10, 300}, 3), true},
        {"cut by the bottom edge: moves in", name({900, 15}, 3), true},
        {"body off the screen: no name", name({-200, 300}, 3), false},
        {"the target under a button: still shown", name({640, 400}, 0, 200, 30), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto placed = LabelLayout::place({c.request}, {button}, Screen);
        EXPECT_EQ(placed[0].shown, c.shown);
        if (!placed[0].shown) continue;
        EXPECT_TRUE(inside(placed[0].box));
        EXPECT_FALSE(overlap(placed[0].box, button));
    }
}

TEST(LabelLayout, TheTargetsNameFindsRoomBesideAPanelAcrossItsBody) {
    // A facts panel across the whole lower half and a button row across the top: the target's
    // name still finds a free row, not under either.
    const std::vector<UiRect> interface = {{{0, 0}, {1280, 380}}, {{0, 650}, {1280, 720}}};
    const auto placed = LabelLayout::place({name({640, 390}, 0, 120, 24)}, interface, Screen);
    ASSERT_TRUE(placed[0].shown);
    for (const UiRect& r : interface) EXPECT_FALSE(overlap(placed[0].box, r));
}

TEST(LabelLayout, ABoxShowsARingOnlyWhereItsBandIs) {
    // A ring of radii 1.2 to 2.3 at 10 units in front of the eye; the focal length of 600 px
    // puts one unit at 60 px on the screen there. Face on, the band is the annulus 72 to 138
    // px from the screen's centre; seen from 10° above its plane it is a thin ellipse, 276 px
    // wide and 48 high, its near arc below the centre;
    // edge on, a line along the centre row.
    constexpr float Focal = 600.0f;
    const glm::vec2 c = Screen * 0.5f;
    const double tilt = 10.0 * 3.14159265358979323846 / 180.0;
    const LabelLayout::Ring faceOn{{0, 0, 10}, {0, 0, -1}, 1.2, 2.3, nullptr};
    const LabelLayout::Ring tilted{{0, 0, 10}, {0, std::cos(tilt), -std::sin(tilt)}, 1.2, 2.3, nullptr};
    const LabelLayout::Ring edgeOn{{0, 0, 10}, {0, 1, 0}, 1.2, 2.3, nullptr};
    // A ring the eye stands in the plane of, inside its band, seen along the band.
    const LabelLayout::Ring around{{-1.8, 0, 0}, {0, 1, 0}, 1.2, 2.3, nullptr};
    auto box = [&](float x0, float y0, float x1, float y1) {
        return UiRect{c + glm::vec2(x0, y0), c + glm::vec2(x1, y1)};
    };
    const struct {
        const char* what;
        const LabelLayout::Ring& ring;
        UiRect box;
        bool covers;
    } cases[] = {
        {"face on, in the gap about the centre", faceOn, box(-40, -10, 40, 10), false},
        {"face on, across the band", faceOn, box(90, -10, 120, 10), true},
        {"face on, just inside the inner edge", faceOn, box(-10, 40, 10, 60), false},
        {"face on, just outside the outer edge", faceOn, box(100, 100, 200, 120), false},
        {"face on, wider than the ring", faceOn, box(-400, -200, 400, 200), true},
        {"tilted, over the near arc", tilted, box(-20, -23, 20, -16), true},
        {"tilted, above the ellipse", tilted, box(-20, 30, 20, 50), false},
        {"tilted, in the ellipse's hole", tilted, box(-20, -4, 20, 4), false},
        {"edge on, across the line", edgeOn, box(90, -8, 130, 8), true},
        {"edge on, just above the line", edgeOn, box(90, 2, 130, 20), false},
        {"edge on, beyond the rim", edgeOn, box(150, -8, 200, 8), false},
        {"from inside the band, along it", around, box(-20, -5, 20, 5), true},
        {"from inside the band, above it", around, box(-20, 10, 20, 30), false},
    };
    for (const auto& k : cases)
        EXPECT_EQ(LabelLayout::coversRing(k.box, k.ring, Screen, Focal), k.covers) << k.what;
}

TEST(LabelLayout, NamesKeepOffRingsButTheirOwnBodys) {
    // Saturn's rings face on about the centre of the screen: a far planet's name that would
    // hang over the band moves off it or goes; Saturn's own name may lie across it.
    int saturn = 0;
    const LabelLayout::Ring rings{{0, 0, 10}, {0, 0, -1}, 1.2, 2.3, &saturn};
    const glm::vec2 onBand = Screen * 0.5f + glm::vec2(100, 0);
    LabelLayout::Request far = name(onBand, 2);
    LabelLayout::Request own = name(onBand, 0);
    own.named = &saturn;
    const auto placed = LabelLayout::place({far, own}, {}, Screen, {}, {}, {rings}, 600.0f);
    ASSERT_TRUE(placed[1].shown);
    EXPECT_TRUE(LabelLayout::coversRing(placed[1].box, rings, Screen, 600.0f));
    if (placed[0].shown) {
        EXPECT_FALSE(LabelLayout::coversRing(placed[0].box, rings, Screen, 600.0f));
    }
}

}  // namespace
