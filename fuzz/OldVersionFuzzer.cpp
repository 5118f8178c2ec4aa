// Fuzz target: the conversion of old-version records (any bytes, cut or padded to 4353), the
// converted record written and read back, and its drawing.
#include "fuzz/BoundedDrawing.h"

#include "core/files/RecordFile.h"

#include <algorithm>
#include <array>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::array<std::uint8_t, OldRecordSize> old{};
    std::copy_n(data, std::min(size, old.size()), old.begin());
    const FractalRecord converted = ConvertOldRecord(old);
    fuzzing::Require(FractalRecord::FromBytes(converted.ToBytes()) == converted);
    fuzzing::DrawBounded(converted);
    return 0;
}
