/*
 * Words the reasons why a file cannot become a model, one function before the import and one after
 * a preset has given no model. The first judges the extension before it tests whether the file can
 * be read, and returns the first reason it meets. The second reads the preset's bytes again to
 * find its fault.
 */
#include "editor/editing/ImportCheck.h"

#include <algorithm>
#include <string_view>

#include "foundation/files/ContentPack.h"
#include "foundation/files/Paths.h"
#include "foundation/presets/ModelPreset.h"
#include "models/ModelFormats.h"
#include "platform/system/FileSystem.h"

namespace voxtrel {
namespace {

/// What the command line extrudes, and Scene Setup's import does not take.
constexpr std::string_view kOutlineExtensions[] = {".pdf", ".ai"};

bool IsOutline(const std::string& extension) {
    return std::ranges::find(kOutlineExtensions, extension) != std::end(kOutlineExtensions);
}

}  // namespace

std::string DescribeUnimportableFile(const std::string& path) {
    const std::string leaf = GetPathLeaf(path);
    const std::string extension = GetExtensionLower(path);
    if (IsOutline(extension)) {
        return leaf +
               " is an outline, not a model, so it cannot be imported. An outline is extruded "
               "from a project's scene description: \"Outlines from PDF and Illustrator files\" "
               "in Help & Tips tells how.";
    }
    // Presets pass by their extension alone; `CreateFileModel` is asked only about the other
    // files.
    if (extension != kModelPresetExtension && !CreateFileModel(path)) {
        return leaf +
               " cannot be imported: Scene Setup imports OBJ and C4D models and VX3 presets.";
    }
    if (const std::string failure = platform::FindReadFailure(path); !failure.empty()) {
        return leaf + " cannot be read: " + failure + ".";
    }
    return {};
}

std::string DescribeUnreadablePreset(const std::string& path) {
    const std::optional<std::vector<uint8_t>> bytes = ReadFileOrPackMember(path);
    // Without bytes the reader is not called, and the fault is `Unreadable`.
    const PresetFault fault =
        bytes ? FaultOf(*bytes, ReadModelPreset(*bytes)) : PresetFault::Unreadable;
    // A preset in which no fault is found still gave no model, so it is reported as
    // `HoldsNothing`.
    return "No model can be read from " + GetPathLeaf(path) + ": " +
           DescribePresetFault(fault == PresetFault::None ? PresetFault::HoldsNothing : fault,
                               "model preset") +
           ".";
}

}  // namespace voxtrel
