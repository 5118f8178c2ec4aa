// The fractal record's byte layout, its text fields, the starting record and the run-state words.
#include "core/record/FractalRecord.h"
#include "core/record/RunState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// One text field: where the file format puts it, how many characters it holds, and how the
// code reaches it.
struct TextField {
    // One table row ties a field's name to its place in the bytes and to accessors that reach the
    // matching member.
    const char* name;
    std::size_t offset;
    std::size_t capacity;
    void (*set)(FractalRecord&, std::string_view);
    std::string (*get)(const FractalRecord&);
};

// Member is a pointer to a data member of FractalRecord. The lambdas capture nothing, so they
// convert to the plain function pointers that TextField holds.
template <auto Member> TextField Field(const char* name, std::size_t offset, std::size_t capacity) {
    return {name, offset, capacity,
            [](FractalRecord& r, std::string_view text) { (r.*Member).Set(text); },
            [](const FractalRecord& r) { return (r.*Member).Get(); }};
}

const std::vector<TextField>& TextFields() {
    // Rows follow the byte order, and each text field takes a length byte plus its capacity. For
    // example, Signature at 0 with 32 ends at 33, and ImageFile 33+256 ends at 289. Priority ends
    // at 523+17 = 540, and Comments at 699+256 = 955, leaving the single bytes the offsets below
    // name.
    static const std::vector<TextField> fields = {
        Field<&FractalRecord::Signature>("Signature", 0, 32),
        Field<&FractalRecord::ImageFile>("ImageFile", 33, 255),
        Field<&FractalRecord::Name>("Name", 289, 32),
        Field<&FractalRecord::CenterR>("CenterR", 322, 32),
        Field<&FractalRecord::CenterI>("CenterI", 355, 32),
        Field<&FractalRecord::Magnific>("Magnific", 388, 32),
        Field<&FractalRecord::Optimiz>("Optimiz", 421, 16),
        Field<&FractalRecord::Iteract>("Iteract", 438, 16),
        Field<&FractalRecord::Over16000>("Over16000", 455, 16),
        Field<&FractalRecord::Width>("Width", 472, 16),
        Field<&FractalRecord::Height>("Height", 489, 16),
        Field<&FractalRecord::Aspect>("Aspect", 506, 16),
        Field<&FractalRecord::Priority>("Priority", 523, 16),
        Field<&FractalRecord::Colors>("Colors", 541, 24),
        Field<&FractalRecord::BailoutText>("BailoutText", 566, 32),
        Field<&FractalRecord::PertR>("PertR", 599, 32),
        Field<&FractalRecord::PertI>("PertI", 632, 32),
        Field<&FractalRecord::ColorsBy>("ColorsBy", 665, 16),
        Field<&FractalRecord::Formula>("Formula", 682, 16),
        Field<&FractalRecord::Comments>("Comments", 699, 255),
        Field<&FractalRecord::Time>("Time", 956, 32),
        Field<&FractalRecord::Spare1>("Spare1", 989, 16),
        Field<&FractalRecord::Spare2>("Spare2", 1006, 16),
    };
    return fields;
}

constexpr std::size_t JuliaOffset = 540;
constexpr std::size_t RunStateOffset = 955;

// A record whose every field holds a different text, so a field at a wrong place shows.
FractalRecord DistinctRecord() {
    // Julia and RunState get non-zero values, so a byte written at the wrong offset or left out
    // shows up.
    FractalRecord r;
    for (const TextField& field : TextFields())
        field.set(r, std::string("<") + field.name + ">");
    r.Julia = 1;
    r.RunState = 3;
    return r;
}

std::string TextAt(const std::array<std::uint8_t, FractalRecord::Size>& bytes, std::size_t offset) {
    // The field is read as a length byte followed by that many characters, with no check against
    // the capacity. The test relies on ToBytes writing a valid length.
    return std::string(reinterpret_cast<const char*>(bytes.data() + offset + 1), bytes[offset]);
}

TEST(FractalRecord, EveryFieldSitsAtItsOffsetIn1023Bytes) {
    // The static_assert checks at compile time that the struct's size is exactly the 1023-byte
    // file record.
    static_assert(sizeof(FractalRecord) == 1023);
    const auto bytes = DistinctRecord().ToBytes();
    ASSERT_EQ(bytes.size(), 1023u);
    for (const TextField& field : TextFields())
        EXPECT_EQ(TextAt(bytes, field.offset), std::string("<") + field.name + ">") << field.name;
    EXPECT_EQ(bytes[JuliaOffset], 1);
    EXPECT_EQ(bytes[RunStateOffset], 3);
}

TEST(FractalRecord, BytesReadBackIntoTheSameFields) {
    const FractalRecord original = DistinctRecord();
    const FractalRecord read = FractalRecord::FromBytes(original.ToBytes());
    for (const TextField& field : TextFields())
        EXPECT_EQ(field.get(read), field.get(original)) << field.name;
    EXPECT_EQ(read.Julia, 1);
    EXPECT_EQ(read.RunState, 3);
    // Besides the field-by-field checks, the whole record must compare equal after the round trip.
    EXPECT_EQ(read, original);
}

