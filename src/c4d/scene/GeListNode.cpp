/*
 * Keeps the state bits and the link goal that all nodes share, and reads and copies both. Bits are
 * addressed by one index, which WordOf and MaskOf split into a word and a mask.
 */
#include "c4d/scene/GeListNode.h"

#include <algorithm>

#include "c4d/base/KitAssert.h"
#include "c4d/file/HyperFile.h"
#include "c4d/scene/TypeIds.h"

namespace c4d {

namespace {

// Index 70 is bit 6 of word 2. The clamp keeps the word inside the array.
size_t WordOf(int32_t index) {
    return std::clamp(index / 32, 0, 3);
}

uint32_t MaskOf(int32_t index) {
    return 1u << (index & 31);
}

}  // namespace

bool GeListNode::ReadChunk(HyperFile& file, int32_t id, int32_t level) {
    if (id != kNodeBitsChunk) return false;
    int32_t count = 0;
    file.ReadCountOrNone(count, kInt32ValueBytes);
    for (int32_t i = 0, word = 0; i < count && file.ReadInt32Value(word); ++i) {
        // Surplus words are consumed but dropped, so that the goal after them is read from the
        // right place.
        if (i < std::ssize(bits_)) bits_[i] = word;
    }
    if (level >= 2) ReadOptionalGoal(file);
    file.SkipToChunkEnd();
    return true;
}

void GeListNode::ReadOptionalGoal(HyperFile& file) {
    if (file.Next<uint8_t>() != 0) goal_.Read(file);
}

bool GeListNode::CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const {
    auto* node = dynamic_cast<GeListNode*>(&destination);
    if (!node) return false;
    node->bits_ = bits_;
    if (!(flags & kCopyNoGoals)) goal_.CopyTo(node->goal_, links);
    return true;
}

bool GeListNode::TestBit(int32_t index) const {
    if (index >= 0) return bits_[WordOf(index)] & MaskOf(index);
    // Index -1 maps to word 0 and -4 to word 3.
    if (index >= -std::ssize(bits_)) return bits_[-index - 1] != 0;
    KitAssert();
    return false;
}

bool GeListNode::ChangeBit(int32_t index, BitChange change) {
    uint32_t& word = bits_[WordOf(index)];
    const bool isSet = word & MaskOf(index);
    // Past this test the bit has to change, so one flip serves all three requests.
    if (change == (isSet ? BitChange::Set : BitChange::Clear)) return false;
    word ^= MaskOf(index);
    return true;
}

}  // namespace c4d
