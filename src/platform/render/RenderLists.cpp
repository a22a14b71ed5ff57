/*
 * Walks the scene tree and sorts the drawable components it finds into one list per type. A
 * collect empties the lists, descends from each root, and lets accept lead every enabled component
 * to the visit overload for its type, where the last conditions are checked. The lists hold
 * pointers, not copies, so they serve only while those components live and are collected afresh
 * for each frame.
 */
#include "platform/render/RenderLists.h"

#include "platform/scene/AtmosphereEffect.h"
#include "platform/scene/CloudSphere.h"
#include "platform/scene/CoronaEffect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LensFlare.h"
#include "platform/scene/Light.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/ModelMesh.h"
#include "platform/scene/ParticleEmitter.h"
#include "platform/scene/Polyline.h"
#include "platform/scene/ProminenceEffect.h"
#include "platform/scene/RingEffect.h"
#include "platform/scene/Scene.h"
#include "platform/scene/ScreenLine.h"
#include "platform/scene/SpriteRenderer.h"
#include "platform/scene/StarPoints.h"
#include "platform/scene/Starfield.h"
#include "platform/scene/TextLabel.h"
#include "platform/scene/ThrusterFlame.h"
#include "platform/scene/Transform.h"
#include "platform/scene/WarpBubble.h"

// Every list needs its line here: one left out would keep pointers from the frame before and could
// draw its components twice.
void RenderLists::clear() {
    meshes.clear();
    atmospheres.clear();
    cloudLayers.clear();
    rings.clear();
    coronas.clear();
    prominences.clear();
    emitters.clear();
    starfields.clear();
    realStars.clear();
    polylines.clear();
    screenLines.clear();
    sprites.clear();
    flares.clear();
    labels.clear();
    lights.clear();
    models.clear();
    flames.clear();
    bubbles.clear();
}

void RenderLists::collect(const Scene& scene) {
    clear();
    for (std::size_t i = 0; i < scene.rootCount(); ++i) walk(*scene.root(i));
}

void RenderLists::walk(const GameObject& o) {
    // Returning here drops the whole subtree, so an object the walk reaches has only active
    // ancestors and activeSelf is enough.
    if (!o.activeSelf()) return;
    for (const auto& c : o.components())
        if (c->enabled) c->accept(*this);
    for (std::size_t i = 0; i < o.transform().childCount(); ++i)
        walk(o.transform().child(i)->gameObject());
}

void RenderLists::visit(const MeshRenderer& c) {
    meshes.push_back(&c);
}
void RenderLists::visit(const AtmosphereEffect& c) {
    if (c.active) atmospheres.push_back(&c);
}
void RenderLists::visit(const CloudSphere& c) {
    if (c.active) cloudLayers.push_back(&c);
}
void RenderLists::visit(const RingEffect& c) {
    if (c.active) rings.push_back(&c);
}
void RenderLists::visit(const CoronaEffect& c) {
    if (c.active) coronas.push_back(&c);
}
void RenderLists::visit(const ProminenceEffect& c) {
    if (c.active) prominences.push_back(&c);
}
void RenderLists::visit(const ParticleEmitter& c) {
    // An emitter that has stopped is listed too: its live particles must go on ageing, and the
    // renderer discards the point cloud of an emitter missing from the list.
    emitters.push_back(&c);
}
void RenderLists::visit(const Starfield& c) {
    starfields.push_back(&c);
}
void RenderLists::visit(const StarPoints& c) {
    realStars.push_back(&c);
}
void RenderLists::visit(const Polyline& c) {
    // The universe's lines hang under one set of their own, outside the bodies they follow: a
    // line whose space is switched off (the universe behind a showcase screen or the menu)
    // would otherwise still cross those screens.
    const bool spaceShown = !c.relativeTo || c.relativeTo->gameObject().activeInHierarchy();
    // Without relativeTo the line uses its own object's space, which the walk has already found
    // active. One segment takes two points.
    if (c.active && spaceShown && c.pointCount() >= 2) polylines.push_back(&c);
}
void RenderLists::visit(const ScreenLine& c) {
    if (c.active) screenLines.push_back(&c);
}
void RenderLists::visit(const SpriteRenderer& c) {
    sprites.push_back(&c);
}
void RenderLists::visit(const LensFlare& c) {
    flares.push_back(&c);
}
void RenderLists::visit(const TextLabel& c) {
    if (!c.text.empty()) labels.push_back(&c);
}
void RenderLists::visit(const Light& c) {
    // A light of zero intensity is kept: the renderer may still pick it as a body's nearest, which
    // leaves that body dark.
    lights.push_back(&c);
}
void RenderLists::visit(const ModelMesh& c) {
    if (c.geometry) models.push_back(&c);
}
void RenderLists::visit(const ThrusterFlame& c) {
    if (c.throttle > 0) flames.push_back(&c);
}
void RenderLists::visit(const WarpBubble& c) {
    bubbles.push_back(&c);
}
