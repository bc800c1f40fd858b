#pragma once

#include <string>

namespace voxtrel::platform {

/// A shared library, loaded for the rest of the process: graphics drivers that it brings along
/// leave threads and signal handlers behind, so its code can never safely be unmapped.
class DynamicLibrary {
public:
    explicit DynamicLibrary(const std::string& path);

    bool IsLoaded() const { return handle_ != nullptr; }

    /// Why loading failed.
    const std::string& Error() const { return error_; }

    /// An exported function, or null.
    template <typename Function>
    Function* Find(const char* name) const {
        return reinterpret_cast<Function*>(FindSymbol(name));
    }

private:
    void* FindSymbol(const char* name) const;

    void* handle_;
    std::string error_;
};

}  // namespace voxtrel::platform
