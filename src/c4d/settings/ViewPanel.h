#pragma once

#include "c4d/objects/BaseObject.h"

// The view layout of the author's editor. It is read to stay in step with the file; nothing uses
// it.

namespace c4d {

/// The display preferences of one view. The reader gives most of them no meaning.
struct BaseDrawPref {
    static constexpr int32_t kChunk = 110008;

    std::array<bool, 12> switches = {false, true, true,  true, true,  true,
                                     true,  true, false, true, false, false};
    std::array<int32_t, 6> options = {0, 0, 3, 5, 2, 0};
    std::array<double, 5> measures = {0, 0, 800, 600, 3};
    FileLocation picture;
    C4DVector direction{-0.258819, 0, -0.9659258};

    /// The values of the chunk, without its end.
    void Read(HyperFile& file, int32_t level);
};

/// The single code that stands for a view's shading mode together with its style of lines.
int32_t DisplayStyleCode(int32_t mode, int32_t style);

/// One view. Its camera is in no list, so the scene walk never meets it.
class BaseDraw : public BaseList2D {
public:
    BaseDraw();

    bool ReadChunk(HyperFile& file, int32_t id, int32_t level) override;
    bool CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const override;
    std::unique_ptr<BaseList2D> Clone(CopyFlags flags, TransArray* links) const override;
    int64_t Footprint() const override { return BaseList2D::Footprint() + camera_->Footprint(); }

    BaseObject& Camera() { return *camera_; }
    const BaseDrawPref& Preferences() const { return preferences_; }
    /// The DisplayStyleCode of the active objects, or of the others.
    int32_t DisplayStyle(bool active) const;

private:
    void ReadView(HyperFile& file, int32_t level);

    BaseDrawPref preferences_;
    GeAliasLink sceneCamera_;
    std::unique_ptr<BaseObject> camera_;
};

class RootBaseDraw final : public NodeList<BaseDraw> {
    std::unique_ptr<BaseList2D> AllocateMember(HyperFile& file, int32_t id) override;
    void MemberRead(HyperFile& file, BaseList2D& member) override;
};

class ViewPanel : public BaseList2D {
public:
    ViewPanel() : BaseList2D(kViewPanelType) {}

    bool ReadChunk(HyperFile& file, int32_t id, int32_t level) override;
    bool CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const override;
    std::unique_ptr<BaseList2D> Clone(CopyFlags flags, TransArray* links) const override;

    RootBaseDraw& Views() { return views_; }

private:
    IdValueContainer settings_;
    RootBaseDraw views_;
};

class RootViewPanel final : public NodeList<ViewPanel> {
    std::unique_ptr<BaseList2D> AllocateMember(HyperFile& file, int32_t id) override;
};

}  // namespace c4d
