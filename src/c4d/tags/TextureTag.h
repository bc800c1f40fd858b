#pragma once

#include "c4d/tags/BaseTag.h"

namespace c4d {

class BaseMaterial;

/// Puts a material on an object, or on a named selection of its polygons, and says how the
/// texture is projected.
class TextureTag final : public BaseTag {
public:
    enum Id : int32_t {
        kOffsetU = 1000,
        kOffsetV = 1001,
        kLengthU = 1002,
        kLengthV = 1003,
        kProjection = 1004,
        kSide = 1005,
        kRestriction = 1006,  ///< the name of a polygon selection tag; absent without one
        kTile = 1007,
        kSeamless = 1008,
        kMix = 1009,
        kMaterial = 1010,
        kPosition = 1011,
        kSize = 1012,
        kRotation = 1013,
        kTilesU = 1014,  ///< computed: 1 / kLengthU
        kTilesV = 1015,
        kCamera = 1017,
        kFilmAspect = 1018,
        kPixelAspect = 1020,
        kUseUVWForBump = 1200,
        kRepetitionsU = 1201,
        kRepetitionsV = 1202,
        kFilmAspectPreset = 10000,  ///< computed
        kPixelAspectPreset = 10001,
    };

    TextureTag();
    int32_t Info() const override { return kVisible | kMultiple | kHierarchical; }

    bool ReadChunk(HyperFile& file, int32_t id, int32_t level) override;
    bool FetchParameter(const DescriptionId& path, TaggedValue& value) const override;
    bool StoreParameter(const DescriptionId& path, const TaggedValue& value) override;

    /// From the texture's space to the object's, by kPosition, kSize and kRotation.
    C4DMatrix ProjectionMatrix() const;
    void SetProjectionMatrix(const C4DMatrix& m);

    /// Null when the link leads nowhere, or to anything but a material.
    BaseMaterial* MaterialLink() const;
    void SetMaterialLink(BaseMaterial* material);

private:
    void ReadSettings(HyperFile& file, int32_t level);
    void ReadLink(HyperFile& file, int32_t id);
    void StoreReciprocal(int32_t id, double value);
    void StorePreset(int32_t id, double ratio);
};

}  // namespace c4d
