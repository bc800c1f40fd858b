#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace voxtrel {

/// Adds up the time spent in named sections of a render, for the log. Code measures itself with
///
///     const ProfileSection section("Shadows", "VoxtrelRenderer::Render");
///
/// and the render's entry point reports and resets afterwards. Safe on any thread.
class Profiler {
public:
    static Profiler& Instance();

    /// "section (method:line)"
    static std::string MakeEntryName(std::string_view section, std::string_view method, int line);

    /// Lists the entry if it is new, and returns the time to hand to `End`.
    double Begin(const std::string& name);

    /// Returns the entry's total in milliseconds, or 0 when it was reset in between.
    double End(const std::string& name, double startMs);

    /// Logs every entry, in the order in which they first began.
    void Report() const;
    void Reset();

private:
    struct Entry {
        std::string name;
        double totalMs = 0;
    };

    Entry* Find(const std::string& name);

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

/// Measures its own lifetime.
class ProfileSection {
public:
    ProfileSection(std::string_view section, std::string_view method, int line = __builtin_LINE())
        : name_(Profiler::MakeEntryName(section, method, line)),
          startMs_(Profiler::Instance().Begin(name_)) {}
    ~ProfileSection() { Profiler::Instance().End(name_, startMs_); }
    ProfileSection(const ProfileSection&) = delete;
    ProfileSection& operator=(const ProfileSection&) = delete;

private:
    std::string name_;
    double startMs_;
};

}  // namespace voxtrel
