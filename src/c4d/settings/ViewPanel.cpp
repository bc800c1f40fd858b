/*
 * Reads and copies the editor's view panels, their views and each view's own camera. A panel's
 * chunk holds a list of views; each view then takes one chunk for its display preferences and one
 * for its camera. Fields were added to these chunks level by level, so the readers test the level
 * before each later group and must consume values in exactly the stored order, even those they
 * discard. ReadChunk then skips to the chunk's end, which passes over whatever was not read.
 */
#include "c4d/settings/ViewPanel.h"

#include "c4d/file/HyperFile.h"
#include "c4d/objects/ObjectTypes.h"

namespace c4d {

namespace {

constexpr int32_t kViewListChunk = 110124;
constexpr int32_t kEditorCameraParameter = 1123;
constexpr int32_t kActiveMode = 1003, kActiveStyle = 1042;
constexpr int32_t kInactiveMode = 1004, kInactiveStyle = 1043;

/// A row for each mode. Its last column serves all styles but the first four.
constexpr int32_t kDisplayStyleCodes[][5] = {
    {0, 0, 4, 6, 0},     {7, 8, 17, 6, 0},    {1, 1, 19, 6, 1}, {9, 10, 18, 6, 1},
    {11, 12, 13, 6, 11}, {14, 15, 16, 6, 14}, {2, 3, 5, 6, 2},  {1100, 1100, 13, 6, 1100}};
// The table also uses code 2 for mode 6 with style 0, so the result alone does not reveal an
// unknown mode.
constexpr int32_t kUnknownModeCode = 2;

}  // namespace

int32_t DisplayStyleCode(int32_t mode, int32_t style) {
    if (mode < 0 || mode >= std::ssize(kDisplayStyleCodes)) return kUnknownModeCode;
    // Mode 1 with style 2 gives 17. Style 7 or -1 falls to the last column and gives 0 for the
    // same mode.
    return kDisplayStyleCodes[mode][style >= 0 && style < 4 ? style : 4];
}

int32_t BaseDraw::DisplayStyle(bool active) const {
    const IdValueContainer& parameters = GetDataContainer();
    return DisplayStyleCode(parameters.GetInt32(active ? kActiveMode : kInactiveMode),
                            parameters.GetInt32(active ? kActiveStyle : kInactiveStyle));
}

void BaseDrawPref::Read(HyperFile& file, int32_t level) {
    auto& s = switches;
    // The file's order differs from the array order: two options stand between switches 2 and 3.
    // Fields of a level above the chunk's keep the values they had, which are the struct's
    // defaults in a new view.
    file.ReadValues(s[0], s[1], s[2], options[0], options[1], s[3], s[4], s[5], s[6], s[7], s[8]);
    file.ReadValues(measures[0], measures[1], measures[2], measures[3]);
    if (level >= 1) file.ReadValue(picture);
    // The value is not kept, but must be taken from the file so that the direction after it is
    // read from the right place.
    if (level >= 2) file.Discard<bool>();
    if (level >= 3) file.ReadValue(direction);
    if (level >= 4) file.ReadValue(s[9]);
    if (level >= 5 && file.Discard<int32_t>()) file.ReadValues(options[2], options[5]);
    if (level >= 6) file.ReadValue(s[10]);
    if (level >= 7) file.ReadValues(options[3], options[4]);
    if (level >= 8) {
        file.Discard<double>();
        // The one value kept at this level lies between one discarded double and four more.
        file.ReadValue(measures[4]);
        file.Discard<double, double, double, double>();
    }
    if (level >= 9) file.ReadValue(s[11]);
}

BaseDraw::BaseDraw() : BaseList2D(kViewType), camera_(AllocObjectByType(kCameraObjectType)) {
    camera_->SetAbsolutePosition({600.0001, 300, -600});
    // The angles are in radians: 45 degrees and -20 degrees.
    camera_->SetAbsoluteRotation({0.7853981633974483, -0.3490658503988659, 0});
    camera_->GetDataContainer().SetBool(kEditorCameraParameter, true);
}

bool BaseDraw::ReadChunk(HyperFile& file, int32_t id, int32_t level) {
    switch (id) {
        case BaseDrawPref::kChunk: preferences_.Read(file, level); break;
        case kViewType: ReadView(file, level); break;
        default: return BaseList2D::ReadChunk(file, id, level);
    }
    return file.SkipToChunkEnd();
}

void BaseDraw::ReadView(HyperFile& file, int32_t level) {
    if (level < 0) return;
    file.Discard<Utf16String>();
    file.ReadValue(camera_->GetDataContainer());
    // Position, scale and rotation follow each other in this order in the file. The separate
    // statements keep the three reads in sequence.
    camera_->SetAbsolutePosition(file.Next<C4DVector>());
    camera_->SetAbsoluteScale(file.Next<C4DVector>());
    camera_->SetAbsoluteRotation(file.Next<C4DVector>());
    if (level >= 1) file.ReadValue(sceneCamera_);
    if (level >= 2) file.Discard<GeAliasLink>();
}

bool BaseDraw::CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const {
    auto* view = dynamic_cast<BaseDraw*>(&destination);
    if (!view) return false;
    view->preferences_ = preferences_;
    sceneCamera_.CopyTo(view->sceneCamera_, links);
    // The camera's contents are copied into the camera the target view already owns, so references
    // to that one stay valid. It is copied with flags 0, not with the caller's flags.
    return camera_->CopyAndRelink(*view->camera_, 0, links) &&
           BaseList2D::CopyInto(destination, flags, links);
}

std::unique_ptr<BaseList2D> BaseDraw::Clone(CopyFlags flags, TransArray* links) const {
    return CopiedInto(std::make_unique<BaseDraw>(), flags, links);
}

std::unique_ptr<BaseList2D> RootBaseDraw::AllocateMember(HyperFile& /*file*/, int32_t id) {
    return id == kViewType ? Member(std::make_unique<BaseDraw>()) : nullptr;
}

void RootBaseDraw::MemberRead(HyperFile& file, BaseList2D& member) {
    // The camera is in no list, so it is given its document here. The cast relies on
    // AllocateMember creating nothing but BaseDraw.
    static_cast<BaseDraw&>(member).Camera().SetDocument(file.GetDocument());
}

bool ViewPanel::ReadChunk(HyperFile& file, int32_t id, int32_t level) {
    if (id == kViewListChunk) return views_.ReadWrapped(file);
    if (id != kViewPanelType) return BaseList2D::ReadChunk(file, id, level);
    if (level >= 0) file.ReadValue(settings_);
    return file.SkipToChunkEnd();
}

bool ViewPanel::CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const {
    auto* panel = dynamic_cast<ViewPanel*>(&destination);
    // The views go first; if they fail to copy, the panel's settings and base data are left
    // untouched.
    if (!panel || !views_.CopyAndRelink(panel->views_, flags, links)) return false;
    panel->settings_ = settings_.Clone(links);
    return BaseList2D::CopyInto(destination, flags, links);
}

std::unique_ptr<BaseList2D> ViewPanel::Clone(CopyFlags flags, TransArray* links) const {
    return CopiedInto(std::make_unique<ViewPanel>(), flags, links);
}

std::unique_ptr<BaseList2D> RootViewPanel::AllocateMember(HyperFile& /*file*/, int32_t id) {
    return id == kViewPanelType ? Member(std::make_unique<ViewPanel>()) : nullptr;
}

}  // namespace c4d
