// Writes the benchmark scenes S1-S4 as fractal files, for timing quintara-render end to end.
#include "Scenes.h"

#include "files/RecordFile.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    const std::filesystem::path directory = argv[1];
    std::filesystem::create_directories(directory);
    for (const BenchScene& scene : BenchScenes()) {
        const auto bytes = scene.record.ToBytes();
        const auto path = directory / (std::string(scene.name) + ".mnd");
        if (!WriteFileReplacing(path, bytes)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
