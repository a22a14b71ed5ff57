/*
 * Assembles the loading scene: a canvas, a stretched panel, two centred lines and one child per
 * quotation. The helper text places a line by its anchors; build creates the pieces in a fixed
 * order and finishes with the LoadingScreen, which takes over the function that starts the load.
 */
#include "app/assembly/LoadingSceneBuilder.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTextLabel.h"

namespace {

UiTextLabel& text(GameObject& parent, const char* name, const std::string& value, float y0,
                  float y1) {
    GameObject& object = parent.createChild(name);
    RectTransform& r = object.addComponent<RectTransform>();
    // Each line spans 0.1 to 0.9 of its parent's width; y0 and y1 are its lower and upper edges as
    // fractions of the parent's height.
    r.anchorMin = {0.1f, y0};
    r.anchorMax = {0.9f, y1};
    r.sizeDelta = glm::vec2(0.0f);
    UiTextLabel& label = object.addComponent<UiTextLabel>(value);
    label.alignment = TextAlignment::MiddleCenter;
    return label;
}

}  // namespace

const LoadingSceneBuilder::Quote LoadingSceneBuilder::Quotes[] = {
    {"Equipped with his five senses, man explores the universe around him and calls the "
     "adventure Science.",
     "Edwin Hubble"},
    {"Earth is the cradle of humanity, but one cannot live in a cradle forever.",
     "Konstantin Tsiolkovsky"},
    {"The Earth is a very small stage in a vast cosmic arena.", "Carl Sagan"},
    {"Nature uses as little as possible of anything.", "Johannes Kepler"},
    {"The important thing is not to stop questioning.", "Albert Einstein"},
};
// Follows the list above, so a new quotation needs no other change for build to include it.
const int LoadingSceneBuilder::QuoteCount = static_cast<int>(sizeof(Quotes) / sizeof(Quotes[0]));

LoadingScreen& LoadingSceneBuilder::build(Scene& scene, LoadingScreen::LoadStarter startLoad) {
    GameObject& canvas = scene.createObject("Loading Canvas");
    canvas.addComponent<Canvas>();
    GameObject& panel = canvas.createChild("LoadingPanel");
    panel.addComponent<RectTransform>().stretch();
    text(panel, "LoadingText", "Loading the universe…", 0.55f, 0.65f).bold = true;
    text(panel, "LoadingPercentage", "", 0.45f, 0.55f);
    GameObject& quotes = panel.createChild("Quotes");
    quotes.addComponent<RectTransform>().stretch();
    // All quotations are laid out on the same spot, the text from 0.18 to 0.34 and the author
    // below it from 0.1 to 0.18, so only one may be visible at a time.
    for (int i = 0; i < QuoteCount; ++i) {
        GameObject& quote = quotes.createChild("Quote " + std::to_string(i));
        quote.addComponent<RectTransform>().stretch();
        text(quote, "QuoteText", std::string("“") + Quotes[i].text + "”", 0.18f, 0.34f);
        text(quote, "QuoteAuthor", std::string("— ") + Quotes[i].author, 0.1f, 0.18f);
    }
    // Added last: the caption, figure and quotations are children 0, 1 and 2 by then.
    return panel.addComponent<LoadingScreen>(std::move(startLoad));
}
