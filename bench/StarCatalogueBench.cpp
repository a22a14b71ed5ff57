// Loading the real stars: the whole of content/stars.bin parsed into the catalogue, and the
// points built from it, as a start-up of the simulator does once.

#include "CatalogueStars.h"
#include "StarCatalogue.h"
#include "app/assembly/SkyContent.h"
#include "platform/runtime/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/StarPoints.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::string starBytes() {
    const Resources resources = Resources::defaultRoots();
    for (const auto& root : resources.roots()) {
        std::ifstream in(root / "content" / SkyContent::StarsFile, std::ios::binary);
        if (in) return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    return {};
}

void BM_StarFileLoad(benchmark::State& state) {
    const Resources resources = Resources::defaultRoots();
    for (auto _ : state) {
        // Read and parse, not the once-per-run cache of SkyContent::loadStars.
        const std::string bytes = starBytes();
        std::string error;
        auto catalogue = StarCatalogue::parse(bytes, "stars.bin", &error);
        if (!catalogue) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(catalogue);
    }
}
BENCHMARK(BM_StarFileLoad)->Unit(benchmark::kMillisecond);

void BM_StarPointsBuild(benchmark::State& state) {
    std::string error;
    auto parsed = StarCatalogue::parse(starBytes(), "stars.bin", &error);
    if (!parsed) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto catalogue = std::make_shared<const StarCatalogue>(std::move(*parsed));
    for (auto _ : state) {
        GameObject object("Catalogue Stars");
        object.addComponent<StarPoints>();
        object.addComponent<CatalogueStars>().load(catalogue);
        benchmark::DoNotOptimize(object);
    }
}
BENCHMARK(BM_StarPointsBuild)->Unit(benchmark::kMillisecond);

}  // namespace
