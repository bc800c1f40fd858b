#include <cerrno>
#include <iostream>

#include "foundation/MemoryBudget.h"
#include "foundation/files/Folders.h"
#include "foundation/images/DefaultEnvironments.h"
#include "platform/image/ImageLimits.h"
#include "platform/system/FileSizeLimit.h"
#include "platform/system/FileSystem.h"
#include "platform/system/MemoryLimits.h"
#include "platform/system/Process.h"
#include "standalone/host/Host.h"
#include "standalone/program/Program.h"

namespace {

/// Does an installer's work first: without its two pictures, default reflections are black.
voxtrel::hostapi::EntryPoint InstallAndLoadEffect(const std::string& library,
                                                  voxtrel::standalone::DefaultEnvironments& found) {
    const std::string root = voxtrel::GetProductUserFolder();
    errno = 0;
    if (!voxtrel::InstallDefaultEnvironments(root)) {
        const int error = errno;
        found.unwritten = "the default environments could not be written to " + root;
        if (error != 0) found.unwritten += ": " + voxtrel::platform::DescribeSystemError(error);
    }
    return voxtrel::standalone::LoadEffect(library);
}

/// Where no line of a frame that lacks them gave the cause, the run ends with it.
void TellUnwrittenEnvironments(const voxtrel::standalone::DefaultEnvironments& found) {
    if (!found.unwritten.empty() && !found.told) {
        std::cerr << "voxtrel: warning: " << found.unwritten << '\n';
    }
}

/// Read here once, so that the user hears of a bad value before any work, whether or not the
/// program or the effect reads the budget later: the effect's copy of the platform layer tells
/// only its debugger output.
void TellBadBudgets() {
    voxtrel::platform::TellBadBudgetValuesOnStderr();
    voxtrel::GetModelMemoryBudget();
    voxtrel::platform::GetImageMemoryBudget();
}

}  // namespace

// fontconfig keeps offsets where the leak checker looks for pointers. This matters only in the
// sanitize build, which checks the program too, and whose every run would otherwise list this.
extern "C" [[gnu::visibility("default")]] const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

// The leak checker follows the thread storage of loaded libraries, the effect's and the drivers',
// by watching each thread's first use of it. Where a thread's block starts 16 bytes past a page
// boundary it takes the 16 bytes before it for the header of an old C library, which this one
// does not write, and reads the block's bounds from them: the check then fails as it reads from
// wherever they point. Unwatched, the blocks are still read, as the dynamic linker's allocations.
extern "C" [[gnu::visibility("default")]] const char* __lsan_default_options() {
    return "print_suppressions=0:intercept_tls_get_addr=0";
}

int main(int argc, char** argv) {
    using namespace voxtrel;
    // The program is the host here: a frame or an export past the limit fails with a line.
    platform::LetWritesPastTheFileSizeLimitFail();
    TellBadBudgets();
    const std::string library = platform::GetProgramFolder() + "libvoxtrel.so";
    standalone::DefaultEnvironments environments;
    const standalone::Surroundings surroundings{
        .out = std::cout,
        .errors = std::cerr,
        .isTerminal = platform::IsOutputATerminal(),
        .pluginPath = library,
        .loadEffect = [&] { return InstallAndLoadEffect(library, environments); },
        .defaultEnvironments = &environments,
    };
    const standalone::ExitStatus status =
        standalone::RunProgram({argv + 1, argv + argc}, surroundings);
    TellUnwrittenEnvironments(environments);
    return status;
}
