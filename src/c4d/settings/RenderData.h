/*
 * Declares a set of render settings and the list that holds such sets. Each RenderData owns its
 * post effects and passes as two member lists and keeps other settings in its data container,
 * which the Resolution and FrameSettings structs expose in typed groups.
 */
#pragma once

#include "c4d/customdata/ColorProfileData.h"
#include "c4d/settings/RenderEffects.h"

namespace c4d {

// The list and its member name each other in their base classes, so one of them has to be declared
// ahead.
class RenderData;

class RootRenderData final : public NodeList<RenderData> {
public:
    using NodeList::NodeList;

private:
    std::unique_ptr<BaseList2D> AllocateMember(HyperFile& file, int32_t id) override;
};

/// One set of render settings, with its post effects, passes and nested sets.
class RenderData : public BaseList4D<RootRenderData> {
public:
    static constexpr int32_t kFormat = 5033;
    static constexpr int32_t kFilmAspect = 6006;
    static constexpr int32_t kColorProfile = 28507;  ///< a ColorProfileData

    struct Resolution {
        double width, height, pixelAspect, filmAspect;
    };
    struct FrameSettings {
        int32_t sequence;
        double framesPerSecond;
        RationalTime from, to;
        int32_t fields;
    };

    RenderData();

    bool ReadChunk(HyperFile& file, int32_t id, int32_t level) override;
    bool CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const override;
    std::unique_ptr<BaseList2D> Clone(CopyFlags flags, TransArray* links) const override;

    // The reference is to a member of this object and must not outlive it; the same holds for
    // Multipasses().
    RootVideoPost& VideoPosts() { return videoPosts_; }
    RootMultipass& Multipasses() { return multipasses_; }

    Resolution GetResolution() const;
    /// A width or height of 0 or less becomes 1.
    void SetResolution(const Resolution& resolution);
    FrameSettings GetFrameSettings() const;
    void SetFrameSettings(const FrameSettings& frames);
    void SetColorProfile(BuiltinProfile profile);

    /// Converts the settings of versions 8000 to 8101.
    static void UpgradeSamplingSettings(IdValueContainer& parameters, bool before8080);

private:
    RootVideoPost videoPosts_;
    RootMultipass multipasses_;
    // Read from its own chunk and copied along, but not interpreted by this class.
    IdValueContainer extra_;
};

}  // namespace c4d
