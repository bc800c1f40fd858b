#pragma once

#include <optional>

#include "c4d/lights/IESLight.h"
#include "c4d/lights/LightLensSettings.h"
#include "c4d/scene/NodeData.h"
#include "c4d/values/IdValueContainer.h"

namespace c4d {

class BaseDocument;
class BaseObject;

/// The data of a light. It keeps most of the light's parameters itself, each with a fixed type,
/// because they are stored in its data chunk and not in the owner's container.
class LightObjectData final : public NodeData {
public:
    enum Id : int32_t {
        kShadowMapPreset = 1002,
        kShadowMapWidth = 50005,
        kShadowMapHeight = 50006,
        kUseEdgeGradient = 70000,
        kVisibleBrightness = 70019,
        kVisibleDistance = 70027,
        kVisibleScale = 70028,
        kFirstLensValue = 80000,
        kFirstLensSwitch = 80007,
        kGlowPreset = 80014,
        kReflexPreset = 80015,
        kGlow = 80016,
        kColor = 90000,
        kBrightness = 90001,
        kLightType = 90002,
        kShadowType = 90003,
        kOuterRadius = 90013,
        kFalloff = 90014,
        kUseGradient = 90019,
        kFalloffDistance = 90025,
        kProfileFile = 90036,
        kIntensityUnit = 90037,
        kUsePhotometricIntensity = 90042,
        kPhotometricIntensity = 90043,
        kUseProfileSize = 90044,
        kUseProfile = 90046,
        kFirstProfileText = 90050,
        kAreaSamples = 100006,
        kAreaWidth = 100010,
        kAreaLength = 100011,
        kAreaHeight = 100012,
        kAreaShape = 100015,
        kDiffuse = 100018,
        kSpecular = 100019,
        kColorGradient = 100025,
        kVisibleGradient = 100026,
        kShadowTypeAlias = 100027,
    };

    LightObjectData();

    bool Read(HyperFile& file, int32_t id, int32_t level) override;
    int64_t Footprint() const override { return sizeof *this + fields_.Footprint(); }
    bool CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const override;
    bool FetchParameter(const DescriptionId& path, TaggedValue& value) const override;
    /// Storing kProfileFile opens that file.
    bool StoreParameter(const DescriptionId& path, const TaggedValue& value) override;

    const LightLensSettings& Lens() const { return lens_; }
    const IESLight* Profile() const { return profile_ ? &*profile_ : nullptr; }
    IESLight& SetProfile(const IESLight& profile) { return profile_.emplace(profile); }

private:
    /// Stored values that only the conversion of old files needs.
    struct RetiredValues {
        C4DVector innerEdgeColor;
        C4DVector outerEdgeColor;
        C4DVector innerColor;
        double brightnessFactor = 1;
        double sampleFactor = 1;
    };

    bool ReadLens(HyperFile& file);
    void ReadShadowAndNoise(HyperFile& file);
    void ReadVisibleLight(HyperFile& file, RetiredValues& retired);
    void ReadGeneral(HyperFile& file, RetiredValues& retired);
    void ConvertBefore9420(const RetiredValues& retired);
    void ConvertBefore7500();

    bool FetchLensParameter(int32_t id, TaggedValue& value) const;
    bool StoreLensParameter(int32_t id, const TaggedValue& value);
    bool StoreField(int32_t id, int32_t component, const TaggedValue& value);
    void ScaleArea(double newRadius);

    IdValueContainer fields_;
    LightLensSettings lens_;
    std::optional<IESLight> profile_;
};

/// Turns a light into a photometric one with a copy of this profile. With a document, the size of
/// the opening is converted to its units. False for an object without light data.
bool ApplyLightParameterBlock(BaseObject& light, const IESLight& profile,
                              const BaseDocument* document);

}  // namespace c4d
