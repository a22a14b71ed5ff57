#include "app/cli/ScreenshotCommand.h"

#include "platform/runtime/DateTime.h"
#include "platform/runtime/RealTimeClock.h"

#ifdef ASTROLABE_HAS_WINDOW
#include "Globals.h"
#include "app/runners/SimulatorView.h"
#include "SpaceCamera.h"
#endif

#include "app/cli/OptionChecks.h"
#include "platform/runtime/AtomicFile.h"

#include <algorithm>
#include <ostream>

namespace {
constexpr int ExitUsage = 2;
constexpr int ExitUnavailable = 1;
}  // namespace

bool ScreenshotCommand::canWrite(const std::string& path, std::string* why) {
    // Asks the writer's own question, permissions, read-only mounts and all.
    if (auto problem = AtomicFile::checkWritable(path)) {
        if (why) *why = "--out: " + *problem;
        return false;
    }
    return true;
}

int ScreenshotCommand::run(const Options& o, std::ostream& out, std::ostream& err) {
    std::string why;
    if (!canWrite(o.out, &why)) {
        err << "astrolabe: " << why << "\n";
        return ExitUsage;
    }
    DateTime date = DateTime::utcNow(SystemClock());
    if (!o.date.empty()) {
        auto parsed = OptionChecks::date("--date", o.date, &why);
        if (!parsed) {
            err << "astrolabe: " << why << "\n";
            return ExitUsage;
        }
        date = *parsed;
    }
#ifdef ASTROLABE_HAS_WINDOW
    // The camera comes no nearer than its closest view; the picture is taken from there.
    if (o.distanceRadii < SpaceCamera::MIN_DISTANCE_RADIUS)
        err << "astrolabe: --distance-radii " << o.distanceRadii
            << " is nearer than the closest view, " << SpaceCamera::MIN_DISTANCE_RADIUS
            << " radii; the picture is taken from there\n";
    SimulatorView::Options view;
    view.width = o.width;
    view.height = o.height;
    view.target = o.target;
    view.distanceRadii = o.distanceRadii;
    view.date = date;
    view.faceTheLight = !o.azimuthDegrees;
    if (o.azimuthDegrees) {
        view.azimuth = static_cast<float>(*o.azimuthDegrees * 0.017453292519943295);
        view.altitude = static_cast<float>(o.altitudeDegrees * 0.017453292519943295);
    }
    SimulatorView::Failure failure = SimulatorView::Failure::None;
    auto simulator = SimulatorView::open(view, &failure, &why);
    if (!simulator) {
        err << "astrolabe: " << why << "\n";
        return failure == SimulatorView::Failure::BadRequest ? ExitUsage : ExitUnavailable;
    }
    if (o.constellations) Globals::config_constellations = true;
    for (int i = 0; i < std::max(o.frames, 1); ++i) simulator->frame();
    if (!ImageFile::writePng(o.out, simulator->capture(), &why)) {
        err << "astrolabe: " << why << "\n";
        return ExitUnavailable;
    }
    out << o.out << "\n";
    return 0;
#else
    (void)out;
    err << "astrolabe: this build has no renderer (headless); screenshots need a full build\n";
    return ExitUnavailable;
#endif
}
