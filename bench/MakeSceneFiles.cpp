// Writes the benchmark scenes S1-S4 and the deep scenes D20 and D26 as fractal files, for
// timing quintara-render end to end.
#include "bench/Scenes.h"

#include "core/files/RecordFile.h"

#include <cstdio>
#include <filesystem>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    const std::filesystem::path directory = argv[1];
    std::filesystem::create_directories(directory);
    std::vector<BenchScene> scenes;
    for (const BenchScene& scene : BenchScenes())
        scenes.push_back(scene);
    for (const BenchScene& scene : DeepBenchScenes())
        scenes.push_back(scene);
    for (const BenchScene& scene : scenes) {
        const auto bytes = scene.record.ToBytes();
        const auto path = directory / (std::string(scene.name) + ".mnd");
        if (!WriteFileReplacing(path, bytes)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
