#pragma once

#include <array>
#include <optional>

#include "c4d/animation/CCurve.h"

namespace c4d {

/// The animation of one parameter of a node. Its first curve holds the keys that count.
class CTrack final : public BaseList2D {
public:
    /// What the keys carry: their Value, their Data, or something only a plugin understands.
    enum CategoryCode : int32_t { kNoCategory, kFloatValues, kDataValues, kPluginValues };

    /// What time does before the first key and after the last. Any other code lets it run on.
    enum Behaviour : int32_t { kOff, kConstant, kContinue, kRepeat, kOffsetRepeat, kOscillate };

    enum Id : int32_t {
        kEnabled = 904,
        kSolo = 905,
        kTimeTrackLink = 909,
        kPreBehaviour = 910,
        kPostBehaviour = 911,
        kLocked = 918,  ///< can only be stored
        kRelativeTime = 920,
        kRepetitionsBefore = 922,
        kRepetitionsAfter = 923,
    };

    /// The parameter of a track that remaps the time of others.
    static constexpr int32_t kTimeParameter = -1;

    struct MappedTime {
        double seconds = 0;
        int32_t cycle = 0;  ///< 0 among the keys, counting outwards from there
    };

    explicit CTrack(int32_t storedType = kTrackType) : BaseList2D(storedType) {}
    /// A track for a parameter of `node`, not yet in its list. Null without a node.
    static std::unique_ptr<CTrack> Alloc(const BaseList2D* node, const DescriptionId& parameter,
                                         Utf16String name);

    int32_t TypeId() const override { return IsPlugin() ? pluginType_ : kTrackType; }
    int32_t StoredType() const { return StoredTypeId(); }
    bool ReadChunk(HyperFile& file, int32_t id, int32_t level) override;
    bool CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const override;
    std::unique_ptr<BaseList2D> Clone(CopyFlags flags, TransArray* links) const override;
    bool FetchParameter(const DescriptionId& path, TaggedValue& value) const override;
    bool StoreParameter(const DescriptionId& path, const TaggedValue& value) override;

    CTrack* NextTrack() const { return static_cast<CTrack*>(NextNode()); }
    const DescriptionId& DescriptionIdRef() const { return parameter_; }
    int32_t Category() const { return category_; }
    void InitForParameter(const DescriptionId& parameter);

    const CCurve& FirstCurve() const { return curve_; }
    /// 2 to 10 name the further curves, which are null until read or created; any other the first.
    CCurve* CurveAt(int32_t index, bool create);

    int32_t PreBehaviour() const { return preBehaviour_; }
    void SetPreBehaviour(int32_t behaviour) { preBehaviour_ = behaviour; }
    int32_t PostBehaviour() const { return postBehaviour_; }
    void SetPostBehaviour(int32_t behaviour) { postBehaviour_ = behaviour; }
    /// Null unless the link leads to a time track.
    CTrack* TimeTrack() const;
    /// Does nothing to a time track.
    void SetTimeTrack(CTrack* track);
    void ResetBehaviours();

    // Time, in seconds. No result means that the track has no value then.

    /// Folds a time into [start, end] as the behaviours say.
    std::optional<MappedTime> MapOutsideTime(double seconds, double start, double end) const;
    /// The same over the span of the keys.
    std::optional<MappedTime> MapTime(double seconds) const;
    double MapThroughTimeTrack(double start, double end, double seconds,
                               const BaseDocument* document) const;
    std::optional<double> GetValue(const BaseDocument* document, const RationalTime& time) const;

private:
    static constexpr int32_t kFurtherCurves = 9;

    bool IsPlugin() const { return StoredTypeId() == kPluginTrackType; }
    bool IsTimeTrack() const { return parameter_.LevelAt(0).id == kTimeParameter; }
    /// That of the node that is animated.
    BaseDocument* OwnerDocument() const;
    CCurve& FurtherCurve(size_t slot);
    void ReadTrackHeader(HyperFile& file, int32_t level);
    bool ReadCurves(HyperFile& file, int32_t level);
    bool ReadFurtherCurve(HyperFile& file, size_t slot);

    CCurve curve_{this};
    std::array<std::unique_ptr<CCurve>, kFurtherCurves> further_;
    DescriptionId parameter_;
    int32_t preBehaviour_ = kConstant;
    int32_t postBehaviour_ = kConstant;
    GeAliasLink timeTrack_;
    std::array<int32_t, 4> headerValues_{-1, -1, -1, -1};  ///< kept, and not used
    int32_t category_ = kNoCategory;
    int32_t pluginType_ = 0;
};

}  // namespace c4d
