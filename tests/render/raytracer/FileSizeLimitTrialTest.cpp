// The trial of the OpenCL builds under a file-size limit gives the cause that it found: the
// limit only where a file passed it. Stand-ins for the trial program end as a driver may.

#include "render/raytracer/FileSizeLimitTrial.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "support/TestFiles.h"

namespace voxtrel::test {
namespace {

constexpr rlim_t kSmallLimit = 100'000;
constexpr rlim_t kRoomyLimit = 64'000'000;

/// Sets the soft file-size limit of this process for its life, and puts the one before back.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &before_);
        rlimit limit = before_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &before_); }

private:
    rlimit before_{};
};

struct TrialCase {
    const char* name;
    const char* script;  ///< The trial program's body; none where it is missing.
    rlim_t limit;
    bool mayBuildHere;
    const char* says;
    const char* saysNot = nullptr;
};

// A limit that let the builds pass once lets them pass from then on, so the cases that pass come
// last, and the roomier first.
const TrialCase kTrials[] = {
    {"a driver that wrote past the limit",
     "printf f >&3; echo 'LLVM ERROR: File too large' >&2; exit 1", kSmallLimit, false,
     "at most 100000 bytes, so this process renders without ray tracing: LLVM "
     "ERROR: File too large."},
    {"a driver that fails for another reason", "echo 'no device answers'; exit 3", kSmallLimit,
     false, "ended with status 3, so this process renders without ray tracing: no device answers.",
     "at most"},
    {"a driver that crashes", "kill -SEGV $$", kSmallLimit, false,
     "ended by the signal \"Segmentation fault\"", "at most"},
    {"a trial that cannot be run", "", kSmallLimit, false, "cannot be tried in", "at most"},
    {"no trial program, and a limit that the driver's files pass", nullptr, kSmallLimit, false,
     "cannot be found, and a file may hold at most 100000 bytes"},
    {"no trial program, and room for the driver's files", nullptr, kRoomyLimit, true,
     "cannot be found; they are built in this process"},
    {"builds that end", "printf e >&3", kSmallLimit, true, ""},
};

TEST(FileSizeLimitTrial, GivesTheCauseThatItFound) {
    for (const TrialCase& trial : kTrials) {
        const TempFolder folder;
        if (trial.script) {
            const std::string program = folder.Path(kBuildTrialProgram);
            std::ofstream(program) << (*trial.script ? "#!/bin/sh\n" : "") << trial.script << "\n";
            chmod(program.c_str(), *trial.script ? 0700 : 0600);
        }
        const FileSizeLimit limit(trial.limit);
        const BuildTrial judged = TryProgramBuildsUnderFileSizeLimit(folder.Path(""));
        EXPECT_EQ(judged.mayBuildHere, trial.mayBuildHere) << trial.name;
        EXPECT_NE(judged.line.find(trial.says), std::string::npos)
            << trial.name << ": " << judged.line;
        if (*trial.says == 0) {
            EXPECT_EQ(judged.line, "") << trial.name;
        }
        if (trial.saysNot) {
            EXPECT_EQ(judged.line.find(trial.saysNot), std::string::npos)
                << trial.name << ": " << judged.line;
        }
    }
}

}  // namespace
}  // namespace voxtrel::test
