/*
 * Gives tests temporary folders, whole-file reads and paths into the source, build and sample
 * folders. Both Write overloads end in the text one, and ReadBytes goes through ReadText, so files
 * are handled in binary mode throughout.
 */
#include "support/TestFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace voxtrel::test {

namespace fs = std::filesystem;

// mkdtemp replaces the six X characters in place and needs them at the end, so the slash is added
// only afterwards.
TempFolder::TempFolder() : path_((fs::temp_directory_path() / "voxtrel-test-XXXXXX").string()) {
    if (!mkdtemp(path_.data())) throw std::runtime_error("cannot create " + path_);
    path_ += '/';
}

TempFolder::~TempFolder() {
    // With an error code, remove_all reports file system errors there instead of throwing out of
    // the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string TempFolder::Write(std::string_view name, std::string_view text) const {
    std::string path = Path(name);
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string TempFolder::Write(std::string_view name, std::span<const uint8_t> bytes) const {
    return Write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string ReadText(const std::string& path) {
    std::ostringstream text;
    // A file that cannot be opened inserts nothing, which leaves the string empty.
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return std::move(text).str();
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    const std::string text = ReadText(path);
    return {text.begin(), text.end()};
}

std::string SourcePath(std::string_view name) {
    return VOXTREL_SOURCE_FOLDER "/" + std::string(name);
}

std::string BuildPath(std::string_view name) {
    return VOXTREL_BUILD_FOLDER "/" + std::string(name);
}

std::string PicturePath(std::string_view name) {
    fs::create_directories(BuildPath("pictures"));
    return BuildPath("pictures/") + std::string(name);
}

std::string SamplePath(std::string_view name) {
    const char* setting = std::getenv("VOXTREL_SAMPLES");
    const fs::path folder = setting ? setting : SourcePath("../shared/samples");
    // Folds ".." by text alone, so the path need not exist.
    return (folder / name).lexically_normal().string();
}

bool HaveSamples() {
    return fs::is_directory(SamplePath(""));
}

bool RunsByHand() {
    return std::getenv("VOXTREL_BY_HAND") != nullptr;
}

}  // namespace voxtrel::test
