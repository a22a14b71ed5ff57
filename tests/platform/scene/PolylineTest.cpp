/*
 * Checks how a Polyline keeps its points, segment colours and revision in step under edits, and
 * how a LineSet creates lines in a scene and removes them. A line of n points has n - 1 segments,
 * and each can hold its own colour until the whole line is coloured again. Edits with a bad index
 * change nothing, while a real change to a point raises the revision.
 */
#include "platform/scene/Polyline.h"

#include "platform/scene/LineSet.h"
#include "platform/scene/Scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const glm::vec4 Red{1, 0, 0, 1};
const glm::vec4 Cyan{0, 1, 1, 1};

// The last point repeats the first to close the path, so five points give four segments, numbered
// 0 to 3.
std::vector<glm::vec3> square() {
    return {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
}

TEST(Polyline, NewPointsTakeTheWholeLineColourOnEverySegment) {
    Polyline line;
    // The colour is set while the line has no segments, so it must be remembered and given to
    // those that setPoints makes.
    line.setColor(Cyan * 0.5f);
    line.setPoints(square());
    ASSERT_EQ(line.segmentCount(), 4u);
    for (std::size_t k = 0; k < line.segmentCount(); ++k)
        EXPECT_EQ(line.segmentColor(k), Cyan * 0.5f) << "segment " << k;
}

TEST(Polyline, SegmentColourChangesOnlyThatSegmentUntilTheWholeLineIsRecoloured) {
    Polyline line;
    line.setPoints(square());
    line.setColor(Cyan * 0.5f);
    line.setSegmentColor(2, Red);
    EXPECT_EQ(line.segmentColor(1), Cyan * 0.5f);
    EXPECT_EQ(line.segmentColor(2), Red);
    EXPECT_EQ(line.segmentColor(3), Cyan * 0.5f);
    line.setColor(Cyan);
    EXPECT_EQ(line.segmentColor(2), Cyan);
}

TEST(Polyline, OutOfRangeEditsAreIgnoredAndReadsAreHarmless) {
    Polyline line;
    line.setColor(Cyan);
    line.setPoints(square());
    const auto before = line.points();
    const auto revision = line.revision();
    // The valid points are 0 to 4, so 5 is the first index past the end.
    line.setPoint(5, {9, 9, 9});
    line.setSegmentColor(4, Red);  // there are 4 segments: 0..3
    EXPECT_EQ(line.points(), before);
    EXPECT_EQ(line.revision(), revision);
    EXPECT_EQ(line.point(99), glm::vec3(0.0f));
    // A colour read past the end falls back to the whole-line colour, while a point read past the
    // end gives zero.
    EXPECT_EQ(line.segmentColor(99), Cyan);
}

TEST(Polyline, ReplacingAPointKeepsTheOthersAndMarksTheLineChanged) {
    Polyline line;
    line.setPoints(square());
    const auto revision = line.revision();
    line.setPoint(2, {5, 5, 5});
    EXPECT_EQ(line.point(2), glm::vec3(5, 5, 5));
    EXPECT_EQ(line.point(1), glm::vec3(1, 0, 0));
    EXPECT_EQ(line.point(3), glm::vec3(0, 1, 0));
    // Only growth is required, so the check does not depend on how far one edit moves the
    // revision.
    EXPECT_GT(line.revision(), revision);
}

TEST(Polyline, FewerThanTwoPointsHaveNoSegments) {
    // Zero is the case to watch: an unsigned n - 1 would wrap to a huge segment count.
    for (std::size_t n : {0u, 1u}) {
        Polyline line;
        line.setPoints(std::vector<glm::vec3>(n, glm::vec3(1.0f)));
        EXPECT_EQ(line.segmentCount(), 0u) << n << " points";
    }
}

TEST(LineSet, OneSetPerSceneHoldingNamedLinesOnTheirLayer) {
    Scene scene;
    GameObject& parent = scene.createObject("Sun");
    LineSet& set = LineSet::of(scene);
    EXPECT_EQ(&LineSet::of(scene), &set);
    Polyline& line = set.create("Earth's Trajectory", 3, &parent.transform());
    EXPECT_EQ(line.gameObject().name, "Earth's Trajectory");
    EXPECT_EQ(line.gameObject().layer, 3);
    // The parent is recorded as a reference frame, not as the owner in the tree, which is why the
    // Sun has no children below.
    EXPECT_EQ(line.relativeTo, &parent.transform());
    EXPECT_TRUE(line.active);
    EXPECT_EQ(scene.find("Earth's Trajectory"), &line.gameObject());
    // The bodies' own children are left alone.
    EXPECT_EQ(parent.transform().childCount(), 0u);
}

TEST(LineSet, RemovedLinesLeaveAtTheEndOfTheFrameAndForeignLinesStay) {
    Scene scene;
    LineSet& set = LineSet::of(scene);
    Polyline& mine = set.create("Linear Trajectory", 0, nullptr);
    GameObject& elsewhere = scene.createObject("Other");
    Polyline& foreign = elsewhere.addComponent<Polyline>();
    // The set did not create this line, so the call must leave both the component and its object
    // in place.
    set.remove(foreign);
    set.remove(mine);
    EXPECT_EQ(scene.find("Linear Trajectory"), nullptr);  // no frame running: at once
    EXPECT_EQ(scene.find("Other"), &elsewhere);
    EXPECT_EQ(elsewhere.getComponent<Polyline>(), &foreign);
}

}  // namespace
