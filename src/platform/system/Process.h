#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace voxtrel::platform {

int64_t GetProcessId();
int64_t GetThreadId();

/// The processors that this process may run on; at least 1.
int GetProcessorCount();
/// The processors that the machine has running, whichever this process may use; at least 1.
int GetOnlineProcessorCount();
/// The stack that a thread gets unless its maker asks for another size.
uint64_t GetThreadStackBytes();

/// The most memory that the process has held so far.
uint64_t GetPeakMemoryBytes();
/// The memory that the process holds now; 0 when the system does not say.
uint64_t GetResidentMemoryBytes();
/// The machine's memory; 0 when the system does not say.
uint64_t GetPhysicalMemoryBytes();
/// What this process could still take: the machine's memory that is free or can be freed, within
/// what the limits of the process's address space and data segment leave, and what its control
/// group's limit leaves.
/// Linux promises more than it has, so a large allocation that succeeds proves nothing; weigh it
/// against this first.
uint64_t GetAvailableMemoryBytes();
/// The address space that the process's limit leaves it; the largest number without a limit.
/// Every thread reserves its stack, and often a heap, in it before it uses any memory.
uint64_t GetAddressSpaceLeftBytes();
/// What the process's data-segment limit leaves it; the largest number without a limit. The limit
/// counts every private mapping that may be written: the heap, and the stack of every thread.
uint64_t GetDataSegmentLeftBytes();

/// The folder of the running program, ending in "/".
std::string GetProgramFolder();
/// The folder of the library or program that holds this code, ending in "/": what ships beside
/// the effect lies there, whichever program loaded it.
std::string GetLibraryFolder();

/// Whether the standard output is a terminal, on which a line can be drawn over.
bool IsOutputATerminal();

/// The debugger output is stderr, and is on when VOXTREL_LOG is set to anything but nothing, "0",
/// "false", "no" or "off", in any case.
bool IsDebugOutputOn();
void WriteDebugOutput(std::string_view line);

/// Tells the user something from code that has no window of its own. The text goes to stderr, and
/// also into a message box once the window layer has offered one with `SetMessagePresenter`.
void NotifyUser(std::string_view title, std::string_view text);

using MessagePresenter = void (*)(std::string_view title, std::string_view text);
void SetMessagePresenter(MessagePresenter presenter);

}  // namespace voxtrel::platform
