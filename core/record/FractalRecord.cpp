// Byte image of a fractal record, and the built-in starting record.
#include "core/record/FractalRecord.h"

#include "core/record/RunState.h"

#include <cstring>

// The offsets are the file format: check every one that follows a field of another size.
static_assert(offsetof(FractalRecord, ImageFile) == 33);
// Each ShortString<N> takes N + 1 bytes, so Name starts just after ImageFile's 256 bytes: 33 + 256
// = 289.
static_assert(offsetof(FractalRecord, Name) == 289);
static_assert(offsetof(FractalRecord, CenterR) == 322);
static_assert(offsetof(FractalRecord, Magnific) == 388);
static_assert(offsetof(FractalRecord, Optimiz) == 421);
// Priority's 17 bytes end at 540, where the single Julia byte sits, so Colors starts at 541.
static_assert(offsetof(FractalRecord, Priority) == 523);
static_assert(offsetof(FractalRecord, Julia) == 540);
static_assert(offsetof(FractalRecord, Colors) == 541);
// Colors takes 25 bytes: 541 + 25 = 566.
static_assert(offsetof(FractalRecord, BailoutText) == 566);
static_assert(offsetof(FractalRecord, ColorsBy) == 665);
static_assert(offsetof(FractalRecord, Formula) == 682);
static_assert(offsetof(FractalRecord, Comments) == 699);
// Comments ends at 699 + 256 = 955, where the one RunState byte sits, so Time starts at 956.
static_assert(offsetof(FractalRecord, RunState) == 955);
static_assert(offsetof(FractalRecord, Time) == 956);
static_assert(offsetof(FractalRecord, Spare1) == 989);
static_assert(offsetof(FractalRecord, Spare2) == 1006);

// The object's own bytes are the file image, because the header asserts that the struct is exactly
// Size bytes with alignment 1, which leaves no padding between fields.
std::array<std::uint8_t, FractalRecord::Size> FractalRecord::ToBytes() const {
    std::array<std::uint8_t, Size> bytes;
    std::memcpy(bytes.data(), this, Size);
    return bytes;
}

// The raw copy can carry any length byte. Each field whose capacity is under 255 is clamped, so
// Get and a later ToBytes never go past the field.
FractalRecord FractalRecord::FromBytes(std::span<const std::uint8_t, Size> bytes) {
    FractalRecord record;
    std::memcpy(&record, bytes.data(), Size);
    // The fields are grouped by capacity because a braced list needs pointers of one type. The
    // 32-character fields come here, the 16-character ones next, and Colors alone.
    for (auto* field :
         {&record.Signature, &record.Name, &record.CenterR, &record.CenterI, &record.Magnific,
          &record.BailoutText, &record.PertR, &record.PertI, &record.Time})
        field->ClampLength();
    for (auto* field : {&record.Optimiz, &record.Iteract, &record.Over16000, &record.Width,
                        &record.Height, &record.Aspect, &record.Priority, &record.ColorsBy,
                        &record.Formula, &record.Spare1, &record.Spare2})
        field->ClampLength();
    // Colors is the only field with 24 characters.
    record.Colors.ClampLength();
    // ImageFile and Comments hold up to 255 characters: every length byte is valid there.
    return record;
}

// Every text goes through Set, which zeroes the unused tail, so two starting records made with the
// same timeText compare equal byte for byte.
FractalRecord StartingRecord(std::string_view timeText) {
    FractalRecord r;
    r.Signature = ProgramSignature;
    r.ImageFile = "None";
    r.Name = "Mand000";
    r.CenterR = "-0.75";
    r.CenterI = "0";
    r.Magnific = "0.4";
    r.Optimiz = "Normal";
    r.Iteract = "100";
    r.Over16000 = "Mod 10000 + 6000";
    r.Width = "256";
    r.Height = "256";
    r.Aspect = "1";
    r.Priority = "High";
    r.Julia = 0;
    r.Colors = "Standard";
    r.BailoutText = "4";
    r.PertR = "0";
    r.PertI = "0";
    r.ColorsBy = "Iteractions";
    r.Formula = "Z<-Z^2+C(Normal)";
    r.Comments = "Starting fractal";
    r.RunState = ToByte(RunStateCode::None);
    // A timeText longer than 32 characters keeps only its first 32.
    r.Time = timeText;
    r.Spare1 = "";
    r.Spare2 = "";
    return r;
}
