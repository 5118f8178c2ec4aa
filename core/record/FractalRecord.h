// The 1023-byte record of one fractal. It is also the body of a fractal file and the unit of a
// list file, so its layout is a file format, exact to the byte.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// A length-prefixed single-byte string of fixed capacity: byte 0 holds the length, the
// characters follow. Bytes past the length are not significant.
template <std::size_t Capacity> class ShortString {
    static_assert(Capacity >= 1 && Capacity <= 255);

public:
    // The text; a damaged length byte larger than the capacity reads as the capacity.
    std::string Get() const {
        const std::size_t length = std::min<std::size_t>(bytes_[0], Capacity);
        return std::string(reinterpret_cast<const char*>(bytes_.data() + 1), length);
    }
    // Keeps the first Capacity characters of a longer text; the unused tail is zeroed so that
    // equal texts give equal bytes.
    void Set(std::string_view text) {
        const std::size_t length = std::min(text.size(), Capacity);
        bytes_.fill(0);
        bytes_[0] = static_cast<std::uint8_t>(length);
        std::copy_n(text.data(), length, bytes_.begin() + 1);
    }
    ShortString& operator=(std::string_view text) {
        Set(text);
        return *this;
    }
    // Brings a length byte read from a damaged file back within the capacity.
    void ClampLength() { bytes_[0] = std::min<std::uint8_t>(bytes_[0], Capacity); }

    static constexpr std::size_t capacity = Capacity;

private:
    std::array<std::uint8_t, Capacity + 1> bytes_{};
};

struct FractalRecord {
    static constexpr std::size_t Size = 1023;

    ShortString<32> Signature;
    ShortString<255> ImageFile;
    ShortString<32> Name;
    ShortString<32> CenterR;
    ShortString<32> CenterI;
    ShortString<32> Magnific;
    ShortString<16> Optimiz;
    ShortString<16> Iteract;
    ShortString<16> Over16000;
    ShortString<16> Width;
    ShortString<16> Height;
    ShortString<16> Aspect;
    ShortString<16> Priority;
    std::uint8_t Julia = 0;
    ShortString<24> Colors;
    ShortString<32> BailoutText;
    ShortString<32> PertR;
    ShortString<32> PertI;
    ShortString<16> ColorsBy;
    ShortString<16> Formula;
    ShortString<255> Comments;
    std::uint8_t RunState = 0;
    ShortString<32> Time;
    ShortString<16> Spare1;
    ShortString<16> Spare2;

    std::array<std::uint8_t, Size> ToBytes() const;
    // Reads any 1023 bytes; length bytes larger than their field are clamped.
    static FractalRecord FromBytes(std::span<const std::uint8_t, Size> bytes);

    bool operator==(const FractalRecord& other) const { return ToBytes() == other.ToBytes(); }
};

static_assert(sizeof(FractalRecord) == FractalRecord::Size);
static_assert(alignof(FractalRecord) == 1);

// The record a run starts with (list entry 0, the built-in default values). timeText is the
// current date and time in the user's formats, one blank and the elapsed-time text.
FractalRecord StartingRecord(std::string_view timeText);

// The signature every drawing writes into its record.
inline constexpr std::string_view ProgramSignature = "Quintara 1.5";
