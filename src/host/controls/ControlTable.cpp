/*
 * Maps a host parameter index to the control shown there, and a horizontal offset to the button
 * under it. FindControl searches two tables: single parameters with fixed slots, and parameters
 * that recur in each group, whose slot is the group's number. The Control found then tells which
 * faces to draw and where the cursor is live.
 */
#include "host/controls/ControlTable.h"

#include <utility>

#include "host/controls/GroupNull.h"
#include "host/params/ParamTable.h"

namespace voxtrel {
namespace {

using enum ControlKind;

constexpr int32_t kButtonsInRow = 3;
// Less than kButtonPitch, which leaves 10 pixels after each button that belong to none.
constexpr int32_t kLiveWidth = 70;
// Wider than kLiveWidth, so IsLiveAt compares with it directly; ButtonAt would refuse an offset of
// 75.
constexpr int32_t kSceneSetupLiveWidth = 102;

constexpr std::pair<ParamId, Control> kGlobalControls[] = {
    {ParamId::SceneInterface, {SceneInterface}},
    {ParamId::Create3DNull, {Create3DNull}},
    {ParamId::ExportObj, {ExportObj}},
    {ParamId::ResetRenderSettings, {ResetRenderSettings}},
    {ParamId::ResetOutputSettings, {ResetOutputSettings}},
    {ParamId::CreateWorldTransformNull, {NullLink, kWorldTransformSlot}},
    {ParamId::CreateWorldPositionNull, {NullLink, kWorldPositionSlot}},
};

constexpr std::pair<GroupParam, ControlKind> kGroupControls[] = {
    {GroupParam::DeformReset, ResetDeforms},
    {GroupParam::AuxChannelsReset, ResetAuxChannels},
    {GroupParam::CopyPasteGroup, CopyPasteGroup},
    {GroupParam::CreateGroupNull, NullLink},
};

// A variable template gives each row static storage, so the spans that Faces returns stay valid.
template <ControlButtonImage... kFaces>
constexpr ControlButtonImage kRow[] = {kFaces...};

}  // namespace

std::span<const ControlButtonImage> Control::Faces() const {
    using enum ControlButtonImage;
    switch (kind) {
        case SceneInterface: return kRow<SceneSetup>;
        case Create3DNull:
        case ExportObj: return kRow<Generate>;
        case CopyPasteGroup: return kRow<Copy, Paste, Reset>;
        case NullLink: return kRow<Create, Delete, Unlink>;
        default: return kRow<Reset>;
    }
}

bool Control::AcceptsAnyClick() const {
    return kind == SceneInterface || kind == Create3DNull;
}

bool Control::IsLiveAt(int32_t offset) const {
    switch (kind) {
        case SceneInterface: return offset >= 0 && offset < kSceneSetupLiveWidth;
        case Create3DNull:
        case ResetDeforms:
        case ResetAuxChannels: return ButtonAt(offset) == 0;
        default: return ButtonAt(offset).has_value();
    }
}

std::optional<Control> FindControl(int32_t hostIndex) {
    for (const auto& [id, control] : kGlobalControls) {
        if (HostIndexOf(id) == hostIndex) return control;
    }
    for (int group = 0; group < kGroupCount; ++group) {
        for (const auto& [param, kind] : kGroupControls) {
            if (HostIndexOf(IdOf(group, param)) == hostIndex) return Control{kind, group};
        }
    }
    return std::nullopt;
}

std::optional<int32_t> ButtonAt(int32_t offset) {
    // An offset of 149 is button 1 with remainder 69, a hit; 150 leaves 70 and falls in the gap;
    // 240 would be button 3, past the row. Division rounds toward zero, so -5 also gives button 0
    // and needs the separate test for negative offsets.
    const int32_t button = offset / kButtonPitch;
    const bool hit = offset >= 0 && button < kButtonsInRow && offset % kButtonPitch < kLiveWidth;
    return hit ? std::optional(button) : std::nullopt;
}

}  // namespace voxtrel
