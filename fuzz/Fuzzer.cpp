/*
 * Connects libFuzzer's entry points to the MakeSeeds and FuzzOne that a fuzzer defines. At the
 * start it makes the scratch folder, points the home and data variables into it, and only then
 * makes the seeds and writes them to the corpus folder. After that each input goes straight to
 * FuzzOne, which can use WriteScratchFile for readers that need a path.
 */
#include "Fuzzer.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "platform/system/Environment.h"

namespace voxtrel::fuzz {

Seeds ReadSamples(std::string_view extension) {
    const std::string folder = platform::GetEnvironmentValue("VOXTREL_SAMPLES")
                                   .value_or(VOXTREL_SOURCE_FOLDER "/../shared/samples");
    Seeds seeds;
    std::error_code noSamples;
    // With the error code, a missing folder gives no entries instead of an exception, and the
    // seeds stay empty.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, noSamples)) {
        const std::string path = entry.path().string();
        if (GetExtensionLower(path) != extension) continue;
        if (auto bytes = ReadFile(path)) seeds.push_back(std::move(*bytes));
    }
    return seeds;
}

std::string ScratchPath(std::string_view name) {
    // Settled at the first call, so later changes to the environment do not move the folder.
    static const std::string folder =
        platform::GetEnvironmentValue("VOXTREL_FUZZ_FOLDER")
            .value_or(platform::GetTemporaryFolder() + "/voxtrel-fuzz");
    return JoinPath(folder, name);
}

std::string WriteScratchFile(std::string_view name, ByteView bytes) {
    std::string path = ScratchPath(name);
    // The stream is a temporary that closes at the end of this statement, so the file is written
    // out before its path is returned.
    std::ofstream(path, std::ios::binary) << BytesAsText(bytes);
    return path;
}

}  // namespace voxtrel::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    using namespace voxtrel::fuzz;
    voxtrel::MakeFolders(ScratchPath("corpus"));
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "VOXTREL_DATA_PATH", "VOXTREL_USER_PATH"}) {
        setenv(name, ScratchPath("").c_str(), /*overwrite=*/1);
    }
    int number = 0;
    for (const auto& seed : MakeSeeds()) {
        WriteScratchFile("corpus/seed-" + std::to_string(number++), seed);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    voxtrel::fuzz::FuzzOne({data, size});
    return 0;
}

/// fontconfig keeps offsets in place of pointers, so what it holds on to looks leaked.
extern "C" [[gnu::visibility("default")]] const char* __lsan_default_suppressions() {
    return "leak:libfontconfig";
}
