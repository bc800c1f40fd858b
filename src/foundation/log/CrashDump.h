#pragma once

#include <functional>

#include "platform/system/CrashGuard.h"

namespace voxtrel {

/// Leaves a report in "Quillfen/Error Logs" under the user's documents, and tells the user where.
void WriteCrashDump(const platform::Crash& crash);

/// Runs a host command or a thread's work. After a fault or an exception in it, writes a crash dump
/// and returns false. See `platform::RunGuarded` for what happens to locks.
bool RunWithCrashFilter(const std::function<void()>& body);

}  // namespace voxtrel
