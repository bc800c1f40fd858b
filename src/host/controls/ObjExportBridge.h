#pragma once

#include "host/controls/ButtonAction.h"

namespace voxtrel {

/// Asks for a file, and writes the groups of "Group to Export" to it as they are at the current
/// time. A failure comes back as the return message.
void ExportObjFromControl(const ButtonAction& action);

}  // namespace voxtrel
