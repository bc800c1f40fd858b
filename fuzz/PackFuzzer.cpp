/*
 * Reads bytes as a ContentPack and looks up the names its folders list, then opens the same file
 * as a writable CacheFile and changes it.
 */
#include "Fuzzer.h"
#include "foundation/files/ContentPack.h"
#include "foundation/files/Files.h"
#include "support/PackWriter.h"

namespace voxtrel::fuzz {

Seeds MakeSeeds() {
    const std::string path = ScratchPath("seed.vxpack");
    test::WritePack(path, "id", {{"A/member", {1, 2, 3}}});
    return {*ReadFile(path)};
}

void FuzzOne(ByteView input) {
    // Written anew for each input, since the cache below works on this same file.
    const std::string path = WriteScratchFile("input.vxpack", input);
    ContentPack pack(path);
    for (const std::string& folder : pack.ReadFolders("")) {
        for (const std::string& name : pack.ReadIndex(folder + '/')) pack.Find(folder + '/' + name);
    }

    CacheFile cache;
    cache.SetFile(path, CacheFile::Access::ReadWrite);
    cache.Write("pack_id", TextAsBytes("other"));
    cache.Remove("A/member");
}

}  // namespace voxtrel::fuzz
