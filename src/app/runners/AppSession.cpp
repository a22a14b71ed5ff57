#ifdef ASTROLABE_HAS_WINDOW
#include "app/runners/AppSession.h"

#include "Globals.h"
#include "Interface/InterfaceManager.h"
#include "SpaceObjects/Universe.h"
#include "UniverseManager.h"
#include "Utils.h"
#include "app/assembly/LoadingSceneBuilder.h"
#include "app/assembly/SceneAssembler.h"
#include "app/assembly/ShowcaseBuilder.h"
#include "app/assembly/SurfaceAppearance.h"
#include "app/assembly/SurfaceBuilder.h"
#include "app/runners/DesktopFrame.h"
#include "app/runners/WindowCapture.h"
#include "platform/audio/OpenAlDevice.h"
#include "platform/runtime/AudioLibrary.h"
#include "platform/runtime/FreedMemory.h"
#include "platform/runtime/IdleCodePages.h"
#include "platform/runtime/PreferenceStore.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Services.h"
#include "platform/runtime/UrlOpener.h"
#include "platform/scene/AsyncSceneLoad.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiInput.h"
#include "platform/window/GlfwWindow.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

#ifdef __EMSCRIPTEN__
constexpr ShaderProgram::Dialect ShaderDialect = ShaderProgram::Dialect::Es300;
#else
constexpr ShaderProgram::Dialect ShaderDialect = ShaderProgram::Dialect::Desktop330;
#endif

}  // namespace

/// Everything the frames share, in the order it must be built (and the reverse of its end).
struct AppSession::Parts {
    std::unique_ptr<GlfwWindow> window;
    std::unique_ptr<PreferenceStore> preferences;
    Resources resources = Resources::defaultRoots();
    std::unique_ptr<Random> random;
    std::unique_ptr<UrlOpener> urlOpener;
    std::unique_ptr<AudioDevice> audio;
    AudioLibrary audioClips;
    Services services;
    DesktopFrame frame;
    UiInput interfaceInput;
};

AppSession::AppSession() = default;

AppSession::~AppSession() {
    // The registry points into the simulator scene, which ends here.
    if (simulator_) Universe::clear();
}

PreferenceStore& AppSession::preferences() { return *p_->preferences; }

DesktopFrame& AppSession::drawing() { return p_->frame; }

bool AppSession::start(std::ostream& err, Hooks hooks) {
    err_ = &err;
    hooks_ = std::move(hooks);
    FreedMemory::giveBackLargeBlocks();
    p_ = std::make_unique<Parts>();
    Parts& p = *p_;
    std::string error;
    p.window = GlfwWindow::open({}, &error);
    if (!p.window) {
        err << "astrolabe: " << error << "\n";
        return false;
    }
    // The main menu's music takes the longest of the start's work on one core: it is
    // synthesized on a thread of its own while the shaders and the universe are built. The
    // other track waits until a screen that plays it is seen (or it is the chosen one).
    p.audioClips.prepare(Utils::getMusicFile(0));

    folders_ = DataFolders::fromProcessEnvironment();
    const std::filesystem::path preferencesFile = hooks_.preferencesFile.empty()
                                                      ? folders_.configFolder / "preferences.json"
                                                      : hooks_.preferencesFile;
    p.preferences = std::make_unique<PreferenceStore>(preferencesFile);
    if (auto message = p.preferences->load()) err << "astrolabe: " << *message << "\n";
    SurfaceBuilder::registerEarthMaps(p.resources);
    p.random = std::make_unique<Random>(static_cast<uint64_t>(clock_.nowTicks()));
    if (hooks_.openUrl) {
        auto open = hooks_.openUrl;
        p.urlOpener = std::make_unique<UrlOpener>(
            [open](const std::vector<std::string>& argv) {
                return argv.size() > 1 && open(argv[1]);
            });
    } else {
        p.urlOpener = std::make_unique<UrlOpener>();
    }

    Services& services = p.services;
    services.clock = &clock_;
    services.input = &input_;
    services.preferences = p.preferences.get();
    services.resources = &p.resources;
    services.random = p.random.get();
    services.folders = &folders_;
    services.urlOpener = p.urlOpener.get();
    // Music and engine sounds: the default output, or silence (with one message) without one.
    p.audio = OpenAlDevice::openOrSilent(&clock_, err);
    services.audio = p.audio.get();
    services.audioClips = &p.audioClips;

    std::vector<std::string> notes;
    if (!p.frame.init(&p.resources, &error, &notes, ShaderDialect)) {
        err << "astrolabe: " << error << "\n";
        return false;
    }
    for (const std::string& note : notes) err << "astrolabe: " << note << "\n";
    p.interfaceInput.setGestureFlags(InterfaceManager::gestureFlags());
    // A view that holds still is not drawn again; in a page the canvas then keeps showing
    // the picture last drawn, as the browser only composites a canvas that was drawn into.
    p.frame.setRestingViews(true);
    UniverseManager::exitRequested = false;

    // The loading scene builds the simulator a step per frame while it shows the progress.
    loading_ = std::make_unique<Scene>(services);
    Resources& resources = p.resources;
    loadingScreen_ = &LoadingSceneBuilder::build(*loading_, [&services, &resources] {
        AsyncSceneLoad::Step looks{[&resources](Scene& simulator, std::string*) {
                                       if (GameObject* root = simulator.find("Universe")) {
                                           std::string why;
                                           SurfaceAppearance::apply(*root, resources, &why);
                                       }
                                       return true;
                                   },
                                   0.05f, "Painting the surfaces\u2026"};
        return SceneAssembler::simulatorLoad(services, {looks});
    });
    lastFrameTicks_ = clock_.nowTicks();
    return true;
}

