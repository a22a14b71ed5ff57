#if defined(__EMSCRIPTEN__) && defined(ASTROLABE_HAS_WINDOW)
#include "app/runners/WebApp.h"

#include "Globals.h"
#include "Interface/InterfaceManager.h"
#include "Interface/KeyboardFocus.h"
#include "app/assembly/InterfaceBuilder.h"
#include "app/runners/AppSession.h"
#include "app/runners/DesktopFrame.h"
#include "app/runners/HeadlessRunner.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/Universe.h"
#include "platform/runtime/PreferenceStore.h"
#include "platform/scene/CameraProjection.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTree.h"
#include "platform/web/BrowserInput.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

namespace {

// The preferences live in the page's storage; the store reads and writes this file of the
// in-memory file system, which the page fills before the start and copies back on change.
const char* const PreferencesFile = "/preferences/preferences.json";

EM_JS(char*, storedPreferences, (), {
    var text = null;
    try { text = window.localStorage.getItem("astrolabe.preferences"); } catch (e) {}
    return text ? allocateUTF8(text) : 0;
});
EM_JS(void, storePreferences, (const char* text), {
    try { window.localStorage.setItem("astrolabe.preferences", UTF8ToString(text)); } catch (e) {}
});
EM_JS(void, offerDownload, (const char* path), {
    var file = UTF8ToString(path);
    var bytes = FS.readFile(file);
    var link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], {type: "image/png"}));
    link.download = file.split("/").pop();
    document.body.appendChild(link);
    link.click();
    document.body.removeChild(link);
    if (Module["onScreenshot"]) Module["onScreenshot"](link.download);
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
});
EM_JS(int, openLink, (const char* url), {
    var w = window.open(UTF8ToString(url), "_blank", "noopener");
    return 1;
});
EM_JS(void, reportProgress, (float progress, const char* what), {
    if (Module["onLoadingProgress"]) Module["onLoadingProgress"](progress, UTF8ToString(what));
});
// Whether the user did anything on the page since the last call (index.html notes every
// touch, mouse, wheel, key, typed text, back gesture and resize).
EM_JS(int, takeWake, (), {
    var woken = Module["woken"] ? 1 : 0;
    Module["woken"] = false;
    return woken;
});
EM_JS(void, reportReady, (), {
    if (Module["onReady"]) Module["onReady"]();
});

struct WebState {
    AppSession session;
    BrowserInput browser;
    std::map<std::string, int> savedPreferences;
    bool ready = false;
    long frames = 0;       ///< frames run (the scene's update)
    long framesDrawn = 0;  ///< of them, frames that drew something
    double lastFrameAt = 0;
    double frameMs = 0;  ///< the program's own time per frame, milliseconds, smoothed
    bool passTiming = false;
    /// The 3D view's pixels per drawn pixel of the canvas (astrolabe_scene_scale). 1 unless
    /// asked: under the software renderer the copy onto the canvas cost as much as the
    /// smaller view saved in the lighter views, and more in Earth's (see the performance
    /// notes); a phone's own GPU would copy it for next to nothing.
    double sceneScaleSet = 1.0;
    std::string stateJson;
};

WebState* web = nullptr;

std::string readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void frame() {
    WebState& w = *web;
    const double start = emscripten_get_now();
    // A resting view looks again after the desktop's resting wait, or at once when the user
    // does something: a still page runs a few frames a second, not one per animation frame.
    const bool woken = takeWake() != 0;
    if (w.session.resting() && !woken &&
        start - w.lastFrameAt < AppSession::RestingWait * 1000.0)
        return;
    w.lastFrameAt = start;
    w.browser.setKeyboardWanted(KeyboardFocus::held());
    if (!w.session.frame()) {
        emscripten_cancel_main_loop();
        return;
    }
    w.frameMs += (emscripten_get_now() - start - w.frameMs) * 0.1;
    ++w.frames;
    if (!w.session.resting()) ++w.framesDrawn;
    if (w.session.simulator() && !w.ready) {
        w.ready = true;
        reportReady();
    }
    // Every change of a setting is kept in the page's storage for the next visit.
    const auto& values = w.session.preferences().values();
    if (values != w.savedPreferences) {
        w.savedPreferences = values;
        const std::string text = readFile(PreferencesFile);
        if (!text.empty()) storePreferences(text.c_str());
    }
}

GameObject* findBody(GameObject& root, const std::string& name) {
    if (root.name == name && root.getComponent<SpaceObject>()) return &root;
    for (std::size_t i = 0; i < root.transform().childCount(); ++i)
        if (GameObject* g = findBody(root.transform().child(i)->gameObject(), name)) return g;
    return nullptr;
}

