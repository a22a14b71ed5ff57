/*
 * Runs a small table of surface kinds and colour counts through Material::stormColor, which must
 * give a colour for a gas giant with four colours and zero in all four components otherwise.
 */
#include "platform/scene/Material.h"

#include <gtest/gtest.h>

TEST(Material, OnlyAGasGiantWithAFourthColourHasAStorm) {
    const glm::vec4 red(0.76f, 0.42f, 0.28f, 0.5f);
    const struct {
        const char* what;
        Material::SurfaceKind kind;
        int colours;
        bool storm;
    } cases[] = {
        {"gas giant with four colours", Material::SurfaceKind::GasGiant, 4, true},
        {"gas giant with three", Material::SurfaceKind::GasGiant, 3, false},
        {"rocky body with four", Material::SurfaceKind::Rocky, 4, false},
        {"ice giant with four", Material::SurfaceKind::IceGiant, 4, false},
    };
    for (const auto& c : cases) {
        Material m;
        m.kind = c.kind;
        // Index 3 gets the red with alpha 0.5 and the others get white, so a colour taken from the
        // wrong index would not match.
        for (int i = 0; i < c.colours; ++i) m.colors.push_back(i == 3 ? red : glm::vec4(1.0f));
        const glm::vec4 storm = Material::stormColor(m);
        if (c.storm) {
            // The colour of the storm, made fully present whatever alpha was entered.
            EXPECT_EQ(storm, glm::vec4(0.76f, 0.42f, 0.28f, 1.0f)) << c.what;
        } else {
            EXPECT_EQ(storm, glm::vec4(0.0f)) << c.what;
        }
    }
}
