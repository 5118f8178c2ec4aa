// Fuzz target: the fractal-file reader (1023-byte records and 4353-byte old-version files), a
// record read and written back, and the drawing of what was read.
#include "fuzz/BoundedDrawing.h"
#include "fuzz/MemoryFile.h"

#include "core/files/RecordFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzing::MemoryFile file({data, size});
    const auto loaded = ReadFractalFile(file.Path());
    fuzzing::Require(loaded.has_value() ==
                     (FractalFileKindForSize(size) != FractalFileKind::Invalid));
    if (!loaded) return 0;
    const auto bytes = loaded->Record.ToBytes();
    fuzzing::Require(FractalRecord::FromBytes(bytes) == loaded->Record);
    fuzzing::DrawBounded(loaded->Record);
    return 0;
}
