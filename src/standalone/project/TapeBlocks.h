#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace voxtrel::standalone {

/// Storage that grows a block at a time and never moves what it holds, so that growing costs
/// neither a copy nor room for one: whatever a document holds, it takes no more than that and
/// the last block.

/// Words, reached by their place in the row.
class WordBlocks {
public:
    uint64_t size() const { return size_; }
    uint64_t& operator[](uint64_t at) { return blocks_[at >> kShift][at & kMask]; }
    uint64_t operator[](uint64_t at) const { return blocks_[at >> kShift][at & kMask]; }

    void push_back(uint64_t word) {
        if ((size_ & kMask) == 0)
            blocks_.push_back(std::make_unique_for_overwrite<uint64_t[]>(kMask + 1));
        (*this)[size_++] = word;
    }

private:
    static constexpr int kShift = 13;  ///< 64 KB a block.
    static constexpr uint64_t kMask = (uint64_t(1) << kShift) - 1;

    std::vector<std::unique_ptr<uint64_t[]>> blocks_;
    uint64_t size_ = 0;
};

/// Texts, each whole within one block behind its length: a long one has a block of its own.
class TextBlocks {
public:
    /// Keeps `text` and gives the place at which `At` finds it again.
    uint64_t Add(std::string_view text);
    std::string_view At(uint64_t place) const;

private:
    static constexpr int kShift = 16;  ///< The bits of a place that are the offset in its block.
    static constexpr size_t kBlockBytes = size_t(1) << kShift;
    /// No more than this share of a block is left unused when a text does not fit in its rest.
    static constexpr size_t kOwnBlockFrom = kBlockBytes / 8;

    std::vector<std::unique_ptr<char[]>> blocks_;
    size_t shared_ = 0;          ///< The block that short texts are added to.
    size_t used_ = kBlockBytes;  ///< Of that block.
};

}  // namespace voxtrel::standalone
