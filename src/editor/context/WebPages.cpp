#include "editor/context/WebPages.h"

#include "foundation/Product.h"
#include "foundation/files/Files.h"
#include "foundation/text/Format.h"
#include "platform/system/Environment.h"
#include "platform/system/Process.h"
#include "platform/window/Desktop.h"
#include "ui/kx/dialogs/KXPopupDialog.h"

namespace voxtrel {
namespace {

struct AddressSource {
    const char* variable;
    const char* setting;
    const char* title;  ///< Of the message that tells of a missing address.
};

constexpr AddressSource kSources[] = {
    {"VOXTREL_PRODUCT_URL", "VoxtrelProductUrl", "Visit Website"},
    {"VOXTREL_HELP_URL", "VoxtrelHelpUrl", "Help & Tips"},
    {"VOXTREL_UPDATES_URL", "VoxtrelUpdatesUrl", "Check for Updates"},
    {"VOXTREL_STORE_URL", "VoxtrelStoreUrl", "Store"},
    {"VOXTREL_PACK_QUERY_URL", "VoxtrelPackQueryUrl", "New Packs"},
};

/// Where the build and the installer put the documentation.
constexpr char kShippedHelp[] = "help/README.md";

std::string GetShippedHelp() {
    const std::string path = platform::GetLibraryFolder() + kShippedHelp;
    return IsRegularFile(path) ? path : std::string();
}

}  // namespace

std::string GetWebAddress(WebPage page) {
    const AddressSource& source = kSources[int(page)];
    if (const auto address = platform::GetEnvironmentValue(source.variable)) return *address;
    if (auto address = platform::GetInstalledSetting(product::kMaker, source.setting)) {
        return *address;
    }
    return page == WebPage::Help ? GetShippedHelp() : std::string();
}

void OpenWebPage(KXObject* owner, WebPage page) {
    const AddressSource& source = kSources[int(page)];
    const std::string address = GetWebAddress(page);
    if (!address.empty() && platform::ShellOpen(address)) return;
    const std::string message =
        address.empty()
            ? FormatText("No address is set: give one in %s, or as %s in %s/settings.conf.",
                         source.variable, source.setting, product::kMaker)
            : FormatText("Cannot open %s.", address.c_str());
    KXPopupDialog(owner, source.title, message).DoModal();
}

}  // namespace voxtrel
