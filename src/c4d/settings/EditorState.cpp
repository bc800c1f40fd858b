/*
 * Restores the editor's state from a file and exposes part of it as parameters. Read takes the
 * fields in file order, translates old mode and tool numbers, and leaves what later levels added
 * to ReadLaterFields. The flag parameters 1014 to 1017 have no fixed field: they lead to the flag
 * group of the current tool, so storing parameter 1020 also changes which flags they mean.
 */
#include "c4d/settings/EditorState.h"

#include "c4d/file/HyperFile.h"
#include "c4d/scene/BaseList2D.h"
#include "c4d/values/ParameterAccess.h"

namespace c4d {

namespace {

constexpr int32_t kFirstFlagParameter = 1014;
constexpr int32_t kLastFlagParameter = 1017;
constexpr int32_t kOldAxisMode = 2;
constexpr int32_t kAxisModeParameter = 50016;

constexpr ParameterField<EditorState> kFields[] = {
    {1000, &EditorState::time},
    {1019, &EditorState::sceneMode},
    {1020, &EditorState::groupSelector},
};

// The first three rows lead to the three tools that have a flag group of their own.
constexpr std::pair<int32_t, int32_t> kRenumberedTools[] = {
    {12152, 200000088}, {12110, 200000089}, {12111, 200000090}, {12256, 200000086},
    {12572, 200000084}, {12573, 200000085}, {12574, 200000083}};

int32_t CurrentTool(int32_t stored) {
    for (const auto& [old, current] : kRenumberedTools) {
        if (stored == old) return current;
    }
    // Numbers that are not in the table are kept.
    return stored;
}

int32_t CurrentMode(int32_t stored) {
    // Modes 2, 8 and 10 and those outside 0 to 14 become 11.
    const bool retired =
        stored < 0 || stored > 14 || stored == kOldAxisMode || stored == 8 || stored == 10;
    return retired ? EditorState::kDefaultMode : stored;
}

void ReadFlags(HyperFile& file, std::span<bool> flags) {
    for (bool& flag : flags) file.ReadValue(flag);
}

}  // namespace

EditorState::EditorState() {
    // Defaults for the first container; the other five are given none here.
    containers[0].SetAll({{10014, true},
                          {10015, true},
                          {10016, true},
                          {10018, true},
                          {10019, false},
                          {10020, false},
                          {10051, 0},
                          {10052, true},
                          {10046, true},
                          {10034, 1},
                          {10035, true},
                          {10036, true},
                          {10037, -1},
                          {10039, 0.0}});
}

void EditorState::Read(HyperFile& file, int32_t level, IdValueContainer& documentParameters) {
    file.ReadValues(time, sceneMode, groupSelector);
    // Must come before CurrentMode, which turns mode 2 into the default and so loses the sign that
    // the switch is needed.
    if (sceneMode == kOldAxisMode) documentParameters.SetBool(kAxisModeParameter, true);
    sceneMode = CurrentMode(sceneMode);
    groupSelector = CurrentTool(groupSelector);

    for (FlagGroup& group : flagGroups) ReadFlags(file, group);
    // These 16 flags follow the 16 of the four groups in the file and are read just to get past
    // them.
    std::array<bool, 16> unusedFlags{};
    ReadFlags(file, unusedFlags);
    file.Discard<FileLocation, bool, int32_t, FileLocation, int32_t>();
    IdValueContainer unused;
    // The file has a container between the fourth and the fifth that is not kept.
    file.ReadValues(containers[0], containers[1], containers[2], containers[3], unused,
                    containers[4]);
    ReadLaterFields(file, level);
}

void EditorState::ReadLaterFields(HyperFile& file, int32_t level) {
    if (level >= 1) file.Discard<IdValueContainer>();
    if (level >= 2) file.Discard<C4DVector, C4DVector, C4DVector>();
    // The object is read into a temporary, which moves the file on to the next field.
    if (level >= 3) BaseList2D().ReadObject(file, /*readHeader=*/true);
    if (level >= 4) file.Discard<bool, int32_t, int32_t, double, double, bool, bool>();
    if (level >= 5) file.Discard<int32_t>();
    if (level >= 6) file.Discard<bool>();
    if (level >= 7) file.ReadValue(containers[5]);
    // Replaces the tool that Read has already translated, and is kept as stored.
    if (level >= 8) file.ReadValue(groupSelector);
    if (level >= 9) {
        file.ReadValue(keyMode);
        // Level 9 brings the first 11 flags; the twelfth follows from level 12 on.
        ReadFlags(file, std::span(keyFlags).first(keyFlags.size() - 1));
    }
    // An exact test, since this value is read at level 10 and not at later ones.
    if (level == 10) file.Discard<int32_t>();
    if (level >= 12) file.ReadValue(keyFlags.back());
}

/// Three tools have flags of their own; all others share the last group.
size_t EditorState::SelectedGroup() const {
    const bool ownGroup = groupSelector >= kFirstTool && groupSelector < kFirstTool + 3;
    return ownGroup ? groupSelector - kFirstTool : 3;
}

bool EditorState::FetchParameter(const DescriptionId& path, TaggedValue& value) const {
    const int32_t id = path.LevelAt(0).id;
    if (id < kFirstFlagParameter || id > kLastFlagParameter)
        return FetchField(kFields, *this, path, value);
    // With tool 200000089, parameter 1015 is flag 1 of group 1.
    value = ToValue(flagGroups[SelectedGroup()][id - kFirstFlagParameter]);
    return true;
}

bool EditorState::StoreParameter(const DescriptionId& path, const TaggedValue& value) {
    const int32_t id = path.LevelAt(0).id;
    if (id < kFirstFlagParameter || id > kLastFlagParameter)
        return StoreField(kFields, *this, path, value);
    flagGroups[SelectedGroup()][id - kFirstFlagParameter] = value.GetBool();
    return true;
}

}  // namespace c4d
