#pragma once

/// The maker's addresses on the web. Each is an environment variable, else an installed setting.
/// Only the help has an address by default: the documentation that ships beside the library.

#include <string>

namespace voxtrel {

class KXObject;

enum class WebPage { Product, Help, Updates, Store, PackQuery };

/// Empty when none is set.
std::string GetWebAddress(WebPage page);

/// The page's address, or a line that says none is set and where to set one; for the help, that
/// its pages are missing, and where they were looked for.
std::string DescribeWebAddress(WebPage page);

/// In the user's browser. Where the page has no address, or it cannot be opened, a message over
/// the owner says so.
void OpenWebPage(KXObject* owner, WebPage page);

}  // namespace voxtrel
