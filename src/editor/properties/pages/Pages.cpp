/*
 * Picks the property page for the object being edited and supplies the rows it shows and the
 * records they edit. ChoosePage looks at the model first, then the mesh, then the material, and
 * its result is the index that GetPageRows uses into a table built once. GetBoundRecords finds the
 * bevel with the same FindBevel that ChoosePage asks, so a bevel page and its bevel record come
 * from one test.
 */
#include "editor/properties/pages/Pages.h"

#include "editor/properties/pages/Sections.h"

namespace voxtrel {
namespace {

/// In the order of `Page`.
std::array<ControlList, kPageCount> MakePages() {
    using namespace sections;
    const ControlList standard = StandardMaterial();
    const ControlList physical = PhysicalMaterial();
    const ControlList model = CommonModel();
    // A list left out here would still compile: the later pages would move up by one and
    // `Page::Mesh` would come out empty.
    return {
        ControlList(),
        standard,
        physical,
        model,
        Join({Extrusion(), model}),
        Join({Without(Extrusion(), {"Custom Path"}), model}),
        Join({Bevel(), standard}),
        Join({Bevel(), physical}),
        Join({BakedAnimation(), model}),
        Join({Box(), model}),
        Join({Sphere(), model}),
        Join({Cylinder(), model}),
        Join({Tube(), model}),
        Join({Torus(), model}),
        Join({Cone(), model}),
        Join({Plane(), model}),
        Join({Capsule(), model}),
        Join({Star(), model}),
        Join({Gear(), model}),
        Join({Animation(), model}),
        GroupFolder(),
        Mesh(),
    };
}

Page ChooseShapePage(ParametricKind kind) {
    switch (kind) {
        case ParametricKind::Box: return Page::Box;
        case ParametricKind::Sphere: return Page::Sphere;
        case ParametricKind::Cylinder: return Page::Cylinder;
        case ParametricKind::Tube: return Page::Tube;
        case ParametricKind::Torus: return Page::Torus;
        case ParametricKind::Cone: return Page::Cone;
        case ParametricKind::Plane: return Page::Plane;
        case ParametricKind::Capsule: return Page::Capsule;
        case ParametricKind::Star: return Page::Star;
        case ParametricKind::Gear: return Page::Gear;
        default: return Page::Model;
    }
}

Page ChooseModelPage(const ModelSettings& model) {
    switch (model.sourceType) {
        case SourceType::Parametric: return ChooseShapePage(model.parametric.kind);
        case SourceType::LayerExtrusion: return Page::LayerExtrusion;
        case SourceType::FileExtrusion: return Page::FileExtrusion;
        case SourceType::Sequence: return Page::Sequence;
        default: break;
    }
    // Reached only for source types without a page of their own, so a parametric model with an
    // animation keeps its shape's page. Animation also wins over the group folder.
    if (model.hasAnimation) return Page::AnimatedModel;
    return model.IsGroupFolder() ? Page::GroupFolder : Page::Model;
}

BevelCopy* FindBevel(const EditedObject& edited) {
    // The slot is tested before it is used as an index, so a slot of -1 or `kMaxBevelCopies` gives
    // null. The result points into the model's own array and owns nothing.
    const bool exists = edited.material && edited.bevelModel && edited.bevelModel->IsExtrusion() &&
                        edited.bevelSlot >= 0 && edited.bevelSlot < kMaxBevelCopies;
    return exists ? &edited.bevelModel->extrusion.bevels[edited.bevelSlot] : nullptr;
}

}  // namespace

ControlSpan GetPageRows(Page page) {
    // Built on the first call and never changed afterwards, which lets the returned span stay
    // valid.
    static const std::array<ControlList, kPageCount> pages = MakePages();
    return pages[size_t(page)];
}

Page ChoosePage(const EditedObject& edited) {
    if (edited.model) return ChooseModelPage(*edited.model);
    if (edited.mesh) return Page::Mesh;
    if (!edited.material) return Page::Empty;

    const bool physical = edited.material->shaderType == ShaderType::Physical;
    if (!FindBevel(edited)) return physical ? Page::PhysicalMaterial : Page::StandardMaterial;
    return physical ? Page::BevelAndPhysicalMaterial : Page::BevelAndStandardMaterial;
}

BoundRecords GetBoundRecords(const EditedObject& edited) {
    return {edited.model, FindBevel(edited), edited.mesh, edited.material};
}

}  // namespace voxtrel
