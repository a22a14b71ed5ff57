/*
 * Drives the scene build from the frame loop: Start gathers the children and picks a quotation,
 * and Update passes through a caption frame and a launch frame before advancing the load step by
 * step. The flags starting and loading hold that order.
 */
#include "LoadingScreen.h"

#include "platform/runtime/CompositeFormat.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/RealTimeClock.h"
#include "platform/runtime/Services.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiTextLabel.h"

#include <algorithm>
#include <cmath>

void LoadingScreen::Start() {
    Transform& t = transform();
    if (Transform* c = t.child(0)) textLoading = c->gameObject().getComponent<UiTextLabel>();
    if (Transform* c = t.child(1)) textPercentage = c->gameObject().getComponent<UiTextLabel>();
    if (Transform* c = t.child(2)) quotes = &c->gameObject();
    if (scene() && services().clock) startTicks_ = services().clock->nowTicks();

    const int count = quotes ? static_cast<int>(quotes->transform().childCount()) : 0;
    if (count == 0) return;
    Random* random = scene() ? services().random : nullptr;
    // Without a random source the first panel is chosen, so one is still shown.
    shownQuote = random ? random->range(0, count) : 0;
    for (int i = 0; i < count; ++i)
        quotes->transform()
            .child(static_cast<std::size_t>(i))
            ->gameObject()
            .setActive(i == shownQuote);
}

// The square root makes early progress look faster: 0.25 reads as 50 %, 0.81 as 90 %.
std::string LoadingScreen::percentageText(float progress) {
    const double p = std::clamp(double(progress), 0.0, 1.0);
    return compositeFormat("{0:f0} %", {std::sqrt(p) * 100.0});
}

float LoadingScreen::pulseAlpha(double seconds) {
    // Folds the time into one 2 s period: 2.5 s gives r = 0.5 and alpha 0.5, 3 s gives the peak of
    // 1.
    const double r = std::clamp(seconds - 2.0 * std::floor(seconds / 2.0), 0.0, 2.0);
    return static_cast<float>(1.0 - std::abs(r - 1.0));
}

void LoadingScreen::Update() {
    if (!loading && !starting) {
        // The load begins on the second frame, so the first one shows the caption at once.
        if (startLoad) async = startLoad();
        // Set even if no load was made, so the starter is called only once.
        loading = true;
        return;
    }
    starting = false;
    if (async) {
        async->advance();
        if (textPercentage) textPercentage->text = percentageText(async->progress());
    }
    if (textLoading) {
        const int64_t now = scene() && services().clock ? services().clock->nowTicks() : 0;
        textLoading->color.a =
            pulseAlpha(double(now - startTicks_) / double(DateTime::TicksPerSecond));
    }
}
