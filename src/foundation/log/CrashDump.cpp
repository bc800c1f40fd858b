/*
 * Runs work under a guard and, when it crashes, writes the reason and backtrace to a file and
 * tells the user. The filter also repairs this thread's loss scopes, since a crash skips their
 * destructors. The caller learns of the crash only from the false result.
 */
#include "foundation/log/CrashDump.h"

#include "foundation/Product.h"
#include "foundation/log/Losses.h"
#include "foundation/text/Format.h"
#include "platform/system/Clock.h"
#include "platform/system/Environment.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Process.h"

namespace voxtrel {
namespace {

std::string DumpFolder() {
    // Without a documents folder the report goes under the temporary one.
    std::string base = platform::GetDocumentsFolder();
    if (base.empty()) base = platform::GetTemporaryFolder();
    return FormatText("%s/%s/Error Logs", base.c_str(), product::kMaker);
}

std::string DumpName() {
    const std::string prefix =
        FormatText("%s_v%d.%d.%d.%s", product::kName, product::kMajorVersion,
                   product::kMinorVersion, product::kBuildNumber, product::kReleaseStage);
    const platform::LocalTime now = platform::ToLocalTime(platform::GetUnixTime());
    // Padding keeps names in time order within a build: month 3 and day 5 print as 0305. The
    // process and thread ids keep apart crashes in the same second.
    return FormatText("%s-%04d%02d%02d-%02d%02d%02d-%ld-%ld.dmp", prefix.c_str(), now.year,
                      now.month, now.day, now.hour, now.minute, now.second,
                      static_cast<long>(platform::GetProcessId()),
                      static_cast<long>(platform::GetThreadId()));
}

}  // namespace

void WriteCrashDump(const platform::Crash& crash) {
    const std::string folder = DumpFolder();
    const std::string path = folder + '/' + DumpName();
    // The folder must exist before the file is saved; if either step fails, the message still
    // names the path that was tried.
    const bool written = platform::MakeFolders(folder) &&
                         platform::SaveFile(path, crash.reason + "\n\n" + crash.backtrace);

    std::string message =
        FormatText("%s has encountered an unrecoverable error.\n\n", product::kName);
    message +=
        written ? FormatText("Please compress the following file and contact support (%s):\n\n%s",
                             product::kSupportAddress, path.c_str())
                : FormatText("No error report could be written to:\n\n%s", path.c_str());
    platform::NotifyUser("Debug", message);
}

bool RunWithCrashFilter(const std::function<void()>& body) {
    LossScope* const standing = GetInnermostLossScope();
    const std::optional<platform::Crash> crash = platform::RunGuarded(body);
    if (!crash) return true;
    // Put back before the dump is written, as the innermost scope may by now be one that the crash
    // jumped past.
    RestoreInnermostLossScope(standing);
    WriteCrashDump(*crash);
    return false;
}

}  // namespace voxtrel
