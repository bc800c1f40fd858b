#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "geometry/ModelVertex.h"

namespace voxtrel {

/// The bits of some floats, as a key that is equal when they are. Both zeros get the same bits.
template <class... Floats>
std::array<uint32_t, sizeof...(Floats)> ExactKey(Floats... values) {
    return {std::bit_cast<uint32_t>(values + 0.0f)...};
}

/// An open-addressed table that numbers classes as they are added, and knows only their hashes.
class ClassTable {
public:
    /// Starts small enough for a typical mesh, in which several corners share each vertex.
    explicit ClassTable(size_t itemCount) : slots_(itemCount / 2 + 2, kFree) {}

    void Prefetch(uint32_t hash) const { __builtin_prefetch(&slots_[HomeOf(hash)]); }

    /// The class with this hash for which `matches(class)` holds, or else a new one.
    template <class Matches>
    uint32_t FindOrAdd(uint32_t hash, Matches matches) {
        size_t slot = HomeOf(hash);
        for (; slots_[slot] != kFree; slot = After(slot)) {
            if (hashes_[slots_[slot]] == hash && matches(slots_[slot])) return slots_[slot];
        }
        const auto added = slots_[slot] = static_cast<uint32_t>(hashes_.size());
        hashes_.push_back(hash);
        if (2 * hashes_.size() > slots_.size()) Grow();
        return added;
    }

private:
    static constexpr uint32_t kFree = UINT32_MAX;

    size_t HomeOf(uint64_t hash) const { return hash * slots_.size() >> 32; }
    size_t After(size_t slot) const { return slot + 1 < slots_.size() ? slot + 1 : 0; }
    void Grow();

    std::vector<uint32_t> slots_;
    std::vector<uint32_t> hashes_;
};

/// Sorts the items 0 to count - 1 into classes of equal keys, in linear time and a few flat arrays.
/// Classes are numbered in the order of their first items.
class Partition {
public:
    /// `keyOf(item)` gives a std::array of uint32_t, and is called more than once for an item.
    template <class KeyOf>
    Partition(size_t count, KeyOf keyOf);

    size_t ClassCount() const { return firstItems_.size(); }
    uint32_t ClassOf(size_t item) const { return classes_[item]; }

    /// The first item of each class.
    std::span<const uint32_t> FirstItems() const { return firstItems_; }

    std::span<const uint32_t> Classes() const { return classes_; }

private:
    static uint32_t Hash(std::span<const uint32_t> key) {
        constexpr uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
        uint64_t hash = 0;
        for (uint32_t word : key) hash = (std::rotl(hash, 29) ^ word) * kGoldenRatio;
        return static_cast<uint32_t>(hash >> 32);
    }

    std::vector<uint32_t> classes_;
    std::vector<uint32_t> firstItems_;
};

/// The items of each class of a partition, in ascending order.
class ClassMembers {
public:
    explicit ClassMembers(const Partition& partition);

    size_t size() const { return starts_.size() - 1; }

    std::span<const uint32_t> operator[](size_t index) const {
        return {items_.data() + starts_[index], items_.data() + starts_[index + 1]};
    }

private:
    std::vector<uint32_t> starts_;
    std::vector<uint32_t> items_;
};

/// The corners of a triangle list that lie at each distinct position.
ClassMembers CornersByPosition(const VertexArray& vertices, const TriangleList& triangles);

template <class KeyOf>
Partition::Partition(size_t count, KeyOf keyOf) : classes_(count) {
    constexpr size_t kLookAhead = 16;

    // Each item's hash waits where its class will go. Knowing the hashes ahead lets the table's
    // cache misses overlap, and they are most of the cost on a large mesh.
    for (size_t item = 0; item < count; ++item) classes_[item] = Hash(keyOf(item));

    ClassTable table(count);
    for (size_t item = 0; item < count; ++item) {
        if (item + kLookAhead < count) table.Prefetch(classes_[item + kLookAhead]);
        classes_[item] = table.FindOrAdd(classes_[item], [&](uint32_t known) {
            return keyOf(firstItems_[known]) == keyOf(item);
        });
        if (classes_[item] == firstItems_.size())
            firstItems_.push_back(static_cast<uint32_t>(item));
    }
}

}  // namespace voxtrel
