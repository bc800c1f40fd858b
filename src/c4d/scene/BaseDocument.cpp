/*
 * Fills a scene's lists from the chunks of a file, copies them and walks them. ReadChunk hands
 * each list its own chunk and passes the others to the header, settings or editor reader, or to
 * the base class. The header sets `cachesStored_`, which ExecuteObject later consults when it
 * chooses between running an object and relying on its cache. CopyInto collects the links of all
 * lists in one table and resolves them at the end.
 */
#include "c4d/scene/BaseDocument.h"

#include "c4d/base/KitAssert.h"
#include "c4d/customdata/UnitScaleData.h"
#include "c4d/file/HyperFile.h"

namespace c4d {

namespace {

constexpr int32_t kHeaderChunk = 110024;
constexpr int32_t kEditorStateChunk = 110059;
constexpr int32_t kObjectsChunk = 110107;
constexpr int32_t kMaterialsChunk = 110308;
constexpr int32_t kLayersChunk = 110134;
constexpr int32_t kRenderSettingsChunk = 110106;
constexpr int32_t kViewPanelsChunk = 110123;

constexpr int32_t kActiveRenderDataFlag = 1 << 28;

}  // namespace

BaseDocument::BaseDocument() : BaseList2D(kDocumentType) {
    // A new document starts with one node in each of these two lists, so GetActiveRenderData finds
    // settings even before a file is read.
    renderSettings_.AppendNode(std::make_unique<RenderData>());
    viewPanels_.AppendNode(std::make_unique<ViewPanel>());

    IdValueContainer& parameters = GetDataContainer();
    parameters.SetAll({{10001, 0}, {2101, 0}, {2102, true}});
    parameters.SetValue(kUnitScaleParameter, TaggedValue::FromCustomData(UnitScaleData()));
    parameters.SetAll({{2113, 1},
                       {2112, C4DVector{0.35, 0.38, 0.41}},
                       {2114, 1},
                       {2115, 1.0},
                       {2116, 100000.0},
                       {50006, 0},
                       {50008, false},
                       {465001520, 0}});
    for (int32_t bit : {18, 19, 20, 21}) ChangeBit(bit, BitChange::Set);
}

bool BaseDocument::ReadChunk(HyperFile& file, int32_t id, int32_t level) {
    if (RootList2D* list = ListOfChunk(id)) {
        list->ReadChunks(file);
        return true;
    }
    switch (id) {
        case kHeaderChunk: ReadHeader(file, level); break;
        case DocumentPref::kChunk: settings_.Read(file, level); break;
        case kEditorStateChunk: editor_.Read(file, level, GetDataContainer()); break;
        default: return BaseList2D::ReadChunk(file, id, level);
    }
    // Passes over whatever a reader above left unread, for instance after a header that broke off
    // early, so that the next chunk is found. This is also why their failures do not make the
    // result false.
    file.SkipToChunkEnd();
    return true;
}

RootList2D* BaseDocument::ListOfChunk(int32_t id) {
    switch (id) {
        case kObjectsChunk: return &objects_;
        case kMaterialsChunk: return &materials_;
        case kLayersChunk: return &layers_;
        case kRenderSettingsChunk: return &renderSettings_;
        case kViewPanelsChunk: return &viewPanels_;
        default: return nullptr;
    }
}

void BaseDocument::ReadHeader(HyperFile& file, int32_t level) {
    if (!file.ReadValue(version_)) return;
    // Handed on at once, because readers of later chunks pick their layout by the file's version,
    // as ReadStoredPoints does.
    file.SetFileVersion(version_);
    file.SetDocument(this);
    // A level 0 header leaves this false, and ExecuteObject then does not take its shortcut for
    // stored caches.
    if (level >= 1) file.ReadValue(cachesStored_);

    std::span<const uint8_t> image;
    // From level 2 on a bool tells whether an image follows. The span only views the bytes, so the
    // preview takes a copy of its own.
    if (level >= 2 && file.Next<bool>() && file.ReadImageValue(image)) {
        preview_.encoded.assign(image.begin(), image.end());
    }
}

bool BaseDocument::CopyInto(PrivateChunk& destination, CopyFlags flags,
                            TransArray* /*links*/) const {
    auto* copy = dynamic_cast<BaseDocument*>(&destination);
    // One table for the whole document, in place of the caller's, lets a link in one list find its
    // target in another.
    TransArray links;
    flags |= kCopyWholeDocument;
    if (!copy || !BaseList2D::CopyInto(destination, flags, &links)) return false;

    copy->directory_ = directory_;
    copy->fileName_ = fileName_;
    copy->settings_ = settings_;
    copy->editor_ = editor_;
    copy->preview_ = preview_;

    // The chain stops at the first list that fails, and the lists after it are not copied.
    const bool copied = renderSettings_.CopyInto(copy->renderSettings_, flags, &links) &&
                        viewPanels_.CopyInto(copy->viewPanels_, flags, &links) &&
                        materials_.CopyInto(copy->materials_, flags, &links) &&
                        objects_.CopyInto(copy->objects_, flags, &links) &&
                        layers_.CopyInto(copy->layers_, flags, &links);
    if (!copied) {
        copy->materials_.DeleteAllNodes();
        copy->objects_.DeleteAllNodes();
        copy->layers_.DeleteAllNodes();
    }
    // Has to wait for all lists, since an object may link to a layer, and layers are copied last.
    links.Resolve(/*keepOutside=*/false);
    return copied;
}

std::unique_ptr<BaseList2D> BaseDocument::Clone(CopyFlags flags, TransArray* links) const {
    return CopiedInto(std::make_unique<BaseDocument>(), flags, links);
}

RenderData* BaseDocument::GetActiveRenderData() {
    for (RenderData& settings : renderSettings_) {
        if (settings.TestFlags(kActiveRenderDataFlag)) return &settings;
    }
    RenderData* first = renderSettings_.FirstNode();
    if (first) {
        // The mark makes later calls return the same settings, even if an unmarked node is put
        // ahead of them.
        first->SetFlagBits(kActiveRenderDataFlag);
    } else {
        KitAssert();
    }
    return first;
}

void BaseDocument::ExecuteScene() {
    DocumentHook();
    for (BaseMaterial& material : materials_) material.Execute();
    for (LayerObject& layer : layers_) WalkLayer(layer);
    for (BaseObject& object : objects_) WalkObject(object);
}

void BaseDocument::WalkLayer(LayerObject& layer) {
    layer.Execute();
    for (LayerObject& child : layer.Children()) WalkLayer(child);
}

void BaseDocument::WalkObject(BaseObject& object) {
    BaseObject* cache = ExecuteObject(object);
    // The cache gets the full walk, so caches and children of its own are handled in the same way.
    if (cache) WalkObject(*cache);
    // A generator whose result the file keeps has used up its inputs: they are in that result.
    const bool resultKept = cache && cache == object.FirstCacheObject();
    // Children marked as cache input are skipped only when the generated cache was walked. With a
    // deform cache, or with no cache to walk, all children get their turn.
    for (BaseObject& child : object.Children()) {
        if (!resultKept || !child.TestFlags(BaseObject::kCacheFlag)) WalkObject(child);
    }
}

/// Executes the object unless a cache stands in for it, and returns the cache to walk, if any.
BaseObject* BaseDocument::ExecuteObject(BaseObject& object) {
    // One that is switched off still places its children, but nothing it made stands in for it.
    if (!object.Display().enabled) {
        object.Execute();
        return nullptr;
    }
    // Tested before the generated cache, so the deformed result wins when an object has both. The
    // object itself is not executed then.
    if (BaseObject* deformed = object.FirstDeformCacheObject()) return deformed;

    BaseObject* generated = object.FirstCacheObject();
    const bool plainOrPolygon =
        object.KindId() == kPlainObjectKind || object.KindId() == kPolygonObjectKind;
    // A plain or polygon object that is itself part of a stored cache need not run once its cache
    // resolves. Its generated cache is walked only if that has a deform cache; otherwise just the
    // children remain.
    if (cachesStored_ && object.TestFlags(BaseObject::kCacheFlag) && plainOrPolygon &&
        object.ResolveCache()) {
        return generated && generated->FirstDeformCacheObject() ? generated : nullptr;
    }
    return object.Execute() ? nullptr : generated;
}

double CameraFilmAspectFactor(BaseDocument* document) {
    constexpr int32_t kFormatWithoutFilmAspect = 1150;
    // This lookup may mark the first render settings as active, which is why the document is not
    // const.
    const RenderData* settings = document ? document->GetActiveRenderData() : nullptr;
    if (!settings) return 1;
    const IdValueContainer& parameters = settings->GetDataContainer();
    if (parameters.GetInt32(RenderData::kFormat) == kFormatWithoutFilmAspect) return 1;
    const double filmAspect = parameters.GetFloat(RenderData::kFilmAspect);
    // A film aspect of 1.6 gives 0.625. Zero gives 1, which avoids the division and leaves the
    // field of view unscaled.
    return filmAspect != 0 ? 1 / filmAspect : 1;
}

}  // namespace c4d
