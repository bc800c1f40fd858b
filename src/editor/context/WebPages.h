#pragma once

/// The maker's addresses on the web. Each is an environment variable, else an installed setting,
/// and empty by default: then nothing is opened, and nothing is asked.

#include <string>

namespace voxtrel {

enum class WebPage { Product, Help, Updates, Store, PackQuery };

std::string GetWebAddress(WebPage page);

/// In the user's browser.
void OpenWebPage(WebPage page);

}  // namespace voxtrel
