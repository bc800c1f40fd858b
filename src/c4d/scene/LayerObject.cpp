/*
 * Reads, copies and serves the settings of a layer, which live in a struct instead of the
 * parameter container. Parameter requests try the field table first and then the base class.
 * Sublayers are copied by CopyInto, not by Clone, and storing the solo setting also updates the
 * document.
 */
#include "c4d/scene/LayerObject.h"

#include "c4d/file/HyperFile.h"
#include "c4d/scene/BaseDocument.h"
#include "c4d/scene/NodeFactory.h"
#include "c4d/values/ParameterAccess.h"

namespace c4d {

namespace {

constexpr int32_t kSettingsChunk = 110313;
constexpr int32_t kDocumentSoloBit = 32;

// Fetching and storing share this table, so a setting listed here can be both read and written
// under its id.
constexpr ParameterField<LayerSettings> kFields[] = {
    {LayerObject::kSolo, &LayerSettings::solo},
    {LayerObject::kVisible, &LayerSettings::visible},
    {1002, &LayerSettings::rendered},
    {1003, &LayerSettings::listed},
    {1004, &LayerSettings::locked},
    {1005, &LayerSettings::generators},
    {1006, &LayerSettings::expressions},
    {1007, &LayerSettings::animation},
    {1008, &LayerSettings::deformers},
    {1009, &LayerSettings::color},
    {1010, &LayerSettings::references},
};

}  // namespace

std::unique_ptr<BaseList2D> RootLayer::AllocateMember(HyperFile& file, int32_t id) {
    return id == kLayerType ? Member(file.Factory().NewLayer()) : nullptr;
}

bool LayerObject::ReadChunk(HyperFile& file, int32_t id, int32_t level) {
    if (id != kSettingsChunk) return BaseList4D::ReadChunk(file, id, level);
    LayerSettings& s = settings_;
    if (level >= 0) {
        // This is the order in the file, which differs from that of the ids: solo has the lowest
        // id but was added at level 1.
        file.ReadValues(s.visible, s.rendered, s.listed, s.locked, s.generators, s.expressions,
                        s.animation, s.deformers, s.color);
    }
    if (level >= 1) file.ReadValue(s.solo);
    if (level >= 2) file.ReadValue(s.references);
    return file.SkipToChunkEnd();
}

bool LayerObject::CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const {
    auto* layer = dynamic_cast<LayerObject*>(&destination);
    if (!layer || !BaseList2D::CopyInto(destination, flags, links)) return false;
    layer->settings_ = settings_;
    // kCopyNoLists would make the list's CopyInto return without copying, so it is cleared here:
    // only kCopyNoChildren leaves out the sublayers.
    return (flags & kCopyNoChildren) ||
           Children().CopyInto(layer->Children(), flags & ~kCopyNoLists, links);
}

std::unique_ptr<BaseList2D> LayerObject::Clone(CopyFlags flags, TransArray* links) const {
    // CopyInto already brings the sublayers along, so TreeCopiedInto would append them a second
    // time.
    return CopiedInto(std::make_unique<LayerObject>(), flags, links);
}

bool LayerObject::FetchParameter(const DescriptionId& path, TaggedValue& value) const {
    return FetchField(kFields, settings_, path, value) || BaseList2D::FetchParameter(path, value);
}

bool LayerObject::StoreParameter(const DescriptionId& path, const TaggedValue& value) {
    if (!StoreField(kFields, settings_, path, value))
        return BaseList2D::StoreParameter(path, value);
    // The setting is mirrored in a state bit of the document. A layer without a document changes
    // only its own settings.
    if (path.LevelAt(0).id == kSolo && Document()) {
        Document()->ChangeBit(kDocumentSoloBit, settings_.solo ? BitChange::Set : BitChange::Clear);
    }
    return true;
}

}  // namespace c4d
