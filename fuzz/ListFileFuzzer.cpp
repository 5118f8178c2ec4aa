// Fuzz target: the list-file readers, record by record from a file and all at once from bytes;
// both must give the same records.
#include "fuzz/BoundedDrawing.h"
#include "fuzz/MemoryFile.h"

#include "core/files/ListFileReader.h"
#include "core/files/RecordFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto whole = RecordsFromListBytes({data, size});
    fuzzing::Require(whole.size() == size / FractalRecord::Size);
    const fuzzing::MemoryFile file({data, size});
    ListFileReader list(file.Path());
    fuzzing::Require(list.IsOpen());
    std::size_t count = 0;
    while (const auto record = list.Next()) {
        fuzzing::Require(count < whole.size() && *record == whole[count]);
        ++count;
    }
    fuzzing::Require(count == whole.size());
    // Lists are written back byte for byte, apart from the ignored tail and clamped lengths.
    fuzzing::Require(RecordsFromListBytes(ListBytes(whole)) == whole);
    return 0;
}
