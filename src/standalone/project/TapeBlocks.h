#pragma once

#include <cstdint>
#include <memory>
#include <string>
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

/// Texts, each whole within one block behind its length. A long one is kept as it was given.
class TextBlocks {
public:
    /// Keeps `text`, taking its storage when it is long, and gives the place at which `At` finds
    /// it again.
    uint64_t Add(std::string& text);
    std::string_view At(uint64_t place) const;

    /// The bits that a place needs.
    static constexpr int kPlaceBits = 61;

private:
    static constexpr int kShift = 16;  ///< The bits of a place that are the offset in its block.
    static constexpr size_t kBlockBytes = size_t(1) << kShift;
    /// No more than this share of a block is left unused when a text does not fit in its rest.
    static constexpr size_t kLongFrom = kBlockBytes / 8;
    /// Marks the place of a long text, which is its index.
    static constexpr uint64_t kLong = uint64_t(1) << (kPlaceBits - 1);

    std::vector<std::unique_ptr<char[]>> blocks_;
    std::vector<std::string> long_;
    size_t used_ = kBlockBytes;  ///< Of the last block.
};

}  // namespace voxtrel::standalone
