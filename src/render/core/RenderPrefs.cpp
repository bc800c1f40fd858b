/*
 * Loads the settings from two small record files and saves them to one of the two. ForEachRecord
 * hands each record of a file to a callback, which picks out the tags it knows and passes over the
 * others. A missing or foreign file therefore changes nothing.
 */
#include "render/core/RenderPrefs.h"

#include <algorithm>

#include "foundation/files/ChunkFile.h"
#include "foundation/files/Files.h"
#include "foundation/files/Folders.h"

namespace voxtrel {
namespace {

constexpr const char* kInitFile = "voxtrel2_init";
constexpr const char* kPrefsFile = "voxtrel2_render_prefs";

// Of the init file.
constexpr uint32_t kOpenCLDownloadTag = 1;

// Of the preferences.
constexpr uint32_t kTextureSizeLevelTag = 1;
// Tags count within their own file: 1 means something else in the init file. Changing a number
// would orphan the values already saved.
constexpr uint32_t kCpuFloatMipmapsTag = 2;

/// A file that is missing, or of another kind, has no records.
void ForEachRecord(const std::string& folder, const char* name, const auto& use) {
    if (folder.empty()) return;
    const auto bytes = ReadFile(folder + name);
    if (!bytes || !BytesAsText(*bytes).starts_with(kGeneralChunks.header)) return;

    ChunkReader reader(*bytes);
    while (const ChunkRecord record = reader.ReadRecord()) use(record);
}

}  // namespace

void LoadRenderPrefs(RenderPrefs& prefs) {
    ForEachRecord(GetProductUserFolder(), kInitFile, [&](const ChunkRecord& record) {
        if (record.tag == kOpenCLDownloadTag) record.Read(prefs.openCLDownload);
    });
    ForEachRecord(MakeProductDataFolder(), kPrefsFile, [&](const ChunkRecord& record) {
        if (record.tag == kTextureSizeLevelTag) record.Read(prefs.textureSizeLevel);
        if (record.tag == kCpuFloatMipmapsTag) record.Read(prefs.cpuFloatMipmaps);
    });
    // The file may hold any number. A level of 9 becomes 3, which limits textures to 1024 << 3 =
    // 8192 pixels.
    prefs.textureSizeLevel =
        std::clamp(prefs.textureSizeLevel, 0, RenderPrefs::kMaxTextureSizeLevel);
}

bool SaveRenderPrefs(const RenderPrefs& prefs) {
    ChunkWriter writer;
    writer.Write(kTextureSizeLevelTag, prefs.textureSizeLevel);
    writer.Write(kCpuFloatMipmapsTag, prefs.cpuFloatMipmaps);
    const std::string folder = MakeProductDataFolder();
    // Without a data folder nothing is written and the result is false.
    return !folder.empty() && writer.Save(folder + kPrefsFile);
}

}  // namespace voxtrel
