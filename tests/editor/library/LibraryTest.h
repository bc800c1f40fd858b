#pragma once

#include "editor/library/common/LibraryItem.h"
#include "editor/support/EditorTest.h"
#include "foundation/files/ChunkFile.h"
#include "foundation/files/Files.h"

namespace voxtrel::test {

using Names = std::vector<std::string>;

/// Scene Setup, with ways to work its two browsers.
class LibraryTest : public EditorTest {
protected:
    KXPanel& Materials() { return editor->GetMaterialBrowser().GetPanel(); }
    KXPanel& Models() { return editor->GetModelBrowser().GetPanel(); }

    /// Those of the browser's tab that is shown.
    static std::vector<LibraryItem*> Items(const KXPanel& browser) {
        std::vector<LibraryItem*> items = FindAll<LibraryItem>(browser);
        std::erase_if(items, [](const KXObject* object) {
            while (object && object->IsVisible()) object = object->GetParent();
            return object != nullptr;
        });
        return items;
    }

    static Names ItemNames(const KXPanel& browser) {
        Names names;
        for (const LibraryItem* item : Items(browser)) names.push_back(item->GetName());
        return names;
    }

    void ChooseFromMenu(Spot spot, const std::string& entry, std::function<void()> whileOpen = {}) {
        ui.ChooseInNextMenu(entry, std::move(whileOpen));
        ui.RightClick(spot);
    }

    void NameNextPreset(std::string name) {
        ui.InNextDialog([this, name](KXWindow&) {
            ui.Type(name);
            ui.Key(key::kEnter);
        });
    }

    /// Takes back every step, and returns how many there were.
    int UndoAll() {
        int steps = 0;
        for (; editor->GetUndoStack().CanUndo(); ++steps) editor->UndoRedo(/*redo=*/false);
        return steps;
    }

    /// The tag and the size of each record of a library file.
    std::vector<std::pair<uint32_t, size_t>> Records(const std::string& name,
                                                     ChunkFormat format = kGeneralChunks) const {
        const std::vector<uint8_t> bytes = ReadBytes(libraryRoot + name);
        EXPECT_TRUE(BytesAsText(bytes).starts_with(format.header));
        std::vector<std::pair<uint32_t, size_t>> records;
        for (ChunkReader reader(bytes, format); const ChunkRecord record = reader.ReadRecord();) {
            records.emplace_back(record.tag, record.data.size());
        }
        return records;
    }

    /// Whether something stands out from the background, in the middle of the picture.
    static bool ShowsSomething(const platform::Bitmap& picture) {
        if (picture.IsEmpty()) return false;
        const uint8_t* middle = picture.Pixel(picture.width / 2, picture.height / 2);
        return std::abs(middle[0] - picture.Pixel(0, 0)[0]) > 20;
    }
};

}  // namespace voxtrel::test
