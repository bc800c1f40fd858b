#pragma once

#include <cstdint>

namespace c4d {

/// How much memory a file may cause to be allocated: an allowance, and a multiple of its size.
/// Only what a file can ask for without paying in bytes of its own needs to be counted.
class Budget {
public:
    static constexpr int64_t kAllowance = 32 << 20;

    Budget() = default;
    Budget(int64_t fileBytes, int64_t multiple) : left_(kAllowance + fileBytes * multiple) {}
    /// At least `bytes`, for a file whose size is no measure of what it may rightly ask for.
    Budget(int64_t fileBytes, int64_t multiple, int64_t bytes) : Budget(fileBytes, multiple) {
        if (bytes > left_) left_ = bytes;
    }

    /// False once more has been spent than there was.
    [[nodiscard]] bool Spend(int64_t bytes) { return (left_ -= bytes) >= 0; }

private:
    int64_t left_ = kAllowance;
};

}  // namespace c4d
