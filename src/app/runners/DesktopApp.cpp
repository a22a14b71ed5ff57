#ifdef ASTROLABE_HAS_WINDOW
#include "app/runners/DesktopApp.h"

#include "Globals.h"
#include "Interface/InterfaceManager.h"
#include "app/assembly/LoadingSceneBuilder.h"
#include "app/assembly/SceneAssembler.h"
#include "app/assembly/ShowcaseBuilder.h"
#include "SpaceObjects/Universe.h"
#include "app/assembly/SurfaceAppearance.h"
#include "app/assembly/SurfaceBuilder.h"
#include "UniverseManager.h"
#include "app/runners/WindowCapture.h"
#include "platform/audio/OpenAlDevice.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/AudioLibrary.h"
#include "platform/runtime/DataFolders.h"
#include "platform/runtime/InputSnapshot.h"
#include "platform/runtime/PreferenceStore.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/RealTimeClock.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/UrlOpener.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/render/UiRenderer.h"
#include "platform/window/GlfwWindow.h"

#include <memory>
#include <ostream>

int DesktopApp::run(std::ostream& out, std::ostream& err) {
    std::string error;
    auto window = GlfwWindow::open({}, &error);
    if (!window) {
        err << "astrolabe: " << error << "\n";
        return 1;
    }

    SystemClock clock;
    InputSnapshot input;
    DataFolders folders = DataFolders::fromProcessEnvironment();
    PreferenceStore preferences(folders.configFolder / "preferences.json");
    if (auto message = preferences.load()) err << "astrolabe: " << *message << "\n";
    Resources resources = Resources::defaultRoots();
    SurfaceBuilder::registerEarthMaps(resources);
    Random random(static_cast<uint64_t>(clock.nowTicks()));

    Services services;
    services.clock = &clock;
    services.input = &input;
    services.preferences = &preferences;
    services.resources = &resources;
    services.random = &random;
    services.folders = &folders;
    UrlOpener urlOpener;
    services.urlOpener = &urlOpener;
    // Music and engine sounds: the default output, or silence (with one message) without one.
    std::unique_ptr<AudioDevice> audio = OpenAlDevice::openOrSilent(&clock, err);
    AudioLibrary audioClips;
    services.audio = audio.get();
    services.audioClips = &audioClips;

    Renderer renderer;
    if (!renderer.init(&resources, &error)) {
        err << "astrolabe: " << error << "\n";
        return 1;
    }
    if (!renderer.warning().empty()) err << "astrolabe: " << renderer.warning() << "\n";
    UiRenderer interfaceRenderer;
    if (!interfaceRenderer.init(&resources, &error)) {
        err << "astrolabe: " << error << "\n";
        return 1;
    }
    for (const std::string& note : interfaceRenderer.messages())
        err << "astrolabe: " << note << "\n";
    UiInput interfaceInput;
    interfaceInput.setGestureFlags(InterfaceManager::gestureFlags());
    UniverseManager::exitRequested = false;

    // The loading scene builds the simulator a step per frame while it shows the progress.
    std::unique_ptr<Scene> built;
    {
        Scene loading(services);
        LoadingScreen& screen = LoadingSceneBuilder::build(loading, [&services, &resources] {
            AsyncSceneLoad::Step looks = [&resources](Scene& simulator, std::string*) {
                if (GameObject* root = simulator.find("Universe")) {
                    std::string why;
                    SurfaceAppearance::apply(*root, resources, &why);
                }
                return true;
            };
            return SceneAssembler::simulatorLoad(services, {looks});
        });
        while (!window->shouldClose() && !screen.finished()) {
            window->pollEvents(input);
            loading.update();
            window->clear(glm::vec4(0.0f, 0.0f, 0.02f, 1.0f));
            interfaceRenderer.draw(loading, glm::ivec2(window->width(), window->height()));
            window->swapBuffers();
        }
        if (screen.async && screen.async->failed()) {
            err << "astrolabe: " << screen.async->error() << "\n";
            return 1;
        }
        if (screen.async) built = screen.async->takeScene();
    }
    if (!built) return 0;  // the window was closed while loading
    Scene& scene = *built;

    long lastTitleSecond = -1;
    int64_t lastFrameTicks = clock.nowTicks();
    // The back key leads to the main menu; the menu's Quit or closing the window ends the loop.
    while (!window->shouldClose() && !UniverseManager::exitRequested) {
        window->pollEvents(input);
        // The camera projects taps and the brightness of the view at the window's size, so it
        // must know that size before the frame's update reads it.
        Camera* camera = nullptr;
        if (GameObject* cameraObject = Universe::mainCamera) {
            camera = cameraObject->getComponent<Camera>();
            if (!camera) camera = &cameraObject->addComponent<Camera>();
            camera->screenPixels = glm::vec2(window->width(), window->height());
            Universe::mainCameraComponent = camera;
        }
        // A press on a widget belongs to the interface, never also to the camera.
        interfaceInput.process(scene, input);
        scene.update();
        const int64_t now = clock.nowTicks();
        const float dt = float(now - lastFrameTicks) / float(DateTime::TicksPerSecond);
        lastFrameTicks = now;
        // The menus and the showcase screens are seen through their own cameras.
        if (Camera* view = ShowcaseBuilder::viewCamera()) camera = view;
        if (camera)
            renderer.render(scene, *camera, window->width(), window->height(), dt);
        else
            window->clear(glm::vec4(0.0f, 0.0f, 0.02f, 1.0f));
        interfaceRenderer.draw(scene, glm::ivec2(window->width(), window->height()));
        // Taken after the interface is drawn, so the picture is what the user sees.
        if (!UniverseManager::pendingScreenshot.empty()) {
            std::string why;
            if (!WindowCapture::writePng(UniverseManager::pendingScreenshot, window->width(),
                                         window->height(), &why))
                err << "astrolabe: " << why << "\n";
            UniverseManager::pendingScreenshot.clear();
        }
        window->swapBuffers();
        // The title carries the simulation date until the interface draws it.
        const long second = static_cast<long>(Globals::date.ticks() / DateTime::TicksPerSecond);
        if (second != lastTitleSecond) {
            lastTitleSecond = second;
            window->setTitle("Astrolabe — " + Globals::date.format("dd MMM yyyy HH:mm:ss") +
                             " UTC");
        }
    }
    // The registry points into this scene, which ends here.
    Universe::clear();
    return 0;
}
#endif
