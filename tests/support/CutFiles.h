#pragma once

#include <cstdint>
#include <string>

namespace voxtrel::test {

/// Cuts a file to `bytes` as soon as the process has mapped it, as another program that saves the
/// file in place would while it is read: the reader then meets the cut inside its view. One at a
/// time, and only in test programs that link `support_cut_files`, which wraps `mmap`.
class CutAfterMapping {
public:
    CutAfterMapping(std::string path, uint64_t bytes);
    ~CutAfterMapping();
    CutAfterMapping(const CutAfterMapping&) = delete;
    CutAfterMapping& operator=(const CutAfterMapping&) = delete;

    /// Whether a mapping of the file was cut.
    bool Happened() const;
};

}  // namespace voxtrel::test