TEST(FractalRecord, ALongerTextKeepsItsFirstCharactersAndStaysInItsField) {
    std::string longText;
    // 300 characters exceed every capacity, the largest being 255, so each field is truncated.
    for (int i = 0; i < 300; ++i)
        longText += static_cast<char>('A' + i % 26);

    for (const TextField& field : TextFields()) {
        FractalRecord r = DistinctRecord();
        field.set(r, longText);
        EXPECT_EQ(field.get(r), longText.substr(0, field.capacity)) << field.name;
        const auto bytes = r.ToBytes();
        // The length byte written must be the capacity itself, not the 300 that was set.
        EXPECT_EQ(bytes[field.offset], field.capacity) << field.name;
        // The neighbours are untouched.
        for (const TextField& other : TextFields()) {
            // Fields are told apart by offset, since each offset in the table is distinct.
            if (other.offset != field.offset) {
                EXPECT_EQ(other.get(r), std::string("<") + other.name + ">")
                    << field.name << " spilt into " << other.name;
            }
        }
        EXPECT_EQ(r.Julia, 1) << field.name;
        EXPECT_EQ(r.RunState, 3) << field.name;
    }
}

TEST(FractalRecord, ReadingIgnoresBytesPastTheLength) {
    std::array<std::uint8_t, FractalRecord::Size> bytes;
    // The fill also covers the Julia and RunState bytes; only the text fields are checked.
    bytes.fill('x'); // left-over bytes everywhere, as old files may hold
    for (const TextField& field : TextFields()) {
        bytes[field.offset] = 3;
        bytes[field.offset + 1] = 'a';
        bytes[field.offset + 2] = 'b';
        bytes[field.offset + 3] = 'c';
    }
    const FractalRecord r = FractalRecord::FromBytes(bytes);
    for (const TextField& field : TextFields())
        EXPECT_EQ(field.get(r), "abc") << field.name;
}

TEST(FractalRecord, ALengthByteBeyondTheCapacityIsClampedOnReading) {
    // A length of 200 exceeds every field except ImageFile and Comments, which hold 255. For
    // example, Name reads 32 characters starting at 290.
    for (const std::uint8_t damagedLength : {std::uint8_t{200}, std::uint8_t{255}}) {
        std::array<std::uint8_t, FractalRecord::Size> bytes;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<std::uint8_t>('a' + i % 26);
        for (const TextField& field : TextFields())
            bytes[field.offset] = damagedLength;

        const FractalRecord r = FractalRecord::FromBytes(bytes);
        for (const TextField& field : TextFields()) {
            const std::size_t expected = std::min<std::size_t>(damagedLength, field.capacity);
            const std::string expectedText(
                reinterpret_cast<const char*>(bytes.data() + field.offset + 1), expected);
            // The unary plus prints the length as a number rather than as a character.
            EXPECT_EQ(field.get(r), expectedText) << field.name << " length " << +damagedLength;
            // Written back, the record is well formed again.
            EXPECT_EQ(r.ToBytes()[field.offset], expected) << field.name;
        }
    }
}

TEST(FractalRecord, StartingRecordHoldsTheBuiltInDefaults) {
    // The time text is stored verbatim in the Time field; the other texts are fixed.
    const FractalRecord r = StartingRecord("24.12.1995 10:00:00 0.00.00");
    const std::pair<std::string, std::string> expected[] = {
        {r.Signature.Get(), "Quintara 1.5"},
        {r.ImageFile.Get(), "None"},
        {r.Name.Get(), "Mand000"},
        {r.CenterR.Get(), "-0.75"},
        {r.CenterI.Get(), "0"},
        {r.Magnific.Get(), "0.4"},
        {r.Optimiz.Get(), "Normal"},
        {r.Iteract.Get(), "100"},
        {r.Over16000.Get(), "Mod 10000 + 6000"},
        {r.Width.Get(), "256"},
        {r.Height.Get(), "256"},
        {r.Aspect.Get(), "1"},
        {r.Priority.Get(), "High"},
        {r.Colors.Get(), "Standard"},
        {r.BailoutText.Get(), "4"},
        {r.PertR.Get(), "0"},
        {r.PertI.Get(), "0"},
        {r.ColorsBy.Get(), "Iteractions"},
        {r.Formula.Get(), "Z<-Z^2+C(Normal)"},
        {r.Comments.Get(), "Starting fractal"},
        {r.Time.Get(), "24.12.1995 10:00:00 0.00.00"},
        {r.Spare1.Get(), ""},
        {r.Spare2.Get(), ""},
    };
    for (const auto& [actual, wanted] : expected)
        EXPECT_EQ(actual, wanted);
    EXPECT_EQ(r.Julia, 0);
    // 4 is the None state, as the RunState test below shows.
    EXPECT_EQ(r.RunState, 4);
}

TEST(RunState, TextsForEveryValueAndNoneBeyond) {
    const std::optional<std::string_view> expected[] = {
        "On Course", "Paused", "Stopped", "Done", "None", "Saved", std::nullopt,
    };
    // expected has 7 entries, so value 6 is checked to have no text, as is 255 below.
    for (std::uint8_t value = 0; value < std::size(expected); ++value)
        EXPECT_EQ(RunStateText(value), expected[value]) << +value;
    EXPECT_EQ(RunStateText(255), std::nullopt);
    EXPECT_EQ(ToByte(RunStateCode::None), 4);
    EXPECT_EQ(ToByte(RunStateCode::Saved), 5);
}

} // namespace
