#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace c4d {

class HyperFile;

/// A set of non-negative indices as bits, which grows and shrinks with its highest member.
class BitArray {
public:
    /// The step, in words, by which the storage changes.
    void SetGranularity(uint32_t words) { granularity_ = words != 0 ? words : 1; }

    /// -1 while nothing has been set. Clearing the last bit leaves it where it was.
    int32_t HighestIndex() const { return highest_; }
    uint32_t SetCount() const { return setCount_; }
    size_t WordCount() const { return words_.size(); }

    bool TestBit(int32_t index) const;
    void SetBit(int32_t index);
    void ClearBit(int32_t index);
    /// Both ends included.
    void SetRange(int32_t first, int32_t last);
    void SetAllUpTo(int32_t last);
    void Clear();

    /// A header that does not agree with the words is BadContent. A failure leaves the set empty.
    bool Read(HyperFile& file);

private:
    void EnsureWords(size_t lastWord);
    void UpdateHighest();

    uint32_t granularity_ = 64;
    uint32_t setCount_ = 0;
    int32_t highest_ = -1;
    std::vector<uint32_t> words_;
};

/// A fixed number of bits. Indices outside it read as clear and cannot be set.
class SimpleBitSet {
public:
    /// All clear.
    void Allocate(int32_t bitCount);
    int32_t BitCount() const { return bitCount_; }
    int32_t SetCount() const { return setCount_; }

    bool TestBit(int32_t index) const;
    void SetBit(int32_t index) { Change(index, true); }
    void ClearBit(int32_t index) { Change(index, false); }
    void ClearAll() { Allocate(bitCount_); }
    void SetAll();

    /// Fails as BitArray::Read does.
    bool Read(HyperFile& file);

private:
    void Change(int32_t index, bool set);

    int32_t setCount_ = 0;
    int32_t bitCount_ = 0;
    std::vector<uint32_t> words_;
};

}  // namespace c4d
