/*
 * Writes trace lines to a log file and stderr once that file exists. `TraceScope` raises a depth
 * shared by all threads, and `Write` turns it into indentation.
 */
#include "dof/host/DofLog.h"

#include "platform/system/Environment.h"

namespace voxtrel::dof {
namespace {

constexpr size_t kIndentWidth = 4;

std::string HomeFolder() {
    auto home = platform::GetEnvironmentValue("HOME");
    if (!home) home = platform::GetEnvironmentValue("HOMEPATH");
    return home ? platform::GetEnvironmentValue("HOMEDRIVE").value_or("") + *home + "/" : "";
}

}  // namespace

DofLog::DofLog() : path_(HomeFolder() + "vuzavovadi/depth_of_field_generic.log") {}

DofLog& DofLog::Instance() {
    static DofLog log;
    return log;
}

void DofLog::Refresh() {
    // Mode "a+" would create the file, so a read-only open first tests that it exists. Until it
    // does, each line tries again.
    if (!file_ && File(std::fopen(path_.c_str(), "r")))
        file_.reset(std::fopen(path_.c_str(), "a+"));
}

void DofLog::Write(std::string_view line, LogLevel level) {
    const std::lock_guard lock(mutex_);
    Refresh();
    if (!file_) return;

    std::string text(kIndentWidth * depth_, ' ');
    if (level == LogLevel::Warning) text += "-**### WARNING ###**-: ";
    text.append(line).push_back('\n');
    for (std::FILE* stream : {file_.get(), stderr}) {
        std::fputs(text.c_str(), stream);
        std::fflush(stream);
    }
}

TraceScope::TraceScope(std::string_view opening) {
    // Logged before `Enter`, so the opening line stands one level further out than what follows.
    Trace(opening);
    DofLog::Instance().Enter();
}

TraceScope::~TraceScope() {
    DofLog::Instance().Leave();
}

DofStatus TraceScope::Return(DofStatus status) const {
    Trace("return (" + std::to_string(int(status)) + ")");
    return status;
}

}  // namespace voxtrel::dof
