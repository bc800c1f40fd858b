/*
 * Supplies the defaults of a set of render settings and reads, converts and copies such sets.
 * Nearly all settings sit in the node's data container under numeric ids: the constructor fills in
 * defaults, and the typed getters and setters only translate between that container and small
 * structs. The two member lists and one further container have chunks of their own, which
 * ReadChunk handles before it leaves the rest to BaseList4D. Files of versions 8000 to 8101 also
 * have their sampling settings converted, once the base class has read the node header chunk.
 */
#include "c4d/settings/RenderData.h"

#include <numbers>

#include "c4d/file/HyperFile.h"
#include "c4d/math/Scalars.h"
#include "c4d/scene/NodeFactory.h"

namespace c4d {

namespace {

using std::numbers::pi;

constexpr int32_t kVideoPostsChunk = 110130;
constexpr int32_t kExtraChunk = 300001047;
constexpr int32_t kMultipassesChunk = 300001049;

enum RenderParameter : int32_t {
    kWidth = 5008,
    kHeight = 5009,
    kFrameSequence = 5016,
    kFromTime = 5017,
    kToTime = 5018,
    kFields = 5019,
    kFrameRate = 5020,
    kPixelAspect = 6008,
};

// SetDefaults and SetColorProfile both build their value here, so the default profile and one set
// later are stored in the same form.
TaggedValue ProfileValue(BuiltinProfile profile) {
    ColorProfileData data;
    data.SetBuiltin(profile);
    return TaggedValue::FromCustomData(data);
}

void SetDefaults(IdValueContainer& c) {
    // The type of each literal counts: 800.0 is a double, to match the GetFloat in GetResolution,
    // while the next SetAll holds integers. In the same way 4.0 / 3 gives 1.333, the ratio of 800
    // to 600, where 4 / 3 would be the integer 1.
    c.SetAll({{kWidth, 800.0},
              {kHeight, 600.0},
              {6004, 72.0},
              {RenderData::kFilmAspect, 4.0 / 3},
              {5011, 320.0},
              {5012, 240.0},
              {kFrameRate, 30.0},
              {5027, 0.001},
              {5028, 0.5},
              {28508, 2.0},
              {28509, 2.0},
              {5062, 0.0},
              {5044, 0.0},
              {5045, 2 * pi},
              {5047, pi / 2},
              {5048, -pi / 2},
              {5071, 0.1},
              {5078, 0.5},
              {5502, 128.0}});
    c.SetEach({kPixelAspect, 5013, 5014, 5061, 5056, 5603}, 1.0);

    c.SetAll({{5001, 3},
              {5007, 2},
              {5025, 15},
              {5026, 15},
              {5063, 5},
              {RenderData::kFormat, 1100},
              {5065, 320},
              {5066, 240},
              {5043, 36},
              {5046, 19},
              {10022, 72},
              {5073, 2},
              {5203, 1106},
              {5208, 2},
              {7000, 64},
              {7001, 64},
              {8001, 2},
              {8004, 2},
              {8005, 4}});
    c.SetEach({5002, kFrameSequence, 5081, 5207, 5210, 6005, 8023, 8021}, 1);
    c.SetEach({5300, 5010, kFields, 5035, 5077, 5040, 5053, 5070, 5072, 5205, 7003,
               7005, 7006, 7007,    7008, 6003, 8002, 8003, 8007, 8006, 8017, 8022},
              0);

    c.SetEach({6014, 6016, 6017, 6018, 6019, 5022, 5024, 5030, 5064, 5032, 5076, 5050, 5051,
               5052, 5069, 5074, 5075, 5200, 5201, 5401, 5604, 6024, 6013, 6012, 7002},
              true);
    c.SetEach({6002, 6020, 6021, 5021, 28510, 5060, 5036, 5038, 5039, 5079, 5080, 5082, 5606,
               5211, 5212, 5202, 5301, 6023,  7004, 8000, 8018, 8013, 8009, 8011, 8010, 8012},
              false);

    c.SetAll({{5029, kZeroVector},
              {5059, kOneVector},
              {8014, C4DVector{1, 0, 0}},
              {8015, C4DVector{0, 1, 0}}});
    for (int32_t id : {kFromTime, kToTime}) c.SetTime(id, {});
    for (int32_t id : {5041, 5042, 5206}) c.SetFileLocation(id, {});
    c.AppendContainer(5204, {});
    c.AppendContainer(5702, {}).SetInt32(10024, 353);
    c.SetValue(RenderData::kColorProfile, ProfileValue(BuiltinProfile::Srgb));
}

/// Old files count the samples of a disc; later ones count those of a hemisphere over it.
int32_t UpgradedSampleCount(int32_t samples) {
    constexpr int64_t kMaxSamples = 10000;
    // The radius of a disc with this area, rounded to the nearest integer: 100 samples give
    // sqrt(31.83) + 0.5 = 6.14, hence 6. A count of 0 or less gives radius 0 and ends at the lower
    // limit of 1.
    const int64_t radius = TruncateToInt(std::sqrt(std::max(samples, 0) / pi) + 0.5);
    // Radius 6 gives 6 * 19 = 114 for the disc, and half as much again makes 171. The sum is kept
    // in 64 bits because the largest int32 count would grow to about 3.2 billion before the clamp.
    const int64_t disc = radius * TruncateToInt(radius * pi + 0.5);
    return static_cast<int32_t>(std::clamp<int64_t>(disc + disc / 2, 1, kMaxSamples));
}

}  // namespace

// The object comes from the file's factory instead of being built here, unlike the members of the
// post effect and pass lists. An id of another type yields null.
std::unique_ptr<BaseList2D> RootRenderData::AllocateMember(HyperFile& file, int32_t id) {
    return id == kRenderDataType ? Member(file.Factory().NewRenderData()) : nullptr;
}

RenderData::RenderData() : BaseList4D(kRenderDataType) {
    SetDefaults(GetDataContainer());
}

bool RenderData::ReadChunk(HyperFile& file, int32_t id, int32_t level) {
    switch (id) {
        case kVideoPostsChunk: return videoPosts_.ReadWrapped(file);
        case kMultipassesChunk: return multipasses_.ReadWrapped(file);
        case kExtraChunk: return file.ReadValue(extra_) && file.SkipToChunkEnd();
    }
    if (!BaseList4D::ReadChunk(file, id, level)) return false;
    const int32_t version = file.GetFileVersion();
    // This has to follow the base class call, since the conversion works on settings that must
    // already be in the container. Both version limits are inclusive; 8079 still takes the extra
    // sample conversion, 8080 does not.
    if (id == kNodeHeaderChunk && version >= 8000 && version <= 8101) {
        UpgradeSamplingSettings(GetDataContainer(), version < 8080);
    }
    return true;
}

void RenderData::SetColorProfile(BuiltinProfile profile) {
    GetDataContainer().SetValue(kColorProfile, ProfileValue(profile));
}

void RenderData::UpgradeSamplingSettings(IdValueContainer& parameters, bool before8080) {
    enum : int32_t {
        kEnabled = 5100,
        kAnimated = 5124,
        kStochastic = 5126,
        kSamples = 5128,
        kAccuracy = 5129,
        kMode = 5131
    };
    const bool stochastic = parameters.GetBool(kStochastic);
    // The sample count is rewritten in place, so a second run would enlarge it again: 100 becomes
    // 171, then more. It must run once for each set that is read.
    if (before8080 && stochastic && parameters.GetBool(kEnabled)) {
        parameters.SetFloat(kAccuracy, 0);
        parameters.SetInt32(kSamples, UpgradedSampleCount(parameters.GetInt32(kSamples)));
    }
    // Stochastic wins when both switches are on and gives mode 1; animated alone gives mode 2.
    // With neither on, the stored mode is left as it is.
    if (stochastic || parameters.GetBool(kAnimated)) parameters.SetInt32(kMode, stochastic ? 1 : 2);
}

bool RenderData::CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const {
    auto* copy = dynamic_cast<RenderData*>(&destination);
    // The lists are copied first, and a failure in either returns at once. The destination may
    // then hold some of the copied data, so a caller should not go on using it after false.
    if (!copy || !videoPosts_.CopyAndRelink(copy->videoPosts_, flags, links) ||
        !multipasses_.CopyAndRelink(copy->multipasses_, flags, links)) {
        return false;
    }
    copy->extra_ = extra_.Clone(links);
    return BaseList2D::CopyInto(destination, flags, links);
}

std::unique_ptr<BaseList2D> RenderData::Clone(CopyFlags flags, TransArray* links) const {
    return TreeCopiedInto(std::make_unique<RenderData>(), flags, links);
}

RenderData::Resolution RenderData::GetResolution() const {
    const IdValueContainer& c = GetDataContainer();
    // These values are matched to the struct by position. All four are doubles, so a changed field
    // order in Resolution would still compile and silently swap them.
    return {c.GetFloat(kWidth), c.GetFloat(kHeight), c.GetFloat(kPixelAspect),
            c.GetFloat(kFilmAspect)};
}

void RenderData::SetResolution(const Resolution& resolution) {
    // The test is written as "greater than 0", so a NaN also becomes 1. The two aspects are stored
    // as given and are not worked out from width and height.
    GetDataContainer().SetAll({{kWidth, resolution.width > 0 ? resolution.width : 1.0},
                               {kHeight, resolution.height > 0 ? resolution.height : 1.0},
                               {kPixelAspect, resolution.pixelAspect},
                               {kFilmAspect, resolution.filmAspect}});
}

RenderData::FrameSettings RenderData::GetFrameSettings() const {
    const IdValueContainer& c = GetDataContainer();
    return {c.GetInt32(kFrameSequence), c.GetFloat(kFrameRate), c.GetTime(kFromTime),
            c.GetTime(kToTime), c.GetInt32(kFields)};
}

void RenderData::SetFrameSettings(const FrameSettings& frames) {
    IdValueContainer& c = GetDataContainer();
    // No value is checked or limited here, and the end time may lie before the start time.
    c.SetAll({{kFrameSequence, frames.sequence},
              {kFrameRate, frames.framesPerSecond},
              {kFields, frames.fields}});
    c.SetTime(kFromTime, frames.from);
    c.SetTime(kToTime, frames.to);
}

}  // namespace c4d
