#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

namespace c4d {

class HyperFile;

/// One step of a parameter path. In comparisons a data type or creator of 0 matches any.
struct DescriptionLevel {
    int32_t id = 0;
    int32_t dataType = 0;
    int32_t creator = 0;
};

/// Data types that only a level of a path has.
inline constexpr int32_t kGroupLevel = 1;
inline constexpr int32_t kSubContainerLevel = 5;

/// The level ids that pick one component of a vector.
inline constexpr int32_t kComponentX = 1000;
inline constexpr int32_t kComponentY = 1001;
inline constexpr int32_t kComponentZ = 1002;

/// 0, 1 or 2 for those three ids.
constexpr std::optional<int> ComponentAxis(int32_t levelId) {
    if (levelId < kComponentX || levelId > kComponentZ) return std::nullopt;
    return levelId - kComponentX;
}

/// The path of a parameter. It ends at the first level whose id is 0.
class DescriptionId {
public:
    DescriptionId() = default;
    DescriptionId(std::initializer_list<DescriptionLevel> levels) : levels_(levels) {}
    static DescriptionId FromLevel(int32_t id, int32_t dataType = 0, int32_t creator = 0) {
        return {DescriptionLevel{id, dataType, creator}};
    }

    void PushLevel(const DescriptionLevel& level) { levels_.push_back(level); }

    /// The empty level outside the path; -1 gives the last level that has an id.
    DescriptionLevel LevelAt(int32_t index) const;
    int32_t Depth() const;
    DescriptionId TailFrom(int32_t index) const;

    bool Equals(const DescriptionId& other) const;
    bool Read(HyperFile& file);

private:
    std::vector<DescriptionLevel> levels_;
};

}  // namespace c4d
