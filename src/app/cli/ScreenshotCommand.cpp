#include "app/cli/ScreenshotCommand.h"

#include "platform/runtime/DateTime.h"
#include "platform/runtime/RealTimeClock.h"

#ifdef ASTROLABE_HAS_WINDOW
#include "app/runners/SimulatorView.h"
#include "SpaceCamera.h"
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <system_error>

namespace {
constexpr int ExitUsage = 2;
constexpr int ExitUnavailable = 1;
}  // namespace

bool ScreenshotCommand::canWrite(const std::string& path, std::string* why) {
    namespace fs = std::filesystem;
    if (path.empty()) {
        if (why) *why = "--out: no file given";
        return false;
    }
    std::error_code ec;
    const fs::path file(path);
    if (fs::is_directory(file, ec)) {
        if (why) *why = "--out: '" + path + "' is a folder, not a file";
        return false;
    }
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec)) {
        if (why) *why = "--out: the folder '" + folder.string() + "' does not exist";
        return false;
    }
    // Probing with the same temporary name the writer uses answers exactly the question
    // the write will ask, permissions, read-only mounts and all.
    fs::path probe = file;
    probe += ".part";
    {
        std::ofstream test(probe, std::ios::binary);
        if (!test) {
            if (why) *why = "--out: '" + path + "' cannot be written (no permission?)";
            return false;
        }
    }
    fs::remove(probe, ec);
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
        auto parsed = DateTime::parseIso8601(o.date);
        if (!parsed) {
            err << "astrolabe: --date: '" << o.date
                << "' is not an ISO 8601 date such as 2030-01-01T00:00:00Z\n";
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
    for (int i = 0; i < std::max(o.frames, 1); ++i) simulator->frame();
    if (!ImageFile::writePng(o.out, simulator->capture(), &why)) {
        err << "astrolabe: " << why << "\n";
        return ExitUsage;
    }
    out << o.out << "\n";
    return 0;
#else
    (void)out;
    err << "astrolabe: this build has no renderer (headless); screenshots need a full build\n";
    return ExitUnavailable;
#endif
}
