#pragma once

#include <exception>
#include <string>
#include <utility>

namespace voxtrel {

/// Why the ray tracer could not be made. Never leaves GetRayTracer.
class kx_exception : public std::exception {
public:
    explicit kx_exception(std::string message) : message_(std::move(message)) {}

    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

/// Why one device cannot run the kernels.
class shader_compile_exception : public kx_exception {
public:
    using kx_exception::kx_exception;
};

}  // namespace voxtrel
