#pragma once
// What the scene-builder tests share: the shipped catalogue's text, to build from or to break,
// and the names of an object's children in the order the components read them.

#include "app/assembly/UniverseBuilder.h"
#include "platform/runtime/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline std::string catalogueText() {
    const Resources resources = Resources::defaultRoots();
    auto text = resources.readText(UniverseBuilder::CatalogueName);
    EXPECT_TRUE(text) << resources.lastError();
    return text ? *text : std::string();
}

inline std::vector<std::string> childNames(const GameObject& object) {
    std::vector<std::string> names;
    const Transform& t = object.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) names.push_back(t.child(i)->gameObject().name);
    return names;
}
