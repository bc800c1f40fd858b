/*
 * Stores the window's preferences as tagged records and reads them back. One list of tags and
 * fields serves both directions: the writer puts out a record per field, and the reader offers the
 * current record to the whole list, where the field with its tag takes it. Plain values are
 * checked for size and range before they replace what is there. The window, the maximised mark and
 * the relink folders are handled outside that list.
 */
#include "editor/editing/UIPrefsFile.h"

#include <cmath>

#include "foundation/files/ChunkFields.h"
#include "foundation/files/Folders.h"

namespace voxtrel {
namespace {

constexpr uint32_t kWindowTag = 1;
constexpr uint32_t kMaximizedTag = 2;
// Pane i has tag 10 + i, and the pane tree has tag 20, so there can be at most ten panes before
// the tags collide.
constexpr uint32_t kFirstPaneSizeTag = 10;
constexpr uint32_t kRelinkFolderTag = 91;

/// Beyond any screen, and small enough for sums of them.
constexpr int kMaxExtent = 32768;

// The numbers are the tags in the file. Giving one to another field would make existing files load
// into the wrong option.
void ImportOptionFields(auto& options, auto& field) {
    field(70, options.autoNormals);
    field(71, options.invertNormals);
    field(72, options.loadMaterials);
    field(74, options.diffuseColor);
    field(75, options.specularColor);
    field(76, options.specularCoefficient);
    field(77, options.otherMaterialValues);
    field(79, options.diffuseMap);
    field(80, options.specularMap);
    field(81, options.bumpMap);
    field(82, options.reflectionMap);
    field(84, options.loadAnimation);
    field(85, options.opacity);
    field(86, options.shaderType);
    field(87, options.bumpIsNormalMap);
    field(88, options.alignment);
}

/// The records between the maximised mark and the relink folders, in the order of the file.
void Fields(auto& prefs, auto& field) {
    // `prefs` is const when writing and mutable when reading, which is why both parameters are
    // deduced.
    for (uint32_t i = 0; i < kPaneCount; ++i) field(kFirstPaneSizeTag + i, prefs.layout.sizes[i]);
    field(20, prefs.layout.tree);
    field(32, prefs.layout.modelBrowser.vertical);
    field(30, prefs.layout.modelBrowser.firstPartSize);
    field(33, prefs.layout.materialBrowser.vertical);
    field(31, prefs.layout.materialBrowser.firstPartSize);
    field(40, prefs.showOriginalModels);
    field(50, prefs.editor.showTooltips);
    field(52, prefs.editor.showLargeMapWarning);
    field(53, prefs.editor.layoutIndex);
    field(54, prefs.editor.lastStoreVisit);
    field(56, prefs.editor.transformShortcuts);
    field(60, prefs.favoriteFolders);
    ImportOptionFields(prefs.editor.importOptions, field);
    field(90, prefs.editor.relinkLookupDepth);
}

// The unsigned comparison also refuses negatives: -1 becomes 4294967295, which is above any last
// value used here.
template <class T>
bool IsUpTo(T value, T last) {
    return uint32_t(value) <= uint32_t(last);
}

// Within this file a field's type says which values it may have.
bool IsSound(bool) {
    return true;
}
bool IsSound(int64_t) {
    return true;
}
bool IsSound(int32_t layoutIndex) {
    return IsUpTo(layoutIndex, kBuiltInLayoutCount - 1);
}
bool IsSound(float depth) {
    return std::isfinite(depth);
}
bool IsSound(TransformShortcuts keys) {
    return IsUpTo(keys, TransformShortcuts::ERT);
}
bool IsSound(ShaderType type) {
    return IsUpTo(type, ShaderType::Physical);
}
bool IsSound(Alignment alignment) {
    return IsUpTo(alignment, Alignment::Right);
}
bool IsSound(const PaneTree& tree) {
    return IsValidPaneTree(tree);
}

// Both sides must be from 1 to 32768.
bool IsSound(KXPoint size) {
    return size.x > 0 && size.y > 0 && size.x <= kMaxExtent && size.y <= kMaxExtent;
}

// With positions and sizes both bounded, a right or bottom edge stays below 65536, far from
// overflowing an int.
bool IsSound(const KXRect& area) {
    const auto isNear = [](int position) {
        return position > -kMaxExtent && position < kMaxExtent;
    };
    return IsSound(area.Size()) && isNear(area.x) && isNear(area.y);
}

/// Takes a record only if it has its field's size, and a sound value.
struct CheckedFieldReader {
    template <PlainValue T>
    void operator()(uint32_t tag, T& field) const {
        // Reading into a local first leaves the field untouched when the read or the check fails.
        T value{};
        if (tag == record.tag && record.data.size() == sizeof value && record.Read(value) &&
            IsSound(value)) {
            field = value;
        }
    }

    void operator()(uint32_t tag, std::string& text) const {
        if (tag == record.tag) text = record.Text();
    }

    ChunkRecord record;
};

}  // namespace

std::string GetUIPrefsPath() {
    return MakeProductDataFolder() + "voxtrel2_ui_prefs";
}

std::vector<uint8_t> WriteUIPrefs(const UIPrefs& prefs) {
    ChunkWriter writer;
    FieldWriter field(writer);
    field(kWindowTag, prefs.window);
    // The presence of the record is what counts, not its byte. Reading can therefore set the mark
    // but not clear it, and without the record the caller's value stays.
    if (prefs.maximized) field(kMaximizedTag, uint8_t{0});
    Fields(prefs, field);
    for (const std::string& folder : prefs.editor.relinkSearchFolders) {
        field(kRelinkFolderTag, folder);
    }
    return writer.Take();
}

bool ReadUIPrefs(ByteView bytes, UIPrefs& prefs) {
    ChunkReader reader(bytes);
    if (!reader.IsAccepted()) return false;
    // Folders are appended record by record, so the list has to start empty. This comes after the
    // header check, so that refused bytes change nothing.
    prefs.editor.relinkSearchFolders.clear();
    while (const ChunkRecord record = reader.ReadRecord()) {
        const CheckedFieldReader field{record};
        field(kWindowTag, prefs.window);
        Fields(prefs, field);
        if (record.tag == kMaximizedTag) prefs.maximized = true;
        if (record.tag == kRelinkFolderTag)
            prefs.editor.relinkSearchFolders.push_back(record.Text());
    }
    return true;
}

}  // namespace voxtrel
