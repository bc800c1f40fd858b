/*
 * Adds up the time spent under each name in one shared, mutex-guarded table. A caller keeps the
 * start time from `Begin` and hands it to `End`.
 */
#include "foundation/log/Profiler.h"

#include <algorithm>

#include "foundation/log/Log.h"
#include "platform/system/Clock.h"

namespace voxtrel {

Profiler& Profiler::Instance() {
    static Profiler instance;
    return instance;
}

std::string Profiler::MakeEntryName(std::string_view section, std::string_view method, int line) {
    return std::string(section) + " (" + std::string(method) + ':' + std::to_string(line) + ')';
}

double Profiler::Begin(const std::string& name) {
    const std::scoped_lock lock(mutex_);
    if (!Find(name)) entries_.push_back({name});
    // Read last, so that the wait for the lock and the lookup stay out of the measured time.
    return platform::GetTimeMs();
}

double Profiler::End(const std::string& name, double startMs) {
    const std::scoped_lock lock(mutex_);
    Entry* entry = Find(name);
    // Returns the running total: spans of 5 and 3 ms give 8 on the second call. A name dropped by
    // `Reset` in between gives 0.
    return entry ? entry->totalMs += platform::GetTimeMs() - startMs : 0;
}

void Profiler::Report() const {
    const std::scoped_lock lock(mutex_);
    LogMessage("# Profiler:");
    for (const Entry& entry : entries_)
        LogMessage("%s - %.2fms", entry.name.c_str(), entry.totalMs);
}

void Profiler::Reset() {
    const std::scoped_lock lock(mutex_);
    entries_.clear();
}

// Callers hold the mutex while they use the pointer.
Profiler::Entry* Profiler::Find(const std::string& name) {
    const auto entry = std::ranges::find(entries_, name, &Entry::name);
    return entry != entries_.end() ? &*entry : nullptr;
}

}  // namespace voxtrel
