#pragma once

#include <array>

#include "c4d/file/PrivateChunk.h"
#include "c4d/values/GeAliasLink.h"

namespace c4d {

/// The base of every node: something that links can point at, with 128 bits of state.
class GeListNode : public PrivateChunk {
public:
    enum class BitChange { Set = 1, Clear = 2, Toggle = 3 };

    bool ReadChunk(HyperFile& file, int32_t id, int32_t level) override;
    bool CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const override;

    /// Bits 0 to 127. The indices -1 to -4 ask whether any bit of the first to fourth word is set.
    bool TestBit(int32_t index) const;
    /// Whether the bit changed.
    bool ChangeBit(int32_t index, BitChange change);

    GeAliasGoal& Goal() { return goal_; }

protected:
    /// A flag, and the goal when it is set.
    void ReadOptionalGoal(HyperFile& file);

private:
    GeAliasGoal goal_{*this};
    std::array<uint32_t, 4> bits_{};
};

}  // namespace c4d
