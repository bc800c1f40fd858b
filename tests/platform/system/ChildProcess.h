#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "support/TestFiles.h"

namespace voxtrel::test {

/// A signal that dumps core would leave a file of its own.
inline void LeaveNoCore() {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
}

/// How a child process that ran `body` ended: its signal, or its exit status plus 1000. What the
/// child does to its signals stays in the child.
inline int RunInChild(const std::function<void()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        LeaveNoCore();
        body();
        _exit(0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    return WIFSIGNALED(status) ? WTERMSIG(status) : 1000 + WEXITSTATUS(status);
}

/// Has the death tests that follow start the test program again, so that each meets a process
/// as a host gives it to the effect: with no handler of the effect's yet, which a fork of this
/// process would inherit from the tests that ran before.
inline void RunEachDeathTestInAFreshProcess() {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
}

/// A folder that the fresh process of a death test shares with the test that started it, which
/// names it in the environment that the fresh process inherits.
class SharedFolder {
public:
    SharedFolder() {
        if (const char* inherited = std::getenv(kVariable)) {
            path_ = inherited;
            return;
        }
        owned_.emplace();
        path_ = owned_->Path();
        setenv(kVariable, path_.c_str(), /*overwrite=*/1);
    }
    ~SharedFolder() {
        if (owned_) unsetenv(kVariable);
    }
    SharedFolder(const SharedFolder&) = delete;
    SharedFolder& operator=(const SharedFolder&) = delete;

    std::string Path(std::string_view name) const { return path_ + std::string(name); }
    std::string Write(std::string_view name, std::string_view text) const {
        std::ofstream(Path(name), std::ios::binary) << text;
        return Path(name);
    }

private:
    static constexpr const char* kVariable = "VOXTREL_TEST_SHARED_FOLDER";

    std::optional<TempFolder> owned_;
    std::string path_;
};

}  // namespace voxtrel::test
