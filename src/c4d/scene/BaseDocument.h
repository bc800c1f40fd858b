#pragma once

#include "c4d/file/BaseBitmap.h"
#include "c4d/materials/BaseMaterial.h"
#include "c4d/objects/BaseObject.h"
#include "c4d/scene/LayerObject.h"
#include "c4d/settings/DocumentPref.h"
#include "c4d/settings/EditorState.h"
#include "c4d/settings/RenderData.h"
#include "c4d/settings/ViewPanel.h"

namespace c4d {

/// The root of a file, which owns all of its nodes. Fill it with ReadDocument, then either look
/// through its lists or run ExecuteScene.
class BaseDocument : public BaseList2D {
public:
    static constexpr int32_t kUnitScaleParameter = 2117;  ///< a UnitScaleData

    BaseDocument();

    bool ReadChunk(HyperFile& file, int32_t id, int32_t level) override;
    /// Links to nodes outside the document are not copied.
    bool CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const override;
    std::unique_ptr<BaseList2D> Clone(CopyFlags flags, TransArray* links) const override;
    bool FetchParameter(const DescriptionId& path, TaggedValue& value) const override;
    bool StoreParameter(const DescriptionId& path, const TaggedValue& value) override;

    RootObject& Objects() { return objects_; }
    RootMaterial& Materials() { return materials_; }
    RootLayer& Layers() { return layers_; }
    RootRenderData& RenderSettings() { return renderSettings_; }
    RootViewPanel& ViewPanels() { return viewPanels_; }

    /// Marks the first render settings as active when none are; null when there are none.
    RenderData* GetActiveRenderData();
    const DocumentPref& Settings() const { return settings_; }
    int32_t FramesPerSecond() const { return settings_.framesPerSecond; }
    /// That of the application that wrote it, times 1000.
    int32_t Version() const { return version_; }

    /// The scene walk: DocumentHook, then Execute of all materials, layers and objects, in order.
    void ExecuteScene();

protected:
    virtual void DocumentHook() {}

private:
    void ReadHeader(HyperFile& file, int32_t level);
    RootList2D* ListOfChunk(int32_t id);
    void WalkLayer(LayerObject& layer);
    void WalkObject(BaseObject& object);
    BaseObject* ExecuteObject(BaseObject& object);

    int32_t version_ = 0;
    bool cachesStored_ = false;
    BaseBitmap preview_;
    FileLocation directory_;
    FileLocation fileName_;
    DocumentPref settings_;
    EditorState editor_;
    RootViewPanel viewPanels_;
    RootRenderData renderSettings_;
    RootLayer layers_;
    RootMaterial materials_;
    RootObject objects_;
};

/// What a camera's field of view is scaled by: 1 / the film aspect of the active render settings.
double CameraFilmAspectFactor(BaseDocument* document);

}  // namespace c4d
