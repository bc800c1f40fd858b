#include "c4d/values/DescriptionId.h"

#include "c4d/file/HyperFile.h"

namespace c4d {

namespace {

constexpr int32_t kPathChunk = 1;

bool Matches(const DescriptionLevel& a, const DescriptionLevel& b) {
    const auto agree = [](int32_t x, int32_t y) { return x == y || x == 0 || y == 0; };
    return a.id == b.id && agree(a.dataType, b.dataType) && agree(a.creator, b.creator);
}

}  // namespace

DescriptionLevel DescriptionId::LevelAt(int32_t index) const {
    if (index == -1) {
        index = static_cast<int32_t>(levels_.size()) - 1;
        while (index > 0 && levels_[index].id == 0) --index;
    }
    return index >= 0 && index < std::ssize(levels_) ? levels_[index] : DescriptionLevel{};
}

int32_t DescriptionId::Depth() const {
    int32_t depth = 0;
    while (LevelAt(depth).id != 0) ++depth;
    return depth;
}

DescriptionId DescriptionId::TailFrom(int32_t index) const {
    DescriptionId tail;
    for (; LevelAt(index).id != 0; ++index) tail.PushLevel(LevelAt(index));
    return tail;
}

bool DescriptionId::Equals(const DescriptionId& other) const {
    for (int32_t index = 0; Matches(LevelAt(index), other.LevelAt(index)); ++index) {
        if (LevelAt(index).id == 0) return true;
    }
    return false;
}

bool DescriptionId::Read(HyperFile& file) {
    levels_.clear();
    int32_t id = 0, level = 0, count = 0;
    if (!file.ReadChunkStart(id, level) || id != kPathChunk) return false;
    if (level >= 1 && !file.ReadCountOrNone(count, 2 * kInt32ValueBytes)) return false;

    levels_.resize(count);
    for (DescriptionLevel& step : levels_) {
        if (!file.ReadValues(step.id, step.dataType)) return false;
        if (level >= 2) file.ReadValue(step.creator);
    }
    return file.SkipToChunkEnd();
}

}  // namespace c4d
