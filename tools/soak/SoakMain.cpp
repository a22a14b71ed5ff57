// astrolabe_soak: a long headless run at the highest time scale under random input, checking
// every frame's report for numbers that are not finite and the process's memory for growth.
//
//   astrolabe_soak [--frames N] [--seed S] [--every K] [--progress P] [--no-memory-check]
//                  [--keep-script]
//
// Prints a line of figures every P frames and one at the end (frames, time scale, wall time,
// memory after the warm-up and at the end). Exits 1 at the first frame whose report holds a
// NaN or an infinity or a date outside the clock's range, or when the memory in use grew by
// more than a tenth between the warm-up and the end. A failed run keeps its script and says how
// to replay it with `astrolabe run`.

#include "Constants.h"
#include "ReportCheck.h"
#include "SoakScript.h"
#include "TimeManager.h"
#include "app/runners/HeadlessRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <malloc.h>
#include <unistd.h>

namespace {

// Resident memory of this process, KiB; -1 where /proc does not tell.
long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// Heap bytes handed out and not freed, KiB: unlike the resident size it does not hide a slow
// leak behind pages the allocator keeps. 0 under the sanitizers, whose allocator it is not.
long heapKiB() { return static_cast<long>(mallinfo2().uordblks / 1024); }

struct Memory {
    long resident = -1;
    long heap = -1;
    static Memory now() { return {residentKiB(), heapKiB()}; }
};

bool parseCount(const char* text, long lo, long hi, long* out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < lo || value > hi) return false;
    *out = value;
    return true;
}

