/*
 * Loads a library with all its symbols bound at once, and keeps the loader's message if that
 * fails.
 */
#include "platform/system/DynamicLibrary.h"

#include <dlfcn.h>

namespace voxtrel::platform {

DynamicLibrary::DynamicLibrary(const std::string& path)
    : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) error_ = dlerror();
}

void* DynamicLibrary::FindSymbol(const char* name) const {
    return handle_ ? dlsym(handle_, name) : nullptr;
}

}  // namespace voxtrel::platform
