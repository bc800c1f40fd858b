/*
 * Builds, reads and copies materials that carry a preview image and an id for the plugin that
 * defines them. The constructor fills the container with defaults before anything is read.
 * ReadChunk handles the preview and the node data itself and passes other chunks to BaseList2D.
 * The stored type decides which class Clone allocates, while TypeId reports the plugin id for
 * plugin materials.
 */
#include "c4d/materials/BaseMaterial.h"

#include "c4d/file/HyperFile.h"
#include "c4d/materials/Material.h"
#include "c4d/scene/NodeFactory.h"

namespace c4d {

namespace {

constexpr int32_t kPreviewChunk = 110012;

}  // namespace

BaseMaterial::BaseMaterial(int32_t storedType, int32_t pluginId)
    : BaseList2D(storedType), pluginId_(pluginId) {
    IdValueContainer& c = GetDataContainer();
    c.SetEach({1100, 1101, 1108, 1109}, true);
    c.SetEach({1180, 1117, 1106, 1107, 501}, false);
    c.SetEach({1102, 1105, 1112, 1113, 1114, 1115, 1116}, 1.0);
    c.SetAll({{1103, 0.65}, {1110, 10.0}, {1111, 100.0}, {1118, 0}, {1119, 128}, {500, 0}});
}

int32_t BaseMaterial::TypeId() const {
    return StoredTypeId() == kPluginMaterialType ? pluginId_ : StoredTypeId();
}

bool BaseMaterial::ReadChunk(HyperFile& file, int32_t id, int32_t level) {
    // A negative level skips the preview undecoded and still succeeds.
    if (id == kPreviewChunk)
        return (level < 0 || ReadPreview(file, level)) && file.SkipToChunkEnd();
    if (id != kNodeDataChunk) return BaseList2D::ReadChunk(file, id, level);
    pluginId_ = ReadDataHeader(file).id;
    return file.SkipToChunkEnd();
}

bool BaseMaterial::ReadPreview(HyperFile& file, int32_t level) {
    const auto name = file.Next<Utf16String>();
    // The name comes before the image, so it is read for every version, but only files below 7500
    // take the material's name from here.
    if (file.VersionBelow7500()) SetName(name);

    std::span<const uint8_t> image;
    if (!file.ReadImageValue(image)) return false;
    // An empty image is no error and keeps the current preview; one that does not decode fails the
    // chunk.
    if (!image.empty() && !preview_.LoadJpeg(image)) return file.SetError(FileError::ShortRead);

    // Two smaller previews follow.
    file.ReadImageValue(image);
    file.ReadImageValue(image);
    if (level >= 1 && file.VersionBelow7500()) file.Discard<IdValueContainer>();
    if (level >= 2) file.Discard<bool>();
    return true;
}

bool BaseMaterial::CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const {
    auto* material = dynamic_cast<BaseMaterial*>(&destination);
    if (!material || !BaseList2D::CopyInto(destination, flags, links)) return false;
    if (!(flags & kCopyNoPreview)) material->preview_ = preview_;
    if (StoredTypeId() == kPluginMaterialType) material->pluginId_ = pluginId_;
    return true;
}

std::unique_ptr<BaseList2D> BaseMaterial::Clone(CopyFlags flags, TransArray* links) const {
    // For a plugin material the new object starts with plugin id -1, and CopyInto replaces it with
    // the real one.
    return CopiedInto(AllocMaterialByType(StoredTypeId()), flags, links);
}

std::unique_ptr<BaseList2D> RootMaterial::AllocateMember(HyperFile& file, int32_t id) {
    return id == kMaterialType || id == kPluginMaterialType ? Member(file.Factory().NewMaterial(id))
                                                            : nullptr;
}

std::unique_ptr<BaseMaterial> AllocMaterialByType(int32_t type) {
    if (type == kMaterialType) return std::make_unique<Material>();
    // An unknown type such as 5000 is kept as the plugin id, so TypeId returns 5000 while the
    // stored type is kPluginMaterialType.
    return std::make_unique<BaseMaterial>(kPluginMaterialType,
                                          type == kPluginMaterialType ? -1 : type);
}

}  // namespace c4d
