// A small open-addressing hash table from a point's exact bits to a value, cleared in constant
// time: the scanner fills one per column, so it must not allocate per entry.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

struct PointBits {
    std::uint64_t re, im;
    bool operator==(const PointBits&) const = default;

    static PointBits Of(double re, double im) {
        return {std::bit_cast<std::uint64_t>(re), std::bit_cast<std::uint64_t>(im)};
    }
    // The mirror image in the real axis: the imaginary part negated, bit for bit.
    PointBits Mirror() const { return {re, im ^ (1ull << 63)}; }
};

template <class Value> class PointTable {
public:
    void Clear() {
        if (++stamp_ == 0) { // after 2^32 clears, really empty the slots once
            for (Slot& s : slots_)
                s.stamp = 0;
            stamp_ = 1;
        }
        size_ = 0;
    }

    const Value* Find(const PointBits& key) const {
        if (slots_.empty()) return nullptr;
        for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (s.stamp != stamp_) return nullptr;
            if (s.key == key) return &s.value;
        }
    }

    // Adds the key unless it is there already.
    void Insert(const PointBits& key, const Value& value) {
        if (2 * (size_ + 1) > slots_.size()) Grow();
        for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
            Slot& s = slots_[i];
            if (s.stamp != stamp_) {
                s = {key, value, stamp_};
                ++size_;
                return;
            }
            if (s.key == key) return;
        }
    }

private:
    struct Slot {
        PointBits key{};
        Value value{};
        std::uint32_t stamp = 0; // the slot is used when it carries the table's stamp
    };

    std::size_t Home(const PointBits& key) const {
        // Neighbouring coordinates differ in their low mantissa bits only: mix every bit into
        // the slot index, or the probes cluster.
        std::uint64_t h = key.im ^ (key.re * 0x9E3779B97F4A7C15ull);
        h ^= h >> 32;
        h *= 0xD6E8FEB86659FD93ull;
        h ^= h >> 32;
        h *= 0xD6E8FEB86659FD93ull;
        h ^= h >> 32;
        return static_cast<std::size_t>(h) & mask_;
    }

    void Grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.assign(old.empty() ? 1024 : 2 * old.size(), Slot{});
        mask_ = slots_.size() - 1;
        const std::uint32_t oldStamp = stamp_;
        stamp_ = 1;
        size_ = 0;
        for (const Slot& s : old)
            if (s.stamp == oldStamp) Insert(s.key, s.value);
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t size_ = 0;
    std::uint32_t stamp_ = 1;
};
