#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace voxtrel {

class Partition;

/// The smooth vertices of an index list: the corners (3 * triangle + 0, 1 or 2) that share a
/// position and a normal, and so are smoothed together when the deformer makes normals anew.
///
/// Each vertex of two corners or more is kept once, its corners side by side in one array, so a
/// fan of k corners round one point costs k entries and not k squared. Immutable once built, and
/// so safe to read from any thread.
class NormalGroups {
public:
    NormalGroups() = default;

    /// The classes of two corners or more of a partition of the corners, in the order of their
    /// first corners.
    explicit NormalGroups(const Partition& corners);

    bool empty() const { return corners_.empty(); }
    size_t size() const { return starts_.size() - 1; }

    /// The corners of a group, in ascending order.
    std::span<const uint32_t> operator[](size_t group) const {
        return std::span(corners_).subspan(starts_[group], starts_[group + 1] - starts_[group]);
    }

    /// The group of `corner`, itself among them; empty for a corner that has no partner.
    std::span<const uint32_t> Of(uint32_t corner) const {
        if (corner >= groupOf_.size() || groupOf_[corner] == kAlone) return {};
        return (*this)[groupOf_[corner]];
    }

    bool operator==(const NormalGroups&) const = default;

private:
    static constexpr uint32_t kAlone = UINT32_MAX;

    std::vector<uint32_t> groupOf_;  ///< For each corner; empty when there are no groups.
    std::vector<uint32_t> starts_{0};
    std::vector<uint32_t> corners_;
};

}  // namespace voxtrel
