// Where names go on the screen: by importance, never on each other, never on the interface,
// never cut by the edge; the target's name always somewhere readable.

#include "SpaceObjects/LabelLayout.h"

#include <gtest/gtest.h>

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

}  // namespace
