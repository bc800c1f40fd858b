#pragma once

#include <cstdint>

// The type ids of nodes. A member of a list is stored in a chunk with its type as the id.

namespace c4d {

inline constexpr int32_t kNamedNodeFamily = 110050;
inline constexpr int32_t kDocumentType = 110059;
inline constexpr int32_t kLayerType = 100004801;
inline constexpr int32_t kViewType = 110305;
inline constexpr int32_t kViewPanelType = 110306;

inline constexpr int32_t kRenderDataType = 110304;
inline constexpr int32_t kMultipassType = 300001048;
inline constexpr int32_t kVideoPostFamily = 5709;
inline constexpr int32_t kVideoPostType = 110066;
inline constexpr int32_t kGlobalIlluminationPlugin = 1021096;

inline constexpr int32_t kMaterialFamily = 5702;
inline constexpr int32_t kMaterialType = 5703;
inline constexpr int32_t kPluginMaterialType = 5705;
inline constexpr int32_t kChannelType = 5899;
inline constexpr int32_t kShaderType = 5707;
inline constexpr int32_t kBitmapShaderType = 5833;

inline constexpr int32_t kTrackType = 5350;
inline constexpr int32_t kPluginTrackType = 5353;
inline constexpr int32_t kKeyType = 5352;

inline constexpr int32_t kObjectFamily = 5155;
inline constexpr int32_t kPolygonObjectType = 5100;
inline constexpr int32_t kSplineObjectType = 5101;
inline constexpr int32_t kLightObjectType = 5102;
inline constexpr int32_t kCameraObjectType = 5103;
inline constexpr int32_t kLatticeObjectType = 5108;
inline constexpr int32_t kLineObjectType = 5137;
inline constexpr int32_t kNullObjectType = 5140;
inline constexpr int32_t kInstanceObjectType = 5126;
inline constexpr int32_t kSymmetryObjectType = 5142;
inline constexpr int32_t kSkyObjectType = 1011146;
inline constexpr int32_t kCloudGroupObjectType = 1011194;
inline constexpr int32_t kCloudObjectType = 1011196;
inline constexpr int32_t kJointObjectType = 1019362;
inline constexpr int32_t kSkinObjectType = 1019363;

// What BaseObject::KindId answers. Splines answer their type.
inline constexpr int32_t kPlainObjectKind = 5154;
inline constexpr int32_t kPointObjectKind = 5156;
inline constexpr int32_t kPolygonObjectKind = 1001091;

inline constexpr int32_t kTagFamily = 5694;
inline constexpr int32_t kPointTagType = 5600;
inline constexpr int32_t kPolygonTagType = 5604;
inline constexpr int32_t kPhongTagType = 5612;
inline constexpr int32_t kDisplayTagType = 5613;
inline constexpr int32_t kTextureTagType = 5616;
inline constexpr int32_t kTangentTagType = 5617;
inline constexpr int32_t kProtectionTagType = 5629;
inline constexpr int32_t kCompositingTagType = 5637;
inline constexpr int32_t kUVWTagType = 5671;
inline constexpr int32_t kSegmentTagType = 5672;
inline constexpr int32_t kPolygonSelectionTagType = 5673;
inline constexpr int32_t kPointSelectionTagType = 5674;
inline constexpr int32_t kTargetTagType = 5676;
inline constexpr int32_t kVertexMapTagType = 5682;
inline constexpr int32_t kPluginTagType = 5691;
inline constexpr int32_t kEdgeSelectionTagType = 5701;
inline constexpr int32_t kNormalTagType = 5711;
inline constexpr int32_t kWeightTagPlugin = 1019365;

// Chunks that several classes read.
inline constexpr int32_t kNodeHeaderChunk = 110050;
inline constexpr int32_t kNodeDataChunk = 110064;
inline constexpr int32_t kNodeBitsChunk = 110069;
inline constexpr int32_t kListChunk = 110100;

}  // namespace c4d
