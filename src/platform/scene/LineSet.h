#pragma once
// The scene's home for lines that belong to records rather than to scene objects (orbit
// lines, spacecraft paths): each line gets an object of its own under one "Lines" root, so
// the renderer finds every live line by walking the scene and the child order of the bodies
// is left alone.

#include "Component.h"

#include <string>

class GameObject;
class Polyline;
class Scene;
class Transform;

class LineSet : public ComponentOf<LineSet> {
public:
    /// Name of the root object that carries the set.
    static constexpr const char* RootName = "Lines";

    /// The scene's line set, created (as a root named RootName) on first use.
    static LineSet& of(Scene& scene);

    /// A new active line on an object named `name` on `layer`, its points relative to
    /// `relativeTo` (nullptr: the line's own object, which sits at the origin).
    Polyline& create(const std::string& name, int layer, Transform* relativeTo);
    /// Removes the line's object at the end of the frame. Lines of other sets are ignored.
    void remove(Polyline& line);
};
