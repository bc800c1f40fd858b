#pragma once

#include "editor/library/folders/FolderBrowser.h"

namespace voxtrel {

/// A folder tree whose rows have the menus that fill and empty its virtual roots.
class VirtualFolderBrowser : public FolderBrowser {
public:
    using FolderBrowser::FolderBrowser;

protected:
    void ShowRowMenu(FolderNode& node) override;

private:
    void OfferAdding(const FolderNode& node);
    void OfferExternalFolder(FolderNode& root);
    void OfferRemoval(const FolderNode& node);

    bool OfferOne(const std::string& text);
    void AddExternalFolder(FolderNode& root, const LibraryFolder& folder);
    FolderNode& GetRowAbove(const FolderNode& node) const;
};

}  // namespace voxtrel
