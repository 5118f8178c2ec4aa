// Writing the scenes' pictures: BMP, and PNG with each row filter and deflate level, so that
// the writer's fixed choice can be checked against the others (time and file size).
#include "bench/Scenes.h"

#include "core/engine/DrawingPreparation.h"
#include "core/engine/ImageBuffer.h"
#include "core/engine/WorkerPool.h"
#include "core/files/ImageWriter.h"

#include <benchmark/benchmark.h>

#include <png.h>

#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

namespace {

// The scene's finished picture, drawn once per scene.
const ImageBuffer& ScenePicture(int scene) {
    static std::map<int, ImageBuffer> pictures;
    auto [place, added] = pictures.try_emplace(scene);
    if (!added) return place->second;
    FractalRecord record = BenchScenes()[static_cast<std::size_t>(scene)].record;
    ParameterTexts texts = TextsFromRecord(record);
    EngineState engine;
    ImageBuffer& image = place->second;
    const DrawingPreparation drawing =
        PrepareDrawing(texts, record, engine, [&](int w, int h) { return image.Resize(w, h); });
    WorkerPool pool(0);
    Scanner scanner(image, engine.Values, engine.View, drawing.Palette, drawing.ScanRefinement,
                    pool);
    while (!scanner.Finished())
        scanner.Advance(1 << 30);
    return image;
}

// In memory where the machine has it: the writer syncs every file, and a disk's sync time says
// nothing about the encoder.
std::filesystem::path OutputPath(const char* extension) {
    std::error_code error;
    const std::filesystem::path directory = std::filesystem::is_directory("/dev/shm", error)
                                                ? std::filesystem::path("/dev/shm")
                                                : std::filesystem::temp_directory_path();
    return directory / ("quintara-bench-" + std::to_string(::getpid()) + extension);
}

struct FilterChoice {
    const char* name;
    int filter;
};
constexpr FilterChoice Filters[] = {
    {"none", PNG_FILTER_NONE},   {"sub", PNG_FILTER_SUB},  {"up", PNG_FILTER_UP},
    {"paeth", PNG_FILTER_PAETH}, {"all", PNG_ALL_FILTERS},
};

// Arguments: scene 0..3, filter (index into Filters), deflate level.
void BM_WritePng(benchmark::State& state) {
    const ImageBuffer& image = ScenePicture(static_cast<int>(state.range(0)));
    const FilterChoice filter = Filters[state.range(1)];
    const PngSettings settings{filter.filter, static_cast<int>(state.range(2))};
    const auto path = OutputPath(".png");
    for (auto _ : state)
        if (!WriteImageFile(image, path, settings).Written()) state.SkipWithError("not written");
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
    const bool chosen = filter.filter == DefaultPngSettings().Filter &&
                        settings.CompressionLevel == DefaultPngSettings().CompressionLevel;
    state.SetLabel(std::string(BenchScenes()[state.range(0)].name) + ", " + filter.name +
                   ", level " + std::to_string(settings.CompressionLevel) +
                   (chosen ? " (the writer's)" : ""));
}
BENCHMARK(BM_WritePng)
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3, 4}, {1, 2, 3, 6}})
    ->Unit(benchmark::kMillisecond);

void BM_WriteBmp(benchmark::State& state) {
    const ImageBuffer& image = ScenePicture(static_cast<int>(state.range(0)));
    const auto path = OutputPath(".bmp");
    for (auto _ : state)
        if (!WriteImageFile(image, path).Written()) state.SkipWithError("not written");
    std::filesystem::remove(path);
    state.SetLabel(BenchScenes()[state.range(0)].name);
}
BENCHMARK(BM_WriteBmp)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
