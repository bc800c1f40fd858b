#include "c4d/sets/BitArray.h"

#include <algorithm>
#include <bit>

#include "c4d/file/HyperFile.h"

namespace c4d {

namespace {

constexpr int32_t kWordBits = 32;

// A file may name any granularity; no step needs to be larger than this.
constexpr uint32_t kMaxGranularity = 1024;

uint32_t MaskOf(int32_t index) {
    return 1u << (index % kWordBits);
}

size_t WordsFor(int64_t bitCount) {
    return (bitCount + kWordBits - 1) / kWordBits;
}

}  // namespace

bool BitArray::TestBit(int32_t index) const {
    return index >= 0 && index <= highest_ && (words_[index / kWordBits] & MaskOf(index));
}

void BitArray::SetBit(int32_t index) {
    if (index < 0 || TestBit(index)) return;
    if (index > highest_) {
        EnsureWords(index / kWordBits);
        highest_ = index;
    }
    words_[index / kWordBits] |= MaskOf(index);
    ++setCount_;
}

void BitArray::ClearBit(int32_t index) {
    if (!TestBit(index)) return;
    words_[index / kWordBits] &= ~MaskOf(index);
    --setCount_;
    if (index == highest_) UpdateHighest();
}

void BitArray::SetRange(int32_t first, int32_t last) {
    for (int32_t index = last; index >= std::max(first, 0); --index) SetBit(index);
}

void BitArray::SetAllUpTo(int32_t last) {
    Clear();
    SetRange(0, last);
}

void BitArray::Clear() {
    words_ = {};
    setCount_ = 0;
    highest_ = -1;
}

void BitArray::EnsureWords(size_t lastWord) {
    words_.resize((lastWord / granularity_ + 1) * granularity_);
}

void BitArray::UpdateHighest() {
    for (int32_t word = highest_ / kWordBits; word >= 0; --word) {
        if (words_[word] == 0) continue;
        highest_ = word * kWordBits + (std::bit_width(words_[word]) - 1);
        break;
    }
    EnsureWords(highest_ / kWordBits);
}

bool BitArray::Read(HyperFile& file) {
    Clear();
    uint32_t granularity = 0, setCount = 0, lastWord = 0, wordCount = 0;
    int32_t highest = -1;
    std::vector<uint32_t> words;
    if (!file.ReadValues(granularity, setCount, lastWord, wordCount, highest)) return false;
    SetGranularity(std::min(granularity, kMaxGranularity));
    if (wordCount != 0 && !file.ReadWordArray(words)) return false;

    if (words.size() != wordCount || highest < -1 || WordsFor(int64_t{highest} + 1) > wordCount ||
        lastWord >= std::max(wordCount, 1u)) {
        return file.SetError(FileError::BadContent);
    }
    words_ = std::move(words);
    setCount_ = setCount;
    highest_ = highest;
    return true;
}

void SimpleBitSet::Allocate(int32_t bitCount) {
    bitCount_ = std::max(bitCount, 0);
    setCount_ = 0;
    words_.assign(WordsFor(bitCount_), 0);
}

bool SimpleBitSet::TestBit(int32_t index) const {
    return index >= 0 && index < bitCount_ && (words_[index / kWordBits] & MaskOf(index));
}

void SimpleBitSet::Change(int32_t index, bool set) {
    if (index < 0 || index >= bitCount_ || TestBit(index) == set) return;
    words_[index / kWordBits] ^= MaskOf(index);
    setCount_ += set ? 1 : -1;
}

void SimpleBitSet::SetAll() {
    std::ranges::fill(words_, ~0u);
    setCount_ = bitCount_;
}

bool SimpleBitSet::Read(HyperFile& file) {
    *this = {};
    SimpleBitSet read;
    if (!file.ReadValues(read.bitCount_, read.setCount_)) return false;
    if (read.bitCount_ != 0 && !file.ReadWordArray(read.words_)) return false;
    if (read.setCount_ < 0 || read.setCount_ > read.bitCount_ ||
        read.words_.size() != WordsFor(read.bitCount_)) {
        return file.SetError(FileError::BadContent);
    }
    *this = std::move(read);
    return true;
}

}  // namespace c4d
