/*
 * Copies, pastes and resets the numeric parameters of one group through the host's streams. They
 * are found as a run of host indices between two named parameters, filtered by kind. Copy and
 * paste build that list alike and match numbers to parameters by position alone. Paste and reset
 * work inside an undo group and finish with ShowChanges, which refreshes the parameters' UI and
 * asks for a new render.
 */
#include "host/controls/GroupButtons.h"

#include <algorithm>

#include "host/params/ParamChanges.h"
#include "host/params/ParamTable.h"

namespace voxtrel {
namespace {

using namespace hostapi;

// A kind that is not listed here is passed over by copy, paste and reset alike.
bool HoldsNumbers(const ParamDef& param) {
    return param.As<AngleParam>() || param.As<CheckboxParam>() || param.As<ColorParam>() ||
           param.As<PointParam>() || param.As<PopupParam>() || param.As<FloatSliderParam>();
}

/// The host indices of the parameters with numbers that are listed from `first` to before `end`.
std::vector<int32_t> ParamsBetween(int group, GroupParam first, GroupParam end) {
    std::vector<int32_t> indices;
    const int32_t endIndex = HostIndexOf(IdOf(group, end));
    // The host index also serves as the index into AllParams(). With first at 10 and end at 14,
    // the loop looks at 10 to 13.
    for (int32_t index = HostIndexOf(IdOf(group, first)); index < endIndex; ++index) {
        if (HoldsNumbers(AllParams()[index])) indices.push_back(index);
    }
    return indices;
}

std::vector<int32_t> ParamsOfGroup(int group) {
    return ParamsBetween(group, GroupParam::GroupTopic, GroupParam::CopyPasteGroup);
}

void ShowChanges(const ButtonAction& action) {
    UpdateParamsUI(action.context, action.uiFacts);
    action.context.out.flags |= kOutForceRerender;
}

void Reset(const ButtonAction& action, std::string_view undoName,
           const std::vector<int32_t>& indices) {
    // Stays open until ShowChanges has returned, so the group spans that call too.
    const UndoGroup undo(action.context, undoName);
    for (const int32_t index : indices) {
        ResetParamToDefault(action.context, action.effect, action.compTime, index);
    }
    ShowChanges(action);
}

}  // namespace

GroupClipboard CopyGroup(const ButtonAction& action, int group) {
    GroupClipboard clipboard;
    for (const int32_t index : ParamsOfGroup(group)) {
        const ScopedStream stream(action.context, action.effect, index);
        // The temporary value lasts to the end of the statement, so the numbers are stored before
        // the host's value is disposed of.
        clipboard.push_back(ScopedStreamValue(stream, action.compTime)->numbers);
    }
    return clipboard;
}

void PasteGroup(const ButtonAction& action, int group, const GroupClipboard& clipboard) {
    // Tested before the undo group opens, so pasting with nothing copied adds no undo step.
    if (clipboard.empty()) return;

    const UndoGroup undo(action.context, "Paste Params");
    const std::vector<int32_t> indices = ParamsOfGroup(group);
    // The shorter list decides: surplus numbers are ignored, and parameters without a number keep
    // their value.
    for (size_t n = 0; n < std::min(indices.size(), clipboard.size()); ++n) {
        ScopedStream(action.context, action.effect, indices[n])
            .Write(action.compTime, clipboard[n]);
    }
    ShowChanges(action);
}

void ResetGroup(const ButtonAction& action, int group) {
    Reset(action, "Reset Params", ParamsOfGroup(group));
}

void ResetDeforms(const ButtonAction& action, int group) {
    Reset(action, "Reset Deforms",
          ParamsBetween(group, GroupParam::DeformTopic, GroupParam::DeformReset));
}

void ResetAuxChannels(const ButtonAction& action, int group) {
    Reset(action, "Reset Aux Channels",
          ParamsBetween(group, GroupParam::AuxChannelsTopic, GroupParam::AuxChannelsReset));
}

}  // namespace voxtrel
