// Which class each type of tag gets.

#include <algorithm>

#include "c4d/scene/NodeFactory.h"
#include "c4d/tags/DataTags.h"
#include "c4d/tags/SettingsTags.h"
#include "c4d/tags/TextureTag.h"
#include "c4d/tags/UVWTag.h"

namespace c4d {

namespace {

/// Built-in tags that keep everything in their container.
constexpr int32_t kPlainTagTypes[] = {
    5608, kPhongTagType, kProtectionTagType, 5636, 5647, 5675, 5677, 5679, 5683, 5684,
    5690, 5693,          kPluginTagType};

std::unique_ptr<BaseTag> NewTargetTag() {
    auto tag = std::make_unique<BaseTag>(kTargetTagType);
    IdValueContainer& parameters = tag->GetDataContainer();
    parameters.SetLink(1001, nullptr);
    parameters.SetLink(1002, nullptr);
    parameters.SetBool(1003, true);
    return tag;
}

std::unique_ptr<BaseTag> NewPluginTag(int32_t pluginId) {
    auto tag = std::make_unique<BaseTag>(kPluginTagType, pluginId);
    tag->SetNodeData(NodeFactory::Default().NewTagDataForType(pluginId));
    if (NodeData* data = tag->GetNodeData()) data->Init();
    return tag;
}

}  // namespace

std::unique_ptr<BaseTag> AllocTagByType(int32_t type) {
    switch (type) {
        case kPointTagType: return std::make_unique<PointTag>();
        case kPolygonTagType: return std::make_unique<PolygonTag>();
        case kTangentTagType: return std::make_unique<TangentTag>();
        case kSegmentTagType: return std::make_unique<SegmentTag>();
        case kNormalTagType: return std::make_unique<NormalTag>();
        case kVertexMapTagType: return std::make_unique<VertexMapTag>();
        case kUVWTagType: return std::make_unique<UVWTag>();
        case kTextureTagType: return std::make_unique<TextureTag>();
        case kDisplayTagType: return std::make_unique<DisplayTag>();
        case kCompositingTagType: return std::make_unique<CompositingTag>();
        case kPolygonSelectionTagType:
        case kPointSelectionTagType:
        case kEdgeSelectionTagType: return std::make_unique<SelectionTag>(type);
        case kTargetTagType: return NewTargetTag();
    }
    if (std::ranges::count(kPlainTagTypes, type) != 0) return std::make_unique<BaseTag>(type);
    return NewPluginTag(type);
}

}  // namespace c4d
