#include "editor/context/WebPages.h"

#include "foundation/Product.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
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

/// Where the build and the installer put the help pages.
constexpr char kShippedHelp[] = "help/index.html";

std::string GetShippedHelpPath() {
    return platform::GetLibraryFolder() + kShippedHelp;
}

std::string GetShippedHelp() {
    const std::string path = GetShippedHelpPath();
    return IsRegularFile(path) ? path : std::string();
}

/// The help has an address of its own, so that only its pages can be missing; the other pages have
/// none until one is set.
std::string DescribeMissingAddress(WebPage page) {
    const AddressSource& source = kSources[int(page)];
    if (page == WebPage::Help) {
        return FormatText(
            "The help pages are missing: there is no file\n%s\nBuild or install the program "
            "again to put them there, or give another address in %s, or as %s in "
            "%s/settings.conf.",
            GetShippedHelpPath().c_str(), source.variable, source.setting, product::kMaker);
    }
    return FormatText("No address is set: give one in %s, or as %s in %s/settings.conf.",
                      source.variable, source.setting, product::kMaker);
}

/// Why the page did not open, with the cause that the opener found. A page shipped as a file
/// opens only where the system has a program for its kind of file.
std::string DescribeFailure(WebPage page, const std::string& address, const std::string& cause) {
    if (address.empty()) return DescribeMissingAddress(page);
    if (address.starts_with("http://") || address.starts_with("https://")) {
        return FormatText("The page could not be opened: %s. Open it in a web browser:\n%s",
                          cause.c_str(), address.c_str());
    }
    if (IsRegularFile(address)) {
        return FormatText("The %s file could not be opened: %s. Open it in a web browser:\n%s",
                          GetExtensionLower(address) == ".html" ? "HTML" : "page's", cause.c_str(),
                          address.c_str());
    }
    return "There is no file\n" + address;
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

std::string DescribeWebAddress(WebPage page) {
    const std::string address = GetWebAddress(page);
    return address.empty() ? DescribeMissingAddress(page) : address;
}

void OpenWebPage(KXObject* owner, WebPage page) {
    const std::string address = GetWebAddress(page);
    const platform::OpenOutcome outcome =
        address.empty() ? platform::OpenOutcome{} : platform::ShellOpen(address);
    if (outcome.opened) return;
    KXPopupDialog(owner, kSources[int(page)].title, DescribeFailure(page, address, outcome.failure))
        .DoModal();
}

}  // namespace voxtrel
