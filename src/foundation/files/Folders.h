#pragma once

/// Where the system keeps its files. Looked up anew at every call, on any thread.

#include <string>

namespace voxtrel {

/// VOXTREL_DATA_PATH, else the application-data folder, else empty.
std::string GetDataFolder();

/// VOXTREL_USER_PATH, else the installed setting "VoxtrelUserPath", else the user's documents, else
/// empty.
std::string GetUserFolder();

/// "Quillfen/" in the data folder, which holds caches and preferences. Made when it is missing.
std::string MakeProductDataFolder();

/// "Quillfen/" in the user folder, which holds the library and the user's settings.
std::string GetProductUserFolder();

}  // namespace voxtrel