/// Where the active widgets are, in CSS pixels from the page's top-left corner, by name and
/// by "Parent/Name" (the first of a repeated name keeps the plain one): what a test taps.
nlohmann::json widgetRects(const Scene& scene, const InputSnapshot& in, double pixelRatio) {
    nlohmann::json out = nlohmann::json::object();
    const double r = pixelRatio > 0 ? pixelRatio : 1.0;
    for (const UiTree::Node& node :
         UiTree::collect(scene, glm::vec2(float(in.screenWidth), float(in.screenHeight)))) {
        const GameObject& o = *node.object;
        if (!o.getComponent<Button>() && !o.getComponent<Toggle>() &&
            !o.getComponent<Slider>() && !o.getComponent<Dropdown>())
            continue;
        const nlohmann::json rect = {{"x", node.rect.min.x / r},
                                     {"y", (in.screenHeight - node.rect.max.y) / r},
                                     {"width", node.rect.width() / r},
                                     {"height", node.rect.height() / r}};
        if (!out.contains(o.name)) out[o.name] = rect;
        if (const Transform* parent = o.transform().parent())
            out[parent->gameObject().name + "/" + o.name] = rect;
    }
    return out;
}

/// The time slider's band and its decades' ticks in CSS pixels from the page's top-left
/// corner, and whether it is shown: where a test puts a finger to set the time scale.
nlohmann::json timeSliderBand(Scene& scene, const InputSnapshot& in, double pixelRatio) {
    GameObject* canvas = scene.find("Canvas");
    const InterfaceManager* ui = canvas ? canvas->getComponent<InterfaceManager>() : nullptr;
    if (!ui) return nullptr;
    const LogarithmicSlider& band = ui->timeSlider;
    const double r = pixelRatio > 0 ? pixelRatio : 1.0;
    nlohmann::json decades = nlohmann::json::array();
    for (float x : band.stepPositionX) decades.push_back((band.x + x) / r);
    return {{"x", band.x / r},
            {"y", (in.screenHeight - band.y) / r},
            {"width", band.width / r},
            {"height", band.height / r},
            {"decades", decades},
            {"shown", ui->timeSliderActive}};
}

}  // namespace

