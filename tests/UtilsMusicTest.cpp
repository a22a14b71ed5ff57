/*
 * Checks that a music index maps to its track name, that indexes outside the two tracks give the
 * first one, and that stepping modulo the track count returns to the start.
 */
#include <gtest/gtest.h>

#include "Utils.h"

TEST(UtilsMusic, TrackNamesByIndex) {
    struct Case {
        int index;
        const char* name;
    } cases[] = {
        {0, "Halvorsk - Thunder Dreams"},    {1, "Halvorsk - Frozen Star"},
        {2, "Halvorsk - Thunder Dreams"},    {-1, "Halvorsk - Thunder Dreams"},
        {1000, "Halvorsk - Thunder Dreams"},
    };
    // EXPECT_EQ lets the loop go on, so the streamed index names each failing row.
    for (const auto& c : cases) EXPECT_EQ(Utils::getMusicFile(c.index), c.name) << c.index;
}

TEST(UtilsMusic, TheSelectorCyclesThroughBothTracks) {
    // The settings screen advances with (index + 1) mod NUMBER_MUSIC_FILES.
    EXPECT_EQ(Utils::NUMBER_MUSIC_FILES, 2);
    int index = 0;
    index = (index + 1) % Utils::NUMBER_MUSIC_FILES;
    EXPECT_EQ(Utils::getMusicFile(index), "Halvorsk - Frozen Star");
    index = (index + 1) % Utils::NUMBER_MUSIC_FILES;
    EXPECT_EQ(Utils::getMusicFile(index), "Halvorsk - Thunder Dreams");
}
