/*
 * Gives catalog tests an empty library in a temporary folder and a folder tree over it, which a
 * test fills and then reads with RebuildRoots().
 */
#pragma once

#include <gtest/gtest.h>

#include "editor/library/catalog/ModelScan.h"
#include "models/LibraryPaths.h"
#include "support/PackWriter.h"
#include "support/TestFiles.h"

namespace voxtrel::test {

using Names = std::vector<std::string>;

/// An empty library, with the model browser's tree over it.
class CatalogTest : public ::testing::Test {
protected:
    CatalogTest() {
        library.SetRoot(root.Path());
        tree.AddRoot(kModelsRoot);
        tree.AddVirtualRoot(kFavoritesRoot);
        for (const char* extension : kModelExtensions) tree.AddFileFilter(extension);
    }

    void AddFiles(const Names& names) const {
        for (const std::string& name : names) root.Write(name, "x");
    }

    /// The folder must exist.
    void AddPack(const std::string& name, const Names& members) const {
        std::map<std::string, std::vector<uint8_t>> contents;
        // One byte is enough, as these tests go by the members' names.
        for (const std::string& member : members) contents[member] = {1};
        WritePack(root.Path(name), name, contents);
    }

    // Members are built in this order and destroyed in reverse: the library takes its root from
    // the folder, and the tree is built on the library.
    TempFolder root;
    LibraryPaths library;
    FolderTree tree{library};
};

}  // namespace voxtrel::test
