#include "editor/context/WebPages.h"

#include "foundation/Product.h"
#include "platform/system/Environment.h"
#include "platform/window/Desktop.h"

namespace voxtrel {
namespace {

struct AddressSource {
    const char* variable;
    const char* setting;
};

constexpr AddressSource kSources[] = {
    {"VOXTREL_PRODUCT_URL", "VoxtrelProductUrl"},      {"VOXTREL_HELP_URL", "VoxtrelHelpUrl"},
    {"VOXTREL_UPDATES_URL", "VoxtrelUpdatesUrl"},      {"VOXTREL_STORE_URL", "VoxtrelStoreUrl"},
    {"VOXTREL_PACK_QUERY_URL", "VoxtrelPackQueryUrl"},
};

}  // namespace

std::string GetWebAddress(WebPage page) {
    const AddressSource& source = kSources[int(page)];
    if (const auto address = platform::GetEnvironmentValue(source.variable)) return *address;
    return platform::GetInstalledSetting(product::kMaker, source.setting).value_or("");
}

void OpenWebPage(WebPage page) {
    if (const std::string address = GetWebAddress(page); !address.empty()) {
        platform::ShellOpen(address);
    }
}

}  // namespace voxtrel
