#pragma once

// The buttons that change many of a group's parameters at once. Layer parameters never take part.

#include <vector>

#include "host/controls/ButtonAction.h"

namespace voxtrel {

/// A group's values in the order of the parameter list, which is the same in every group.
using GroupClipboard = std::vector<hostapi::StreamNumbers>;

GroupClipboard CopyGroup(const ButtonAction& action, int group);
/// An empty clipboard changes nothing.
void PasteGroup(const ButtonAction& action, int group, const GroupClipboard& clipboard);

void ResetGroup(const ButtonAction& action, int group);
void ResetDeforms(const ButtonAction& action, int group);
void ResetAuxChannels(const ButtonAction& action, int group);

}  // namespace voxtrel
