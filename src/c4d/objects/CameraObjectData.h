#pragma once

#include "c4d/scene/NodeData.h"

namespace c4d {

/// The data of a camera. Its parameters live in the owner's container; this supplies their
/// defaults, and the fields of view and presets that are derived from them.
class CameraObjectData final : public NodeData {
public:
    enum Id : int32_t {
        kFocalLength = 500,
        kProjection = 1001,
        kSensorWidth = 1006,
        kHorizontalFieldOfView = 1008,
        kUseTarget = 1009,
        kSensorPreset = 1131,
        kFocalLengthPreset = 1132,
        kEquivalentFocalLength = 1133,  ///< a text: what it would be on 35 mm film
        kFNumberPreset = 1200,
        kFNumber = 1201,
        kShutterTime = 1211,
        kShutterPreset = 1215,
        kSensitivity = 1231,
        kSensitivityPreset = 1232,
        kWhiteBalancePreset = 1310,
        kWhiteBalance = 1311,
        kEyeSeparation = 4201,
        kStereoPlacement = 4202,
        kStereoNearPlane = 4204,
        kZeroParallax = 4205,
        kStereoFarPlane = 4206,
        kAutomaticPlanes = 4208,
        kVerticalFieldOfView = 4600,
    };

    bool Init() override;
    bool FetchParameter(const DescriptionId& path, TaggedValue& value) const override;
    bool StoreParameter(const DescriptionId& path, const TaggedValue& value) override;
};

}  // namespace c4d
