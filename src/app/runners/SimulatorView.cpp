#ifdef ASTROLABE_HAS_WINDOW
#include "app/runners/SimulatorView.h"
#include "app/runners/DesktopFrame.h"

#include "Globals.h"
#include "SpaceCamera.h"
#include "SpaceObjects/SpaceObject.h"
#include "SpaceObjects/SpaceshipList.h"
#include "SpaceObjects/Universe.h"
#include "app/assembly/InterfaceBuilder.h"
#include "app/assembly/SceneAssembler.h"
#include "app/assembly/SurfaceAppearance.h"
#include "app/assembly/SurfaceBuilder.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Light.h"

#include <glm/geometric.hpp>
#include <vector>

#include <chrono>
#include <cmath>

namespace {

constexpr int64_t FrameTicks = DateTime::TicksPerSecond / 60;

// Depth-first search for a body by its scene name; exact first, then ignoring case, so
// "saturn" finds Saturn but an exact name always wins.
GameObject* findBody(GameObject& root, const std::string& name, bool ignoreCase) {
    auto same = [&](const std::string& a) {
        if (a.size() != name.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (ignoreCase ? std::tolower(static_cast<unsigned char>(a[i])) !=
                                 std::tolower(static_cast<unsigned char>(name[i]))
                           : a[i] != name[i])
                return false;
        return true;
    };
    // Templates (the fleet's spacecraft and satellite models, inactive children of the fleet)
    // are never a view; a moon far from the camera is inactive too, and is one.
    const Transform* parent = root.transform().parent();
    if (!root.activeSelf() && parent && parent->gameObject().getComponent<SpaceshipList>())
        return nullptr;
    if (same(root.name) && root.getComponent<SpaceObject>()) return &root;
    for (std::size_t i = 0; i < root.transform().childCount(); ++i)
        if (GameObject* g = findBody(root.transform().child(i)->gameObject(), name, ignoreCase))
            return g;
    return nullptr;
}

void collectLights(GameObject& o, std::vector<const Light*>& out) {
    if (const Light* l = o.getComponent<Light>()) out.push_back(l);
    for (std::size_t i = 0; i < o.transform().childCount(); ++i)
        collectLights(o.transform().child(i)->gameObject(), out);
}

std::vector<const Light*> lightsUnder(GameObject& root) {
    std::vector<const Light*> out;
    collectLights(root, out);
    return out;
}

}  // namespace

std::unique_ptr<SimulatorView> SimulatorView::open(const Options& options, Failure* failure,
                                                   std::string* error) {
    auto fail = [&](Failure f, const std::string& message) {
        if (failure) *failure = f;
        if (error) *error = message;
        return nullptr;
    };
    if (failure) *failure = Failure::None;
    if (options.width < 1 || options.height < 1 || options.width > 16384 || options.height > 16384)
        return fail(Failure::BadRequest, "the image size must be 1 to 16384 pixels each way");
    if (!(options.distanceRadii > 0) || !std::isfinite(options.distanceRadii))
        return fail(Failure::BadRequest, "the distance must be a positive number of radii");

    std::unique_ptr<SimulatorView> v(new SimulatorView());
    std::string why;
    v->resources_ = std::make_unique<Resources>(Resources::defaultRoots());
    SurfaceBuilder::registerEarthMaps(*v->resources_, options.earthMapFolder);
    v->clock_ = std::make_unique<SteppedClock>(options.date.ticks(), FrameTicks);
    v->folders_ = DataFolders::fromProcessEnvironment();
    Services services;
    services.clock = v->clock_.get();
    services.input = &v->input_;
    services.preferences = &v->preferences_;
    if (options.realSatellites) v->preferences_.setInt("config_satellites", 1);
    services.resources = v->resources_.get();
    services.random = &v->random_;
    services.folders = &v->folders_;
    v->scene_ = std::make_unique<Scene>(services);
    if (!SceneAssembler::assembleSimulator(*v->scene_, &why)) return fail(Failure::NoUniverse, why);

    GameObject* root = v->scene_->find("Universe");
    if (!root) return fail(Failure::NoUniverse, "the scene has no universe root");
    SurfaceAppearance::apply(*root, *v->resources_, &why);

    // The first frame loads the universe, aims the camera at the start body and opens the
    // main menu; a rendered view is of the simulation itself, so it leaves the menu at once.
    v->input_.beginFrame();
    v->scene_->update();
    InterfaceBuilder::enterSimulation();
    GameObject* cameraObject = Universe::mainCamera;
    SpaceCamera* spaceCamera = Universe::spaceCameraComponent;
    if (!cameraObject || !spaceCamera)
        return fail(Failure::NoUniverse, "the universe has no camera");

    GameObject* target = findBody(*root, options.target, false);
    if (!target) target = findBody(*root, options.target, true);
    const SpaceObject* body = target ? target->getComponent<SpaceObject>() : nullptr;
    if (!body) return fail(Failure::BadRequest, "unknown target '" + options.target + "'");
    if (!(body->radius > 0))
        return fail(Failure::BadRequest,
                    "target '" + options.target + "' has no radius to measure the distance in");
    v->target_ = target;

    // Graphics come last: a wrong target or size is the user's to fix whatever the machine.
    if (options.window) {
        GlfwWindow::Options w;
        w.width = options.width;
        w.height = options.height;
        w.vsync = false;
        w.samples = options.directWindowSamples;
        v->window_ = GlfwWindow::open(w, &why);
        if (!v->window_) return fail(Failure::NoGraphics, why);
        v->desktop_ = std::make_unique<DesktopFrame>();
        if (!v->desktop_->init(v->resources_.get(), &why, nullptr))
            return fail(Failure::NoGraphics, why);
        v->desktop_->setOffscreen(options.directWindowSamples == 0);
    } else {
        v->context_ = GlContext::createOffscreen(&why);
        if (!v->context_) return fail(Failure::NoGraphics, "no OpenGL 3.3 context: " + why);
        if (!v->renderer_.init(v->resources_.get(), &why)) return fail(Failure::NoGraphics, why);
        if (!v->framebuffer_.create(options.width, options.height, &why))
            return fail(Failure::BadRequest, why);
    }

    Camera* camera = cameraObject->getComponent<Camera>();
    if (!camera) camera = &cameraObject->addComponent<Camera>();
    camera->fieldOfView = 60.0f;
    camera->screenPixels = glm::vec2(options.width, options.height);
    v->camera_ = camera;
    Universe::mainCameraComponent = camera;

    float altitude = -options.altitude, azimuth = options.azimuth;
    // The scene's scale follows the camera's distance: the distance is taken in the scale of
    // the moment it is set.
    auto distance = [&] { return float(body->radius * options.distanceRadii) * Globals::Scale; };
    if (options.faceTheLight) {
        // A moon far from the camera's first place has not been placed on its orbit yet: the
        // lit side is found once a frame aimed at it has placed it (Callisto and Io were seen
        // from their night side).
        spaceCamera->setOrientation(altitude, azimuth);
        spaceCamera->init(target, distance());
        v->input_.beginFrame();
        v->scene_->update();
    }
    const auto day = options.faceTheLight ? SpaceCamera::daySideAngles(*body) : std::nullopt;
    if (day) {
        altitude = day->x;
        azimuth = day->y;
    } else if (options.faceTheLight) {
        // A star has no night side: it is seen from the side of the nearest other light.
        const glm::vec3 at = target->transform().position();
        float best = -1;
        for (const Light* light : lightsUnder(*root)) {
            const glm::vec3 d = light->gameObject().transform().position() - at;
            const float distance = glm::length(d);
            // The target's own light (a star looked at) says nothing about a side.
            if (distance <= body->radius * Globals::Scale) continue;
            if (best < 0 || distance < best) {
                best = distance;
                azimuth = std::atan2(d.z, d.x);
            }
        }
    }
    spaceCamera->setOrientation(altitude, azimuth);
    spaceCamera->init(target, distance());
    return v;
}

SimulatorView::~SimulatorView() {
    // The registry points into this view's scene, which ends here.
    if (scene_) Universe::clear();
    // GL objects go before the context: members are destroyed in reverse order.
}

Renderer& SimulatorView::renderer() {
    return desktop_ ? desktop_->renderer() : renderer_;
}

void SimulatorView::frame() {
    clock_->step();
    if (window_) {
        window_->pollEvents(input_);
        scene_->update();
        const glm::ivec2 size(window_->width(), window_->height());
        desktop_->draw(*scene_, camera_, size, 1.0f / 60);
        const auto start = std::chrono::steady_clock::now();
        window_->swapBuffers();
        swapMilliseconds_ =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        return;
    }
    input_.beginFrame();
    scene_->update();
    if (up_) {
        Transform& t = camera_->gameObject().transform();
        t.lookAt(t.position() + t.forward(), *up_);
    }
    framebuffer_.bind();
    renderer_.render(*scene_, *camera_, framebuffer_.width(), framebuffer_.height(), 1.0f / 60);
}

RgbaImage SimulatorView::capture() const {
    RgbaImage image;
    image.width = framebuffer_.width();
    image.height = framebuffer_.height();
    image.rgba = framebuffer_.readPixels();
    // The alpha channel holds blending leftovers; a screenshot is opaque.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}
#endif
