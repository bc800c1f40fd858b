#include <fstream>

#include "Fuzzer.h"
#include "editor/editing/UIPrefsFile.h"
#include "foundation/files/Folders.h"
#include "render/core/RenderPrefs.h"

namespace voxtrel::fuzz {
namespace {

void WritePrefsFile(const std::string& folder, const char* name, ByteView bytes) {
    std::ofstream(folder + name, std::ios::binary) << BytesAsText(bytes);
}

}  // namespace

Seeds MakeSeeds() {
    UIPrefs prefs;
    prefs.maximized = true;
    prefs.favoriteFolders = "Cars|/models/cars/";
    return {WriteUIPrefs(prefs)};
}

// The same bytes serve as each of the three preference files, since all are chunk files.
void FuzzOne(ByteView input) {
    UIPrefs prefs;
    if (ReadUIPrefs(input, prefs)) WriteUIPrefs(prefs);

    WritePrefsFile(MakeProductDataFolder(), "voxtrel2_render_prefs", input);
    WritePrefsFile(GetProductUserFolder(), "voxtrel2_init", input);
    RenderPrefs renderPrefs;
    LoadRenderPrefs(renderPrefs);
}

}  // namespace voxtrel::fuzz
