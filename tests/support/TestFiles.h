#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace voxtrel::test {

/// A new empty folder, removed with everything in it when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// The folder, ending in "/", followed by `name`.
    std::string Path(std::string_view name = {}) const { return path_ + std::string(name); }

    /// Writes a file, making the folders in its name, and returns its path.
    std::string Write(std::string_view name, std::string_view text) const;
    std::string Write(std::string_view name, std::span<const uint8_t> bytes) const;

private:
    std::string path_;
};

/// The contents of a file; empty when it cannot be read.
std::vector<uint8_t> ReadBytes(const std::string& path);
std::string ReadText(const std::string& path);

/// A path inside the checkout, and one inside the build folder.
std::string SourcePath(std::string_view name);
std::string BuildPath(std::string_view name);

/// Where a test leaves a picture for people to look at: `pictures/<name>` in the build folder.
std::string PicturePath(std::string_view name);

/// A path inside the folder of third-party sample files, which is not part of the repository:
/// VOXTREL_SAMPLES, else ../shared/samples.
std::string SamplePath(std::string_view name);
bool HaveSamples();

#define SKIP_WITHOUT_SAMPLES()           \
    if (!::voxtrel::test::HaveSamples()) \
    GTEST_SKIP() << "No sample files: set VOXTREL_SAMPLES to their folder"

/// Whether a person, or a script at a real screen, asked for the tests that wait for one:
/// VOXTREL_BY_HAND is set.
bool RunsByHand();

#define SKIP_UNLESS_BY_HAND()           \
    if (!::voxtrel::test::RunsByHand()) \
    GTEST_SKIP() << "Waits for a person at a screen: set VOXTREL_BY_HAND to run it"

}  // namespace voxtrel::test
