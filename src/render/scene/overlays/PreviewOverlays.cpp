/*
 * Draws the preview's helpers around the scene's models. A method for one kind of overlay opens an
 * OverlayScope or runs inside its caller's, changes the GL state it needs, and sends a DrawItem
 * through Draw to the sample's drawer. The scope's end resets that state for the next overlay.
 * Drawing the gizmo also records its tool, placement and visible handles under gizmoMutex_, from
 * which GetGizmo and GetActiveGizmo report what was last drawn.
 */
#include "render/scene/overlays/PreviewOverlays.h"

#include <bit>

#include "foundation/math/Convert.h"
#include "render/gl/GL.h"
#include "render/scene/overlays/OverlayGeometry.h"

namespace voxtrel {
namespace {

constexpr Color8 kMajorLineColor{100, 100, 100};
constexpr Color8 kMinorLineColor{50, 50, 50};
constexpr Color8 kAxisColor{180, 180, 180};
constexpr Color8 kGizmoPlaneColor{128, 128, 0};
constexpr Color8 kPivotColor{255, 255, 0};
constexpr float kGridOpacity = 0.5f;
constexpr float kFaintOpacity = 0.1f;
// The grid's depth is multiplied by 1 minus this, so the lead is five steps at depth 1 and half
// that at 0.5.
constexpr double kGridDepthLead = 5.0 / (1 << 24);  ///< Five steps of the depth buffer.

constexpr float kBackgroundRadius = 0.99f;  ///< Of the far plane's distance.
constexpr float kGizmoScale = 0.2f;         ///< Of the distance from the camera, or of the zoom.
constexpr float kPivotScale = 0.05f;

/// While it lives, triangles are drawn in one polygon mode, and not cut at the depth range.
class OverlayScope {
public:
    OverlayScope(const SampleContext& sample, GLenum polygonMode) : sample_(sample) {
        glPolygonMode(GL_FRONT_AND_BACK, polygonMode);
        glEnable(GL_DEPTH_CLAMP);
    }
    OverlayScope(const OverlayScope&) = delete;
    OverlayScope& operator=(const OverlayScope&) = delete;