bool AppSession::frame() {
    if (!p_ || !p_->window || p_->window->shouldClose()) return false;
    p_->window->pollEvents(input_, resting_ ? RestingWait : 0.0);
    resting_ = false;
    if (hooks_.gatherInput) hooks_.gatherInput(input_);
    if (loading_) return loadingFrame();
    return simulatorFrame();
}

bool AppSession::loadingFrame() {
    Parts& p = *p_;
    loading_->update();
    p.frame.draw(*loading_, nullptr, glm::ivec2(input_.screenWidth, input_.screenHeight), 0.0f);
    p.window->swapBuffers();
    if (hooks_.loadingProgress && loadingScreen_->async)
        hooks_.loadingProgress(loadingScreen_->async->progress(),
                               loadingScreen_->async->nextStep());
    if (!loadingScreen_->finished()) return true;
    if (loadingScreen_->async->failed()) {
        *err_ << "astrolabe: " << loadingScreen_->async->error() << "\n";
        exitCode_ = 1;
        return false;
    }
    simulator_ = loadingScreen_->async->takeScene();
    loadingScreen_ = nullptr;
    loading_.reset();
    lastFrameTicks_ = clock_.nowTicks();
    return simulator_ != nullptr;
}

void AppSession::letGoOfCompilerCode(int64_t now) {
    // The software renderer's shader compiler (tens of megabytes of code) runs only while the
    // driver builds a shader variant, after which its pages sit idle in the resident set; the
    // next build maps what it needs again from the file cache. Reading the process's map
    // and advising it cost about a millisecond, which is why it is not done every frame.
    lastCodeLetGoTicks_ = now;
    IdleCodePages::letGo(ShaderCompilerLibrary);
}

bool AppSession::simulatorFrame() {
    Parts& p = *p_;
    Scene& scene = *simulator_;
    const int width = input_.screenWidth;
    const int height = input_.screenHeight;
    // The camera projects taps and the brightness of the view at the window's size, so it
    // must know that size before the frame's update reads it.
    Camera* camera = nullptr;
    if (GameObject* cameraObject = Universe::mainCamera) {
        camera = cameraObject->getComponent<Camera>();
        if (!camera) camera = &cameraObject->addComponent<Camera>();
        camera->screenPixels = glm::vec2(width, height);
        Universe::mainCameraComponent = camera;
    }
    // A press on a widget belongs to the interface, never also to the camera; the back key
    // closes an open list before it can leave the screen.
    p.interfaceInput.takeBackKey(scene, input_);
    p.interfaceInput.process(scene, input_);
    scene.update();
    const int64_t now = clock_.nowTicks();
    const float dt = float(now - lastFrameTicks_) / float(DateTime::TicksPerSecond);
    lastFrameTicks_ = now;
    // The menus and the showcase screens are seen through their own cameras.
    if (Camera* view = ShowcaseBuilder::viewCamera()) camera = view;
    // A screenshot reads the back buffer, which only a drawn frame fills.
    if (p.window->takeRedrawRequest() || !UniverseManager::pendingScreenshot.empty())
        p.frame.drawNextInFull();
    const DesktopFrame::Drawn drawn = p.frame.draw(scene, camera, glm::ivec2(width, height), dt);
    // Taken after the interface is drawn, so the picture is what the user sees.
    if (!UniverseManager::pendingScreenshot.empty()) {
        std::string why;
        const std::filesystem::path file = UniverseManager::pendingScreenshot;
        UniverseManager::pendingScreenshot.clear();
        if (!WindowCapture::writePng(file, width, height, &why)) {
            *err_ << "astrolabe: " << why << "\n";
            // Replaces the "stored" message: the user must not be told of a file that is
            // not there.
            Globals::postMessage("Screenshot not saved: " + why);
        } else if (hooks_.screenshotWritten)
            hooks_.screenshotWritten(file);
    }
    // What the allocator kept of freed buffers goes back to the system after the first frame
    // (the content's parse, the loading scene, the first bakes) and when the view comes to
    // rest after drawing (a body's maps decoded as it came into view): the program is idle
    // then, so the few milliseconds it takes hold up no frame.
    // (A frame that only redrew the interface, the clock's seconds, leaves the view at rest.)
    const bool comesToRest = drawn == DesktopFrame::Drawn::Nothing && sceneDrawnSinceRest_;
    if (drawn == DesktopFrame::Drawn::Everything) sceneDrawnSinceRest_ = true;
    if (drawn == DesktopFrame::Drawn::Nothing) sceneDrawnSinceRest_ = false;
    if (comesToRest) p.frame.letGoWhileResting();
    if (lastGiveBackTicks_ == 0 ||
        (comesToRest && now - lastGiveBackTicks_ > GiveBackSeconds * DateTime::TicksPerSecond)) {
        lastGiveBackTicks_ = now;
        FreedMemory::giveBack();
        letGoOfCompilerCode(now);
    }
    // A moving view never rests: there the compiler's code is let go every few seconds.
    if (now - lastCodeLetGoTicks_ > CodeLetGoSeconds * DateTime::TicksPerSecond)
        letGoOfCompilerCode(now);
    if (drawn == DesktopFrame::Drawn::Nothing)
        resting_ = true;
    else
        p.window->swapBuffers();
    // The title carries the simulation date until the interface draws it.
    const long second = static_cast<long>(Globals::date.ticks() / DateTime::TicksPerSecond);
    if (second != lastTitleSecond_) {
        lastTitleSecond_ = second;
        p.window->setTitle("Astrolabe — " + Globals::date.format("dd MMM yyyy HH:mm:ss") +
                           " UTC");
    }
    // The back key leads to the main menu; the menu's Quit or closing the window ends the loop.
    return !UniverseManager::exitRequested;
}
#endif