extern "C" {

/// The program's state as JSON, with the fields of the headless report and the page's
/// screen: what the page's tests read.
EMSCRIPTEN_KEEPALIVE const char* astrolabe_state_json() {
    if (!web) return "{}";
    nlohmann::json j;
    if (Scene* scene = web->session.simulator()) {
        const InputSnapshot& in = web->session.input();
        HeadlessRunner::Report report = HeadlessRunner::stateReport(*scene, in.screenWidth,
                                                                     in.screenHeight);
        report.frames = web->frames;
        j = HeadlessRunner::toJson(report);
        j["framesDrawn"] = web->framesDrawn;
        j["loaded"] = true;
        j["widgets"] = widgetRects(*scene, in, web->browser.pixelRatio());
        j["timeSlider"] = timeSliderBand(*scene, in, web->browser.pixelRatio());
    } else {
        j["loaded"] = false;
    }
    const InputSnapshot& in = web->session.input();
    j["screen"] = {{"width", in.screenWidth},
                   {"height", in.screenHeight},
                   {"pixelRatio", web->browser.pixelRatio()},
                   {"fontSize", Globals::FONT_SIZE},
                   {"sceneScale", web->session.drawing().sceneScale()},
                   {"touches", in.touchCount()}};
    j["keyboardWanted"] = KeyboardFocus::held();
    // What a frame costs the program itself (update, draw calls, interface), milliseconds;
    // the rest of a frame's time is the browser's drawing.
    j["frameMs"] = web->frameMs;
    {
        const Renderer::FrameStats& st = web->session.drawing().renderer().stats();
        j["drawn"] = {{"meshes", st.meshes}, {"effects", st.effects}, {"triangles", st.triangles},
                      {"lines", st.lines}, {"sprites", st.sprites}, {"starfields", st.starfields},
                      {"stars", st.stars}, {"bakes", web->session.drawing().renderer().bakes()}};
    }
    // With pass timing on (astrolabe_pass_timing), each pass's share of the last frame,
    // waited for: what the browser's drawing of each pass costs.
    if (web->passTiming) {
        const Renderer::FrameStats& stats = web->session.drawing().renderer().stats();
        const DesktopFrame::Timing& t = web->session.drawing().timing();
        nlohmann::json passes = nlohmann::json::object();
        for (int i = 0; i < Renderer::PassCount; ++i)
            passes[Renderer::passName(Renderer::Pass(i))] = stats.passMilliseconds[i];
        passes["present"] = t.present;
        passes["interface"] = t.interface;
        j["passMs"] = passes;
    }
    web->stateJson = j.dump();
    return web->stateJson.c_str();
}

/// Puts the camera on a body at a distance of so many of its radii, leaving the menu if it
/// is open: the benchmark page's standard views. 0 when there is no such body.
EMSCRIPTEN_KEEPALIVE int astrolabe_view(const char* name, double radii) {
    if (!web || !web->session.simulator() || !name || !(radii > 0)) return 0;
    GameObject* root = web->session.simulator()->find("Universe");
    SpaceCamera* camera = Universe::spaceCameraComponent;
    GameObject* target = root ? findBody(*root, name) : nullptr;
    const SpaceObject* body = target ? target->getComponent<SpaceObject>() : nullptr;
    if (!camera || !body || !(body->radius > 0)) return 0;
    if (!Globals::mainScreenView) InterfaceBuilder::enterSimulation();
    camera->init(target, float(body->radius * radii) * Globals::Scale);
    return 1;
}

/// Times every pass of the frames to come, each waited for (1), or stops (0): what the
/// benchmark page reads to tell where the browser's drawing goes. Slows the frames.
EMSCRIPTEN_KEEPALIVE void astrolabe_pass_timing(int on) {
    if (!web) return;
    web->passTiming = on != 0;
    web->session.drawing().setTiming(web->passTiming);
}

/// Leaves every frame drawn in full, still or not (0), or lets a still view rest (1, the
/// default): the benchmark page draws every frame it counts.
EMSCRIPTEN_KEEPALIVE void astrolabe_resting(int on) {
    if (web) web->session.drawing().setRestingViews(on != 0);
}

/// Draws the 3D view at this many pixels per drawn pixel of the canvas (0 < scale <= 1; any
/// other value: 1), under the interface at the full ratio: the benchmark page's comparison.
EMSCRIPTEN_KEEPALIVE void astrolabe_scene_scale(double scale) {
    if (web) web->sceneScaleSet = scale > 0 && scale <= 1 ? scale : 1;
}

/// Where a body is drawn, in CSS pixels from the page's top-left corner, as JSON:
/// {"x", "y", "inView", "picks"} (inView false when it is behind the camera or off the screen;
/// picks true when a tap there takes this body, which is drawn there, disc, flare or name), or
/// {} when there is no such body. What a test taps to pick a body.
EMSCRIPTEN_KEEPALIVE const char* astrolabe_where(const char* name) {
    static std::string json;
    json = "{}";
    if (!web || !web->session.simulator() || !name) return json.c_str();
    GameObject* root = web->session.simulator()->find("Universe");
    GameObject* body = root ? findBody(*root, name) : nullptr;
    const CameraProjection* camera = Universe::mainCameraComponent;
    if (!body || !camera) return json.c_str();
    const glm::vec3 p = camera->worldToScreenPoint(body->transform().position());
    const InputSnapshot& in = web->session.input();
    const double r = web->browser.pixelRatio();
    const bool inView = p.z > 0 && p.x >= 0 && p.y >= 0 && p.x < float(in.screenWidth) &&
                        p.y < float(in.screenHeight);
    // What a tap there would take: what is drawn nearest, within half a fingertip.
    const GameObject* picked =
        inView ? Universe::FindNearestObject(glm::vec2(p.x, p.y),
                                           float(SpaceCamera::TAP_REACH_POINTS * r)) : nullptr;
    json = nlohmann::json{{"x", p.x / r},
                          {"y", (in.screenHeight - p.y) / r},
                          {"inView", inView},
                          {"picks", picked == body}}
               .dump();
    return json.c_str();
}

}  // extern "C"

int WebApp::run() {
    web = new WebState();  // lives as long as the page
    // The stored preferences become the file the store reads.
    std::error_code ignored;
    std::filesystem::create_directories("/preferences", ignored);
    if (char* stored = storedPreferences()) {
        std::ofstream(PreferencesFile, std::ios::binary) << stored;
        std::free(stored);
    }
    AppSession::Hooks hooks;
    hooks.preferencesFile = PreferencesFile;
    hooks.gatherInput = [](InputSnapshot& input) {
        web->browser.fill(input);
        // The interface text follows a rotation or a resize at once.
        web->session.drawing().setSceneScale(float(web->sceneScaleSet));
        const int fontSize = Canvas::fontSizeFor(input.screenWidth, input.pixelRatio);
        Globals::FONT_SIZE = fontSize;
        if (Scene* scene = web->session.simulator())
            if (GameObject* canvas = scene->find("Canvas"))
                if (Canvas* c = canvas->getComponent<Canvas>()) {
                    c->fontSize = fontSize;
                    c->pixelRatio = input.pixelRatio;
                }
    };
    hooks.screenshotWritten = [](const std::filesystem::path& file) {
        offerDownload(file.string().c_str());
        // The file of the page's own memory is no place a visitor can open: the browser
        // saves the download where it keeps them.
        Globals::postMessage("Screenshot stored: your downloads");
    };
    hooks.openUrl = [](const std::string& url) { return openLink(url.c_str()) != 0; };
    hooks.loadingProgress = [](float progress, const std::string& what) {
        reportProgress(progress, what.c_str());
    };
    if (!web->session.start(std::cerr, hooks)) return 1;
    web->browser.attach();
    web->savedPreferences = web->session.preferences().values();
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}
#endif