int usage() {
    std::fprintf(stderr,
                 "usage: astrolabe_soak [--frames N] [--seed S] [--every K] [--progress P] "
                 "[--no-memory-check] [--keep-script]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    long frames = 200000, seed = 1, every = 20, progress = 0;
    bool memoryCheck = true, keepScript = false;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--no-memory-check") {
            memoryCheck = false;
            continue;
        }
        if (flag == "--keep-script") {
            keepScript = true;
            continue;
        }
        if (i + 1 >= argc) return usage();
        const char* value = argv[++i];
        bool ok = false;
        if (flag == "--frames") ok = parseCount(value, 1, 1000000000, &frames);
        else if (flag == "--seed") ok = parseCount(value, 0, 4294967295L, &seed);
        else if (flag == "--every") ok = parseCount(value, 1, 1000000, &every);
        else if (flag == "--progress") ok = parseCount(value, 0, 1000000000, &progress);
        if (!ok) return usage();
    }

    const auto script = std::filesystem::temp_directory_path() /
                        ("astrolabe-soak-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(script) << SoakScript::random(frames, static_cast<int>(every),
                                                static_cast<unsigned>(seed));

    HeadlessRunner::Options options;
    options.frames = frames;
    options.start = *DateTime::parseIso8601("2030-01-01T00:00:00Z");
    options.timeScale = Constants::MAX_TIME_SCALE;
    options.inputScript = script.string();
    options.enterSimulation = true;

    const long warmUp = std::max(1L, std::min(frames / 10, 10000L));
    const DateTime earliest = TimeManager::MinClockDate;
    Memory warm, last, peak{0, 0};
    std::string fault;
    long widgetErrors = 0, topScaleFrames = 0, mainViewFrames = 0, minDateHits = 0,
         maxDateHits = 0;
    std::string lastMessage;
    DateTime firstDate = options.start, lastDate = options.start;
    const auto started = std::chrono::steady_clock::now();
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    options.afterEachFrame = [&](HeadlessRunner::Report& r) {
        const long frame = r.frames - 1;
        if (const std::string bad = ReportCheck::firstNonFinite(r); !bad.empty()) {
            fault = "frame " + std::to_string(frame) + ": " + bad + " is not finite";
            return false;
        }
        if (r.date < earliest) {
            fault = "frame " + std::to_string(frame) + ": the date " + r.date.toIso8601() +
                    " is before the clock's earliest";
            return false;
        }
        firstDate = std::min(firstDate, r.date);
        lastDate = std::max(lastDate, r.date);
        if (r.timeScale == Constants::MAX_TIME_SCALE) ++topScaleFrames;
        if (const auto view = r.globals.find("mainScreenView");
            view != r.globals.end() && view->second == true)
            ++mainViewFrames;
        if (r.message != lastMessage) {
            if (r.message == "Min Date reached") ++minDateHits;
            if (r.message == "Max Date reached") ++maxDateHits;
            lastMessage = r.message;
        }
        // Counted and let go: a run of millions of frames would otherwise keep them all.
        widgetErrors += static_cast<long>(r.widgetErrors.size());
        r.widgetErrors.clear();
        r.openedUrls.clear();
        if (r.frames == warmUp) warm = Memory::now();
        // The last frame's figure is the end's: after the run the scene is gone.
        if (r.frames % 1000 == 0 || r.frames == frames) {
            last = Memory::now();
            peak = {std::max(peak.resident, last.resident), std::max(peak.heap, last.heap)};
        }
        if (progress > 0 && r.frames % progress == 0) {
            const Memory m = Memory::now();
            std::printf("frame %ld: %s, scale %lld, %s, resident %ld KiB, heap %ld KiB, %.0f s\n",
                        r.frames, r.date.toIso8601().c_str(), static_cast<long long>(r.timeScale),
                        r.timeDirection < 0 ? "backwards" : "forwards", m.resident, m.heap,
                        elapsed());
            std::fflush(stdout);
        }
        return true;
    };
    std::string error;
    const auto report = HeadlessRunner::run(options, &error, nullptr);
    const double seconds = elapsed();
    auto replay = [&](long lastFrame) {
        std::fprintf(stderr,
                     "astrolabe_soak: the script is kept: astrolabe run --headless --frames %ld "
                     "--start 2030-01-01T00:00:00Z --time-scale %lld --input %s --enter --json\n",
                     lastFrame + 1, static_cast<long long>(Constants::MAX_TIME_SCALE),
                     script.c_str());
    };
    if (!report) {
        std::fprintf(stderr, "astrolabe_soak: %s\n", error.c_str());
        replay(frames - 1);
        return 1;
    }
    if (fault.empty() && !keepScript) std::filesystem::remove(script);
    else if (keepScript) replay(report->frames - 1);
    const Memory end = last;
    std::printf(
        "frames %ld of %ld%s, %.0f s (%.0f frames/s), %ld in the main view; time scale set to "
        "%lld, at it for %ld frames, %lld at the end; dates %s to %s, at the end %s; date limits reached %ld "
        "(earliest) %ld (latest); widget presses that reached no widget %ld\n"
        "memory after %ld frames: resident %ld KiB, heap %ld KiB; peak resident %ld KiB, heap "
        "%ld KiB; at the end resident %ld KiB, heap %ld KiB\n",
        report->frames, frames, report->quitByProgram ? " (the program quit)" : "", seconds,
        report->frames / seconds, mainViewFrames,
        static_cast<long long>(Constants::MAX_TIME_SCALE),
        topScaleFrames, static_cast<long long>(report->timeScale),
        firstDate.toIso8601().c_str(), lastDate.toIso8601().c_str(),
        report->date.toIso8601().c_str(), minDateHits, maxDateHits, widgetErrors, warmUp,
        warm.resident, warm.heap, peak.resident, peak.heap, end.resident, end.heap);
    if (!fault.empty()) {
        std::fprintf(stderr, "astrolabe_soak: %s\n", fault.c_str());
        if (!keepScript) replay(report->frames - 1);
        return 1;
    }
    // The heap when the allocator tells it, else the resident size.
    const bool byHeap = warm.heap > 0;
    const long before = byHeap ? warm.heap : warm.resident;
    const long after = byHeap ? end.heap : end.resident;
    if (memoryCheck && before > 0 && after > before + before / 10) {
        std::fprintf(stderr, "astrolabe_soak: the %s grew from %ld to %ld KiB\n",
                     byHeap ? "heap" : "resident memory", before, after);
        return 1;
    }
    return 0;
}
