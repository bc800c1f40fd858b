// The entry point of every test program. It keeps the tests away from the developer's own library,
// preferences and render server, and from one another's.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "support/FreePort.h"
#include "support/TestFiles.h"

namespace voxtrel::test {
namespace {

void SetVariable(const char* name, const std::string& value) {
    setenv(name, value.c_str(), /*overwrite=*/1);
}

/// Points every folder that the system looks up into `root`.
void MoveHomeInto(const TempFolder& root) {
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                             "XDG_RUNTIME_DIR", "VOXTREL_DATA_PATH", "VOXTREL_USER_PATH"}) {
        const std::string folder = root.Path(name);
        std::filesystem::create_directory(folder);
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
        SetVariable(name, folder);
    }
}

/// Gives each test folders and a port of its own.
class Isolation : public ::testing::EmptyTestEventListener {
public:
    Isolation() { MoveHomeInto(programHome_); }

    void OnTestStart(const ::testing::TestInfo&) override {
        MoveHomeInto(testHome_.emplace());
        SetVariable("VOXTREL_SERVER_PORT", std::to_string(FindFreePort()));
    }

    void OnTestEnd(const ::testing::TestInfo&) override {
        MoveHomeInto(programHome_);
        testHome_.reset();
    }

private:
    TempFolder programHome_;
    std::optional<TempFolder> testHome_;
};

}  // namespace
}  // namespace voxtrel::test

// fontconfig keeps offsets where the leak checker looks for pointers.
extern "C" [[gnu::visibility("default")]] const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

// As in the program: loaded libraries' thread storage is found without its bounds being guessed.
extern "C" [[gnu::visibility("default")]] const char* __lsan_default_options() {
    return "intercept_tls_get_addr=0";
}

int main(int argc, char** argv) {
    using namespace voxtrel::test;
    ::testing::InitGoogleTest(&argc, argv);

    // Shaders and kernels take seconds to compile, so all tests share the drivers' caches.
    std::filesystem::create_directories(BuildPath("driver-cache"));
    SetVariable("MESA_SHADER_CACHE_DIR", BuildPath("driver-cache/mesa"));
    SetVariable("POCL_CACHE_DIR", BuildPath("driver-cache/pocl"));
    setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);

    ::testing::UnitTest::GetInstance()->listeners().Append(new Isolation);
    return RUN_ALL_TESTS();
}