    // Sets fixed values and does not look up what held before, so scopes must not be nested: the
    // inner one would undo the outer one's settings. Code inside a scope may change the depth
    // test, mask and range and enable blending without putting them back. The blend function is
    // not reset.
    ~OverlayScope() {
        sample_.SetPolygonMode();
        glDisable(GL_DEPTH_CLAMP);
        glDepthRange(0, 1);
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
    }

private:
    const SampleContext& sample_;
};

/// A mirror turned inside out, which shows what lies behind it.
std::shared_ptr<SceneMaterial> MakeBackgroundMaterial() {
    auto material = std::make_shared<SceneMaterial>();
    material->shaderType = ShaderType::Standard;
    material->reflection.intensity = 1;
    material->environmentDirection = -1;
    material->specular = 0;
    material->drawBackfaces = true;
    material->aoMode = MaterialAoMode::Ignore;
    material->receiveShadow = false;
    return material;
}

// The item holds plain pointers, so both models must outlive it. Its meshes keep the order of the
// GPU model's, and DrawGuideAxes replaces their transforms by index.
DrawItem MakeItem(SceneModel& model, GpuModel& gpuModel, const Matrix4& transform) {
    DrawItem item{.model = &model, .gpuModel = &gpuModel};
    for (size_t mesh = 0; mesh < gpuModel.meshes.size(); ++mesh) {
        item.meshes.push_back({.visible = model.IsMeshEnabled(mesh), .world = transform});
    }
    return item;
}

/// The plane of an orthographic view.
struct GridPlane {
    Float3 rotation;
    int firstAxis;  ///< The world's axes along the grid's own x and z.
    int secondAxis;
};

// The turn lays the xz grid into the view's plane. Left, for example, needs a quarter turn about
// z, after which the grid spans y and z.
GridPlane GetGridPlane(PreviewViewKind view) {
    using enum PreviewViewKind;
    if (view == Left || view == Right) return {{0, 0, -KXMath::kHalfPi}, 1, 2};
    if (view == Front || view == Back) return {{KXMath::kHalfPi, 0, 0}, 0, 1};
    return {{}, 0, 2};
}

bool IsOrthographic(const RenderSettings& request) {
    return request.previewView != PreviewViewKind::Perspective;
}

float DistanceFromCamera(const RenderSettings& request, const Matrix4& placement) {
    return Length(placement.GetTranslation() - request.camera.eyePosition);
}

/// Keeps a gizmo or marker at one size on the screen.
Matrix4 GetScreenScale(const RenderSettings& request, const Matrix4& placement) {
    // The scale grows as the picture shrinks: at distance 10 it is 0.2 * 10 = 2, and at distance
    // 20 it is 4.
    const float extent = IsOrthographic(request) ? request.camera.orthographicZoom
                                                 : DistanceFromCamera(request, placement);
    return Matrix4::Scale(Float3(kGizmoScale * extent));
}

bool HasGizmo(TransformTool tool) {
    return tool >= TransformTool::Move && tool <= TransformTool::Scale;
}

// Move gives 0. HasGizmo must have accepted the tool first, as a value below Move would wrap round
// to a huge index.
size_t GizmoIndex(TransformTool tool) {
    return size_t(tool) - size_t(TransformTool::Move);
}

}  // namespace

// The gizmos must be built in the order that GizmoIndex counts. The box brackets get no colour
// here, because DrawBoundingBox paints them for each box.
PreviewOverlays::PreviewOverlays(Renderer& renderer, const MaterialBinder& binder, GpuModel& sphere)
    : binder_(binder),
      sphere_(sphere),
      guideAxes_(BuildGuideAxes(), renderer),
      guideGrid_(BuildGuideGrid(), renderer),
      boundingBoxModel_(BuildCornerBrackets(), renderer),
      guideCross_(BuildGuideCross(), renderer),
      gizmoPlaneModel_(BuildGizmoPlane(), renderer),
      mirrorMarker_(BuildMirrorMarker(), renderer),
      sphericalMarker_(BuildSphericalMarker(), renderer),
      gizmos_{ToolGizmo(BuildMoveGizmo(), renderer), ToolGizmo(BuildRotateGizmo(), renderer),
              ToolGizmo(BuildScaleGizmo(), renderer)} {
    background_.materialSlots.push_back({MakeBackgroundMaterial()});
    guideAxes_.Paint(0, kAxisColor, kGridOpacity);
    guideAxes_.Paint(1, kAxisColor, kGridOpacity);
    guideGrid_.Paint(0, kMajorLineColor, kGridOpacity);
    guideGrid_.Paint(1, kMinorLineColor, kGridOpacity);
    guideCross_.Paint(0, kPivotColor, kFaintOpacity);
    gizmoPlaneModel_.Paint(0, kGizmoPlaneColor, kFaintOpacity);
}

std::vector<GpuModel*> PreviewOverlays::GetGpuModels() {
    std::vector<GpuModel*> models{&sphere_};
    for (HelperModel* helper : {&guideAxes_, &guideGrid_, &boundingBoxModel_, &guideCross_,
                                &gizmoPlaneModel_, &mirrorMarker_, &sphericalMarker_}) {
        models.push_back(&helper->gpuModel);
    }
    for (ToolGizmo& gizmo : gizmos_) models.push_back(&gizmo.gpuModel);
    return models;
}

// The item goes to the drawer as a list of one, so overlays appear in the order of the calls.
void PreviewOverlays::Draw(const SampleContext& sample, const DrawItem& item) const {
    binder_.UploadBlocks(*item.model, sample.request);
    const DrawEntry entry = DrawEntry::Of(item);
    sample.drawer.Draw({&entry, 1}, sample.request, {.noWireframe = true});
}

void PreviewOverlays::Draw(const SampleContext& sample, HelperModel& helper,
                           const Matrix4& transform) const {
    Draw(sample, MakeItem(helper.model, helper.gpuModel, transform));
}

void PreviewOverlays::DrawEnvironmentBackground(const SampleContext& sample) {
    const OverlayScope scope(sample, GL_FILL);
    // Without the depth test the sphere also writes no depth, and the image's alpha alone decides
    // where it shows.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Weighs by the alpha already in the image, so the solid surfaces must be drawn first. Where
    // it is 1 the pixel keeps its colour, at 0 the environment replaces it, and at 0.25 the
    // environment makes up three quarters.
    glBlendFuncSeparate(GL_ONE_MINUS_DST_ALPHA, GL_DST_ALPHA, GL_ONE, GL_ZERO);

    // A far plane of 100 gives a scale of -99. Centring on the eye keeps the shell equally far
    // away wherever the camera goes.
    Matrix4 shell = Matrix4::Scale(Float3(-kBackgroundRadius * sample.request.farPlane));
    shell.SetTranslation(sample.request.camera.eyePosition);
    Draw(sample, MakeItem(background_, sphere_, shell));
}

void PreviewOverlays::DrawGuideGrid(const SampleContext& sample) {
    const RenderRequest& request = sample.request;
    const OverlayScope scope(sample, GL_LINE);
    glEnable(GL_BLEND);
    // Shows the lines on dark and bright ground alike: a source of 0.4 with alpha 0.5 gives 0.2 on
    // black, and 0.2 + 0.6 = 0.8 on white.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    // The lines must win against a floor in their own plane. A polygon offset cannot do that: their
    // triangles have no area, and so no defined slope.
    glDepthRange(0, 1 - kGridDepthLead);

    // An orthographic view gets tiles around the camera, twice as large whenever the zoom doubles.
    int tileCount = 1;
    Matrix4 grid = request.gridMatrix;
    Float3 firstTile;
    if (IsOrthographic(request)) {
        const GridPlane plane = GetGridPlane(request.previewView);
        const int halfTiles =
            TruncateToInt(request.camera.orthographicZoom) / (kGuideGridExtent / 2);
        // Zoom 50 gives 50 / 4 = 12, so a scale of 8 and tiles 64 units wide. Below zoom 4 the
        // division gives 0, and without the lower limit of 1 the grid would collapse and the next
        // division would be by zero.
        const float scale = float(std::bit_floor(unsigned(std::max(halfTiles, 1))));
        tileCount = kGuideGridExtent / 4 + 1;
        grid = Matrix4::Scale({scale, 1, scale}) * Matrix4::FromEuler(plane.rotation) * grid;

        const Float3 eyeTile = request.camera.eyePosition / (kGuideGridExtent * scale);
        // Whole tiles keep the lines in place while the camera moves. With tiles 64 wide and the
        // eye at 150, 150 / 64 is cut to 2, and the three tiles are 1, 2 and 3.
        firstTile = Float3(std::trunc(eyeTile[plane.firstAxis]) - float(tileCount / 2), 0,
                           std::trunc(eyeTile[plane.secondAxis]) - float(tileCount / 2));
    }

    DrawGuideAxes(sample, grid, tileCount);
    for (int i = 0; i < tileCount * tileCount; ++i) {
        const Float3 tile = firstTile + Float3(float(i / tileCount), 0, float(i % tileCount));
        // The offset comes before the grid's scale: tile 2 moves by 16, which a scale of 8 turns
        // into 128.
        Draw(sample, guideGrid_, Matrix4::Translation(tile * kGuideGridExtent) * grid);
    }
}

void PreviewOverlays::DrawGuideAxes(const SampleContext& sample, const Matrix4& grid,
                                    int tileCount) {
    DrawItem item = MakeItem(guideAxes_.model, guideAxes_.gpuModel, {});
    if (IsOrthographic(sample.request)) {
        // Each line slides along itself to stay in view.
        const GridPlane plane = GetGridPlane(sample.request.previewView);
        const int axes[] = {plane.firstAxis, plane.secondAxis};
        for (size_t line = 0; line < std::size(axes); ++line) {
            Float3 slide;
            slide[axes[line]] = sample.request.camera.eyePosition[axes[line]];
            // Mesh 0 runs along the first axis and mesh 1 along the second. The slide is applied
            // last and so is in world units, unaffected by the scales before it.
            item.meshes[line].world =
                grid * Matrix4::Scale(Float3(float(tileCount))) * Matrix4::Translation(slide);
        }
    }
    Draw(sample, item);
}

void PreviewOverlays::DrawOverlayLayer(const SampleContext& sample) {
    const RenderRequest& request = sample.request;
    if (request.markers) {
        for (const PreviewMarker& marker : request.previewMarkers)
            DrawPreviewMarker(sample, marker);
    }
    for (const PreviewBox& box : request.previewBoxes) DrawBoundingBox(sample, box);

    if (!request.gizmo) return;
    // The boxes are tested against the scene's depth and so must come before this. The clear obeys
    // the depth mask, which the earlier scopes have left on.
    glClear(GL_DEPTH_BUFFER_BIT);
    DrawActiveGizmo(sample);
    if (request.activeTool == TransformTool::None) DrawPivotCross(sample);
}

void PreviewOverlays::DrawPreviewMarker(const SampleContext& sample, const PreviewMarker& marker) {
    const OverlayScope scope(sample, GL_FILL);
    glDisable(GL_DEPTH_TEST);

    const bool mirror = marker.type == PreviewMarker::Type::MirrorSurface;
    const Float3 position = marker.placement.GetTranslation();
    Matrix4 frame;
    if (mirror) {
        // Normalising drops the placement's scale, so a mirror on an enlarged model gets no larger
        // marker.
        for (int row = 0; row < 3; ++row) frame.SetRow(row, Normalized(marker.placement.Row(row)));
    } else {
        // This marker is flat, so its z axis is turned to the camera to show it face on.
        const Float3 toCamera = Normalized(sample.request.camera.eyePosition - position);
        frame = Quaternion::LookRotation(toCamera).ToMatrix();
    }
    frame.SetTranslation(position);
    Draw(sample, mirror ? mirrorMarker_ : sphericalMarker_,
         GetScreenScale(sample.request, frame) * frame);
}

void PreviewOverlays::DrawBoundingBox(const SampleContext& sample, const PreviewBox& box) {
    // A box that nothing was added to still has its infinite corners.
    if (box.kind == PreviewBox::Kind::Skip || !IsFinite(box.max - box.min)) return;

    // Takes the brackets' 0 to 1 onto the box: for x from 1 to 3 the scale is 2 and the offset 1.
    Matrix4 transform = Matrix4::Scale(box.max - box.min).SetTranslation(box.min);
    if (box.kind == PreviewBox::Kind::OwnSpace) transform *= box.matrix;

    const auto [red, green, blue, alpha] = box.color;
    boundingBoxModel_.Paint(0, {red, green, blue, alpha}, 1);
    DrawItem item = MakeItem(boundingBoxModel_.model, boundingBoxModel_.gpuModel, transform);
    item.meshes.front().tint = Float4(red, green, blue, alpha) * (1.0f / 255);

    const OverlayScope scope(sample, GL_LINE);
    Draw(sample, item);
}

void PreviewOverlays::DrawActiveGizmo(const SampleContext& sample) {
    const RenderRequest& request = sample.request;
    const TransformTool tool = request.activeTool;
    std::unique_lock lock(gizmoMutex_);
    // Stored before the early return, so that GetActiveGizmo reports nothing once a tool without a
    // gizmo is active.
    activeTool_ = tool;
    if (!HasGizmo(tool)) return;

    ToolGizmo& gizmo = gizmos_[GizmoIndex(tool)];
    gizmo.SetAnchorMode(request.anchorMode && tool == TransformTool::Move);
    gizmo.SetHighlight(request.highlightedHandles);
    gizmo.pivot = request.selectionMatrix;
    gizmo.placement = GetScreenScale(request, gizmo.pivot) * gizmo.pivot;
    // Reads the placement, which must be set first.
    gizmo.UpdateHandleVisibility(IsOrthographic(request) && tool != TransformTool::Rotate,
                                 request.camera.view);
    // Whatever GetLayout reads has to be written before this. Drawing goes on unlocked, so other
    // threads need not wait for it.
    lock.unlock();

    const OverlayScope scope(sample, GL_FILL);
    Draw(sample, gizmo, gizmo.placement);
    if (gizmo.dragPlane) DrawGizmoPlane(sample, *gizmo.dragPlane);
}

void PreviewOverlays::DrawGizmoPlane(const SampleContext& sample,
                                     const ToolGizmo::DragPlane& plane) {
    // The normal (0, 0, 1) gives u = (-1, 1, 0) and a second row of (1, 1, 0). Both are about 1.41
    // long, so the square is turned by 45 degrees and reaches about 2.83 from its centre to each
    // side.
    const Float3 u = Cross(plane.normal, Float3(1));
    Matrix4 frame = Matrix4::Translation(plane.centre);
    frame.SetRow(0, u).SetRow(1, Cross(u, plane.normal)).SetRow(2, plane.normal);
    // Stays off until the caller's scope ends, so the plane is drawn after the handles.
    glDepthMask(GL_FALSE);
    Draw(sample, gizmoPlaneModel_, frame);
}

void PreviewOverlays::DrawPivotCross(const SampleContext& sample) {
    const Matrix4& pivot = sample.request.selectionMatrix;
    const OverlayScope scope(sample, GL_LINE);
    glDepthMask(GL_FALSE);
    Draw(sample, guideCross_,
         Matrix4::Scale(Float3(kPivotScale * DistanceFromCamera(sample.request, pivot))) * pivot);
}

std::optional<GizmoLayout> PreviewOverlays::GetGizmo(TransformTool tool) const {
    if (!HasGizmo(tool)) return std::nullopt;
    const std::lock_guard lock(gizmoMutex_);
    return gizmos_[GizmoIndex(tool)].GetLayout();
}

std::optional<GizmoLayout> PreviewOverlays::GetActiveGizmo() const {
    // Taken before the tool is checked, unlike in GetGizmo, because the drawing thread writes
    // activeTool_.
    const std::lock_guard lock(gizmoMutex_);
    if (!HasGizmo(activeTool_)) return std::nullopt;
    return gizmos_[GizmoIndex(activeTool_)].GetLayout();
}

}  // namespace voxtrel
