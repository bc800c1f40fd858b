#pragma once

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "dof/DepthOfField.h"

namespace voxtrel::dof {

enum class LogLevel { Trace = 1, Warning = 2 };

/// An indented trace of the filter's steps. It is off until someone creates the file
/// `vuzavovadi/depth_of_field_generic.log` in the home folder; from then on every line goes to the
/// end of that file and to stderr. Any thread may write.
class DofLog {
public:
    DofLog();
    static DofLog& Instance();

    /// `line` comes without its line feed.
    void Write(std::string_view line, LogLevel level = LogLevel::Trace);
    void Enter() { ++depth_; }
    void Leave() { --depth_; }

private:
    struct CloseFile {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    using File = std::unique_ptr<std::FILE, CloseFile>;

    void Refresh();

    const std::string path_;
    File file_;
    std::atomic<int> depth_ = 0;
    std::mutex mutex_;
};

inline void Trace(std::string_view line) {
    DofLog::Instance().Write(line);
}

/// Logs an operation's opening line, and indents what follows for as long as it lives.
class TraceScope {
public:
    explicit TraceScope(std::string_view opening);
    ~TraceScope();
    TraceScope(const TraceScope&) = delete;
    TraceScope& operator=(const TraceScope&) = delete;

    /// Logs the closing line, and hands the status back.
    DofStatus Return(DofStatus status) const;
};

}  // namespace voxtrel::dof
