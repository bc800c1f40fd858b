#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The system's file dialogs. `owner` may be null. Cancelling gives an empty result.
namespace voxtrel {

class KXObject;

/// The folder, without a final "/".
std::string BrowseForFolder(KXObject* owner, const std::string& title,
                            std::string_view startFolder);

/// Existing files. `filter` alternates descriptions and patterns: "Models|*.obj;*.c4d|All|*.*".
std::vector<std::string> OpenFileDialog(KXObject* owner, const std::string& title,
                                        std::string_view startPath, std::string_view filter,
                                        bool multiple = false);

/// A path ending in ".obj", which the user has agreed to overwrite if it exists.
std::string ChooseObjExportPath(KXObject* owner);

}  // namespace voxtrel
