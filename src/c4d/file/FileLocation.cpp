#include "c4d/file/FileLocation.h"

#include "c4d/math/Scalars.h"
#include "platform/system/FileSystem.h"

namespace c4d {

FileLocation FileLocation::FromPath(const Utf16String& path) {
    FileLocation location;
    location.SetPath(path);
    return location;
}

void FileLocation::SetPath(const Utf16String& path) {
    path_ = path;
    std::u16string units = path_.Units();
    if (units.ends_with(IsPresetPath() ? u'/' : u'\\')) units.pop_back();
    while (units.ends_with(u' ')) units.pop_back();
    path_ = Utf16String(std::move(units));
}

bool FileLocation::IsPresetPath() const {
    return !block_ && path_.Units().starts_with(u"preset://");
}

std::optional<DateTime> GetFileTimeOfLocation(const FileLocation& location, FileTime which) {
    constexpr int64_t kSecondsFrom1601To1970 = 11644473600;
    if (location.IsPresetPath()) return std::nullopt;
    const auto info = voxtrel::platform::GetFileInfo(location.GetPath().ToUtf8());
    if (!info) return std::nullopt;

    const double ms = which == FileTime::Created   ? info->createdMs
                      : which == FileTime::Written ? info->modifiedMs
                                                   : info->accessedMs;
    if (ms == 0) return std::nullopt;
    return DateTime::FromUnixTime(TruncateToInt<int64_t>(ms / 1000) - kSecondsFrom1601To1970);
}

}  // namespace c4d
