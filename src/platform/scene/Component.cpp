#include "platform/scene/Component.h"

#include <atomic>
#include <cassert>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

Transform& Component::transform() const {
    return owner_->transform();
}

Scene* Component::scene() const {
    return owner_ ? owner_->scene() : nullptr;
}

const Services& Component::services() const {
    Scene* s = scene();
    assert(s && "services() needs the object to be in a scene");
    // A release build answers with no services rather than dereferencing null; every service
    // pointer is then null, which callers already have to allow for.
    static const Services none{};
    return s ? s->services() : none;
}

uint64_t Component::nextId() {
    // Scenes are built on a loader thread while the window draws another; ids must not repeat.
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
