#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <thread>

#include "foundation/files/CacheFile.h"
#include "foundation/scene/ModelSettings.h"
#include "models/LibraryPaths.h"
#include "models/ModelLoader.h"
#include "support/TestFiles.h"

namespace voxtrel::test {

inline const std::string kTriangleObj = "v 0 0 0\nv 4 0 0\nv 0 2 0\nf 1 2 3\n";
inline const std::string kSquareObj = "v 0 0 0\nv 4 0 0\nv 4 2 0\nv 0 2 0\nf 1 2 3 4\n";

/// A page with one filled rectangle.
inline const std::string kRectanglePdf =
    "%PDF-1.4\n"
    "1 0 obj <</Type/Catalog/Pages 2 0 R>> endobj\n"
    "2 0 obj <</Type/Pages/Kids[3 0 R]/Count 1>> endobj\n"
    "3 0 obj <</Type/Page/Parent 2 0 R/MediaBox[0 0 100 100]/Contents 4 0 R>> endobj\n"
    "4 0 obj <</Length 16>> stream\n10 10 60 40 re f\nendstream endobj\n"
    "trailer <</Root 1 0 R>>\n%%EOF\n";

inline ModelSettings Item(SourceType type, std::string path = {}) {
    ModelSettings item(type);
    item.path = std::move(path);
    return item;
}

inline OutlineShape SquareOutline(float side) {
    return {.contours = {{{{0, 0}}, {{side, 0}}, {{side, side}}, {{0, side}}}}};
}

/// File times are coarser than a test is long, so a later edit has to be stated.
inline void MakeFileNewer(const std::string& path) {
    std::filesystem::last_write_time(
        path, std::filesystem::last_write_time(path) + std::chrono::seconds(10));
}

/// Ways in which a file comes back with other contents of the same size under its old time, as
/// cp -p, tar, unzip and rsync -a bring it: in place, or as a new file renamed over it.
struct Restore {
    const char* name;
    void (*restore)(const std::string& path, std::string_view contents);
};

inline void RestoreInPlace(const std::string& path, std::string_view contents) {
    const auto oldTime = std::filesystem::last_write_time(path);
    // The system's file clock may tick as seldom as every ten milliseconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
    std::filesystem::last_write_time(path, oldTime);
}

inline void RestoreAsANewFile(const std::string& path, std::string_view contents) {
    const std::string restored = path + ".restored";
    std::ofstream(restored, std::ios::binary) << contents;
    std::filesystem::last_write_time(restored, std::filesystem::last_write_time(path));
    std::filesystem::rename(restored, path);
}

inline constexpr Restore kRestores[] = {
    {"in place", RestoreInPlace},
    {"as a new file", RestoreAsANewFile},
};

/// An empty library, and a loader with an empty disk cache.
class LibraryFixture : public ::testing::Test {
protected:
    LibraryFixture() { library.SetRoot(root.Path()); }
    ~LibraryFixture() override { GlobalModelCache().Close(); }

    TempFolder root;
    LibraryPaths library;
    ModelLoader loader{library};
};

}  // namespace voxtrel::test
