/*
 * Answers each question from the process's environment first or from small text files of
 * `name=value` lines, read afresh at every call. The configuration folder is the root for both
 * installed settings and the user's folder names, and paths under the home folder come out empty
 * when HOME is unset or empty.
 */
#include "platform/system/Environment.h"

#include <cstdlib>
#include <fstream>

namespace voxtrel::platform {
namespace {

std::string InHome(std::string_view path) {
    const std::optional<std::string> home = GetEnvironmentValue("HOME");
    return home ? *home + std::string(path) : std::string();
}

std::string GetConfigurationFolder() {
    return GetEnvironmentValue("XDG_CONFIG_HOME").value_or(InHome("/.config"));
}

/// The value of the line `name=value` or `name="value"`.
std::optional<std::string> ReadValue(const std::string& path, std::string_view name) {
    // With the "=" included, a longer name that merely begins with `name` does not match.
    const std::string prefix = std::string(name) + '=';
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        if (!line.starts_with(prefix)) continue;
        std::string value = line.substr(prefix.size());
        // The size check keeps a lone quote from counting as both the opening and the closing one.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        // An empty value does not end the search; a later line may still supply one.
        if (!value.empty()) return value;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> GetEnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return value;
}

std::optional<std::string> GetInstalledSetting(std::string_view section, std::string_view name) {
    const std::string file = '/' + std::string(section) + "/settings.conf";
    if (auto value = ReadValue(GetConfigurationFolder() + file, name)) return value;
    return ReadValue("/etc/xdg" + file, name);
}

std::string GetApplicationDataFolder() {
    return GetEnvironmentValue("XDG_DATA_HOME").value_or(InHome("/.local/share"));
}

std::string GetDocumentsFolder() {
    constexpr std::string_view kHome = "$HOME";
    const std::string folder =
        ReadValue(GetConfigurationFolder() + "/user-dirs.dirs", "XDG_DOCUMENTS_DIR")
            .value_or("$HOME/Documents");
    // With HOME as /home/me, "$HOME/Papers" becomes "/home/me/Papers"; a folder that starts
    // otherwise is returned as written.
    return folder.starts_with(kHome) ? InHome(folder.substr(kHome.size())) : folder;
}

std::string GetTemporaryFolder() {
    return GetEnvironmentValue("TMPDIR").value_or("/tmp");
}

}  // namespace voxtrel::platform
