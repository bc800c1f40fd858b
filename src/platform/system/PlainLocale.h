#pragma once

namespace voxtrel::platform {

/// While it lives, the C library uses the "C" locale on this thread, whatever the host or the
/// window layer has chosen for the process.
class PlainLocale {
public:
    PlainLocale();
    ~PlainLocale();
    PlainLocale(const PlainLocale&) = delete;
    PlainLocale& operator=(const PlainLocale&) = delete;

private:
    void* previous_;
};

}  // namespace voxtrel::platform
