#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "c4d/base/DateTime.h"
#include "c4d/base/Utf16String.h"

namespace c4d {

/// Where bytes come from: a path as documents store it, or a block that the caller keeps alive.
class FileLocation {
public:
    FileLocation() = default;
    static FileLocation FromPath(const Utf16String& path);

    const Utf16String& GetPath() const { return path_; }
    /// Drops one trailing separator, then any trailing blanks.
    void SetPath(const Utf16String& path);
    bool IsPresetPath() const;

    void SetMemoryReadBlock(std::span<const uint8_t> block) { block_ = block; }
    const std::optional<std::span<const uint8_t>>& MemoryBlock() const { return block_; }

    int32_t CompareNoCase(const FileLocation& other) const {
        return path_.CompareNoCase(other.path_);
    }
    bool operator==(const FileLocation& other) const { return CompareNoCase(other) == 0; }

private:
    Utf16String path_;
    std::optional<std::span<const uint8_t>> block_;
};

enum class FileTime { Created = 0, Written = 1, Accessed = 2 };

/// In local time. Nothing for a preset path or a file that does not exist.
std::optional<DateTime> GetFileTimeOfLocation(const FileLocation& location, FileTime which);

}  // namespace c4d
