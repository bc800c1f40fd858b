#pragma once

/// The machine's settings and standard folders. Nothing is cached; folders have no trailing "/",
/// and are empty when they cannot be found.

#include <optional>
#include <string>
#include <string_view>

namespace voxtrel::platform {

/// An environment variable that is set and not empty.
std::optional<std::string> GetEnvironmentValue(const char* name);

/// A value left by an installer: the line `name=value` in `<section>/settings.conf`, in the user's
/// configuration folder or else in the machine's.
std::optional<std::string> GetInstalledSetting(std::string_view section, std::string_view name);

std::string GetApplicationDataFolder();
std::string GetDocumentsFolder();
std::string GetTemporaryFolder();

}  // namespace voxtrel::platform
