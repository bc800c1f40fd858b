#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace voxtrel::platform {

/// Owns an open file or socket of the operating system. For use inside the platform layer.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int number) : number_(number) {}
    Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, kNone)) {}
    Descriptor& operator=(Descriptor other) noexcept {
        std::swap(number_, other.number_);
        return *this;
    }
    ~Descriptor() { Close(); }

    /// Opens `path` unless it is something other than a regular file. Never blocks.
    static Descriptor OpenRegularFile(const std::string& path, int flags);

    explicit operator bool() const { return number_ >= 0; }
    int Get() const { return number_; }
    uint64_t FileSize() const;

    /// False when data written earlier turns out to be lost.
    bool Close();

private:
    static constexpr int kNone = -1;
    int number_ = kNone;
};

}  // namespace voxtrel::platform
