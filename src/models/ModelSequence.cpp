/*
 * Splits a numbered file name into prefix, number and extension, and builds the names of later
 * frames from those parts. Counting the frames probes the disk with such names until one is
 * missing.
 */
#include "models/ModelSequence.h"

#include <charconv>

#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/scene/ModelSettings.h"
#include "models/LibraryPaths.h"

namespace voxtrel {

SequenceInfo GetSequenceInfo(const ModelSettings& item, const LibraryPaths& library) {
    const std::string path = library.GetAbsolutePath(item.path);
    SequenceInfo info{.prefix = item.path, .extension = GetExtensionLower(path)};

    const std::string_view base(path.data(), path.size() - info.extension.size());
    // A name that is digits throughout gives npos, and npos + 1 wraps to 0. An empty number, or
    // one too large for `int32_t`, fails to parse below.
    const size_t numberStart = base.find_last_not_of("0123456789") + 1;
    const std::string_view number = base.substr(numberStart);
    if (std::from_chars(number.begin(), number.end(), info.firstFrame).ec != std::errc()) {
        return info;
    }

    info.valid = true;
    info.prefix = base.substr(0, numberStart);
    info.digitCount = int32_t(number.size());
    return info;
}

std::string FormatSequenceFramePath(const SequenceInfo& info, uint32_t frameOffset) {
    if (!info.valid) return info.prefix;

    std::string number = std::to_string(uint32_t(info.firstFrame) + frameOffset);
    // Restores leading zeros: "run_0098" at offset 2 gives "0100". A number that outgrows its
    // width, 9999 to 10000, is left unpadded.
    if (const int32_t missing = info.digitCount - int32_t(number.size()); missing > 0) {
        number.insert(0, missing, '0');
    }
    return info.prefix + number + info.extension;
}

int32_t CountSequenceFrames(const ModelSettings& item, const LibraryPaths& library) {
    const SequenceInfo info = GetSequenceInfo(item, library);
    // The item's own file is counted unchecked; with 5, 6 and 8 on disk, starting at 5 gives 2.
    int32_t count = 1;
    while (info.valid && FileExists(FormatSequenceFramePath(info, count))) ++count;
    return count;
}

}  // namespace voxtrel
