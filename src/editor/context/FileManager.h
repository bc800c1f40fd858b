#pragma once

#include <string>

namespace voxtrel {

class KXObject;

/// Shows the file in the file manager. Where the file is missing, or no file manager could be
/// started, a message over `owner` says so and names the file: otherwise nothing would happen.
void ShowFileInManager(KXObject& owner, const std::string& path);

}  // namespace voxtrel
