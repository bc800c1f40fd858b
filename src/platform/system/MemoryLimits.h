#pragma once

/// How much memory this process may have, and the budgets that its users set in the environment.
/// Linux promises more than it has, so a failed allocation guards nothing: what a model, a frame
/// or a picture may take is weighed beforehand against a share of these.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace voxtrel::platform {

/// The most that this process could ever hold: the machine's memory, within the limits of its
/// address space and of its control group. 0 when the system tells none of them. A data-segment
/// limit bounds only what is left (`GetAvailableMemoryBytes`).
uint64_t GetMemoryLimitBytes();

/// What the limits of the process's control group leave it of memory, with the file pages that the
/// system gives back before it ends a process counted as free; the largest number when it has none.
uint64_t GetGroupMemoryLeftBytes();

/// The bytes of so many mebibytes: a whole number above 0 and nothing else, no sign, space,
/// fraction or unit. More than 64 bits can count become as many as they can.
std::optional<uint64_t> ParseMegabytes(std::string_view text);

/// The budget that `variable` sets in mebibytes, or `fallback` when it is unset. A value that
/// `ParseMegabytes` refuses is told once, and the fallback holds: in the debugger output, or on
/// stderr once `TellBadBudgetValuesOnStderr` was called.
uint64_t ReadMemoryBudget(const char* variable, uint64_t fallback);

/// For the program that owns its process, and speaks to its user on stderr. The program and the
/// effect's library each hold a copy of this layer, so the effect's copy, which its host may have
/// loaded anywhere, keeps to the debugger output, and the program tells each bad value itself.
void TellBadBudgetValuesOnStderr();

/// "6.3 GB" from a gigabyte on, "10 MB" and "12 KB" below it: a figure for a line that tells a user
/// what fits. A megabyte here is the mebibyte of the budget variables, so that a budget reads as it
/// was set.
std::string FormatMemorySize(double bytes);

}  // namespace voxtrel::platform
