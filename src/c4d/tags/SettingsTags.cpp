/*
 * Sets the defaults of display and compositing tags and reads their chunks. A display tag keeps
 * part of its parameters as fields, which FetchParameter and StoreParameter look for in a table of
 * ids before they turn to the base class; a compositing tag reads its values into the container.
 * The level tells how many groups of values a chunk holds, and each group must be read or
 * discarded in its stored order.
 */
#include "c4d/tags/SettingsTags.h"

#include "c4d/file/HyperFile.h"
#include "c4d/math/Scalars.h"
#include "c4d/values/ParameterAccess.h"
#include "platform/system/Clock.h"

namespace c4d {

namespace {

using enum ValueTag;

constexpr int32_t kOldDisplayChunk = 110009;

constexpr ParameterField<DisplaySettings> kDisplayFields[] = {
    {1001, &DisplaySettings::backfaceCulling},   {1002, &DisplaySettings::textures},
    {1004, &DisplaySettings::levelOfDetail},     {1006, &DisplaySettings::visibility},
    {1007, &DisplaySettings::affectDisplayMode}, {1008, &DisplaySettings::affectBackfaceCulling},
    {1009, &DisplaySettings::affectTextures},    {1010, &DisplaySettings::affectLevelOfDetail},
    {1012, &DisplaySettings::affectVisibility},  {1014, &DisplaySettings::affectEnhancedDisplay},
    {1015, &DisplaySettings::enhancedDisplay},
};

constexpr C4DVector ByteColor(double red, double green, double blue) {
    return C4DVector{red, green, blue} / 255;
}

/// Six object buffers, each a switch and a number.
void ReadObjectBuffers(HyperFile& file, IdValueContainer& c, int32_t firstSwitch,
                       int32_t firstNumber) {
    // Switches and numbers alternate in the file, so they cannot be read in two separate loops.
    // With 1010 and 1110 the order is 1010, 1110, 1011, 1111 and so on.
    for (int32_t i = 0; i < 6; ++i) {
        c.ReadEach(file, Bool, {firstSwitch + i});
        c.ReadEach(file, Int32, {firstNumber + i});
    }
}

}  // namespace

DisplayTag::DisplayTag() : BaseTag(kDisplayTagType) {
    IdValueContainer& c = GetDataContainer();
    // The literal decides the stored type: 10003 is an integer, 10010 a float.
    c.SetAll({{1015, true},
              {10003, 12},
              {10004, 12},
              {10005, 3},
              {10006, 40},
              {10007, 40},
              {30000, 1},
              {10010, 1.0},
              {10011, 5},
              {30009, 2}});
    c.SetEach({10000, 30002, 30006, 30007, 30008, 30010}, false);
    c.SetTime(10001, {});
    c.SetTime(10002, RationalTime::FromFraction(3, 1));
    c.SetString(10009, {});
    c.SetAll({{20000, ByteColor(142, 173, 203)},
              {20001, ByteColor(255, 170, 24)},
              {20002, ByteColor(85, 223, 143)},
              {20003, ByteColor(229, 91, 91)},
              {20004, ByteColor(169, 153, 255)}});
}

bool DisplayTag::ReadChunk(HyperFile& file, int32_t id, int32_t level) {
    if (id == kDisplayTagType) {
        return level >= 0 &&
               file.ReadOptionalChunk([&](int32_t, int32_t) { return file.SkipToChunkEnd(); });
    }
    if (id != kOldDisplayChunk) return BaseTag::ReadChunk(file, id, level);
    // The values are passed over for files from 11611 on and for a negative level; neither is an
    // error.
    if (level >= 0 && file.GetFileVersion() < 11611) ReadOldSettings(file, level);
    return file.SkipToChunkEnd();
}

void DisplayTag::ReadOldSettings(HyperFile& file, int32_t level) {
    IdValueContainer& c = GetDataContainer();
    file.Discard<int32_t, bool, bool>();
    c.ReadEach(file, Bool, {1001, 1002});
    if (level >= 1) {
        c.ReadEach(file, Bool, {1010});
        c.ReadEach(file, Float, {1004});
    }
    // Below level 2 these three are not stored and count as switched on, so nothing after 1004 is
    // read at level 1.
    if (level < 2) return c.SetEach({1007, 1008, 1009}, true);

    c.ReadEach(file, Bool, {1007, 1008, 1009});
    file.Discard<bool>();
    c.ReadEach(file, Bool, {1012});
    c.ReadEach(file, Float, {1006});
    file.Discard<C4DVector>();
    if (level >= 3) c.ReadEach(file, Bool, {1014, 1015});
}

bool DisplayTag::CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const {
    auto* tag = dynamic_cast<DisplayTag*>(&destination);
    if (!tag) return false;
    // The fields are outside the container, so they are copied here and the base class does the
    // rest.
    tag->settings_ = settings_;
    return BaseTag::CopyInto(destination, flags, links);
}

bool DisplayTag::FetchParameter(const DescriptionId& path, TaggedValue& value) const {
    return FetchField(kDisplayFields, settings_, path, value) ||
           BaseTag::FetchParameter(path, value);
}

bool DisplayTag::StoreParameter(const DescriptionId& path, const TaggedValue& value) {
    return StoreField(kDisplayFields, settings_, path, value) ||
           BaseTag::StoreParameter(path, value);
}

CompositingTag::CompositingTag() : BaseTag(kCompositingTagType) {
    constexpr int32_t kSeed = 1157;
    IdValueContainer& c = GetDataContainer();
    c.SetEach({1158, 1153, 1154, 1155, 1156, 1004, 1005, 1143}, false);
    c.SetEach({1000, 1001, 1002, 1003, 1017, 1126, 1127, 1128, 1129, 1142}, true);
    c.SetEach({1150, 1151, 1152, 1159}, 1.0);
    // 1110 to 1115 get 1 to 6, and 1120 to 1125 get 7 to 12.
    for (int32_t i = 0; i < 6; ++i) c.SetAll({{1110 + i, 1 + i}, {1120 + i, 7 + i}});
    c.SetAll({{1016, 0.1}, {1006, 0}, {1007, 2}, {1131, 1}, {1144, kZeroVector}});
    // The cast keeps the low 32 bits of the milliseconds, so the seed may be negative, and tags
    // made within the same millisecond share it.
    c.SetInt32(kSeed, static_cast<int32_t>(TruncateToInt<int64_t>(voxtrel::platform::GetTimeMs())));
}

bool CompositingTag::ReadChunk(HyperFile& file, int32_t id, int32_t level) {
    if (id != kCompositingTagType) return BaseTag::ReadChunk(file, id, level);
    IdValueContainer& c = GetDataContainer();
    // Each level adds to the ones below it, and parameters beyond the chunk's level keep what they
    // had: at level 3 a new tag's 1120 to 1125 stay 7 to 12. A negative level reads no values and
    // is not an error.
    if (level >= 0) c.ReadEach(file, Bool, {1000, 1001, 1002, 1003, 1004});
    if (level >= 1) {
        c.ReadEach(file, Bool, {1005});
        c.ReadEach(file, Int32, {1006, 1007});
    }
    if (level >= 2) file.Discard<bool, double>();
    if (level >= 3) {
        c.ReadEach(file, Float, {1016});
        ReadObjectBuffers(file, c, 1010, 1110);
    }
    if (level >= 4) c.ReadEach(file, Bool, {1017});
    if (level >= 5) ReadObjectBuffers(file, c, 1136, 1120);
    // This also passes over whatever a higher level has appended.
    return file.SkipToChunkEnd();
}

}  // namespace c4d
