#include "foundation/files/Folders.h"

#include "foundation/Product.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "platform/system/Environment.h"

namespace voxtrel {
namespace {

/// Without a base the result is relative, and never a folder in the root of the disk.
std::string ProductFolderIn(const std::string& base) {
    return NormalizePath(JoinPath(base, product::kMaker) + '/');
}

}  // namespace

std::string GetDataFolder() {
    if (auto folder = platform::GetEnvironmentValue("VOXTREL_DATA_PATH")) return *folder;
    return platform::GetApplicationDataFolder();
}

/// The environment comes first, as for the web pages' addresses, so that a run that sets it is
/// kept apart from what the installation set.
std::string GetUserFolder() {
    if (auto folder = platform::GetEnvironmentValue("VOXTREL_USER_PATH")) return *folder;
    if (auto folder = platform::GetInstalledSetting(product::kMaker, "VoxtrelUserPath")) {
        return *folder;
    }
    return platform::GetDocumentsFolder();
}

std::string MakeProductDataFolder() {
    std::string folder = ProductFolderIn(GetDataFolder());
    MakeFolders(folder);
    return folder;
}

std::string GetProductUserFolder() {
    return ProductFolderIn(GetUserFolder());
}

}  // namespace voxtrel
