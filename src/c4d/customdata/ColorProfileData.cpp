/*
 * Builds small ICC profiles in memory and keeps profiles read from files as plain bytes.
 * SetBuiltin picks a recipe, and BuildProfile turns it into tag bodies, a table of their offsets
 * and a header. The sizes of the bodies settle the offsets and the total length, so the header is
 * made last although its bytes come first. Reading, copying and comparing treat the result as one
 * block and do not look inside.
 */
#include "c4d/customdata/ColorProfileData.h"

#include "c4d/base/CompareBlocks.h"
#include "c4d/file/HyperFile.h"

namespace c4d {

namespace {

struct ProfileRecipe {
    BuiltinProfile profile;
    std::u16string_view name;
    bool grey;
    bool linear;
};

// SetBuiltin falls back on the first row, so Srgb must stay there.
constexpr ProfileRecipe kRecipes[] = {
    {BuiltinProfile::Srgb, u"sRGB IEC61966-2.1", false, false},
    {BuiltinProfile::LinearRgb, u"Linear Color Space", false, true},
    {BuiltinProfile::Grey, u"Grey Gamma 2.2", true, false},
    {BuiltinProfile::LinearGrey, u"Linear Color Space (Gray)", true, true},
};

/// Big-endian bytes, as every part of a profile is written.
struct IccBlock {
    std::vector<uint8_t> bytes;

    uint32_t Size() const { return static_cast<uint32_t>(bytes.size()); }

    IccBlock& Signature(std::string_view text) {
        for (char c : text) bytes.push_back(c);
        return *this;
    }
    // Only the low 16 bits of a number are kept. Words relies on this when it passes a whole word
    // as the second half: 0x10000 becomes 0x0001 and 0x0000.
    IccBlock& Halves(std::initializer_list<uint32_t> halves) {
        for (uint32_t half : halves) {
            bytes.push_back(static_cast<uint8_t>(half >> 8));
            bytes.push_back(static_cast<uint8_t>(half));
        }
        return *this;
    }
    IccBlock& Words(std::initializer_list<uint32_t> words) {
        for (uint32_t word : words) Halves({word >> 16, word});
        return *this;
    }
    IccBlock& Zeros(size_t count) {
        bytes.resize(bytes.size() + count);
        return *this;
    }
    IccBlock& Append(const IccBlock& other) {
        for (uint8_t byte : other.bytes) bytes.push_back(byte);
        return *this;
    }
};

struct IccTag {
    // Exactly four characters, filled up with spaces as in "XYZ ". Another length would shift
    // everything after it in the table.
    std::string_view signature;
    IccBlock body;
};

constexpr uint32_t kHeaderBytes = 128;
constexpr uint32_t kTagEntryBytes = 12;
// XYZ white points in 16.16 fixed point, where 0x10000 is 1.0 and 0xF6D6 is about 0.9642.
constexpr std::initializer_list<uint32_t> kD50 = {0xF6D6, 0x10000, 0xD32D};
constexpr std::initializer_list<uint32_t> kD65 = {0xF33D, 0x10000, 0x11698};

// A tag body opens with its type and four reserved zero bytes. The return by value copies the
// block before the temporary that it was built in goes away.
IccBlock Typed(std::string_view type) {
    return IccBlock().Signature(type).Zeros(4);
}

IccBlock Xyz(std::initializer_list<uint32_t> color) {
    return Typed("XYZ ").Words(color);
}

/// One English record, with its terminator.
IccBlock Text(std::u16string_view text) {
    constexpr uint32_t kRecordBytes = 12;
    // The text follows 8 bytes of type, 8 of record count and record size, and the 12 bytes of the
    // single record.
    constexpr uint32_t kTextOffset = 28;
    const auto textBytes = static_cast<uint32_t>(2 * (text.size() + 1));
    IccBlock block =
        Typed("mluc").Words({1, kRecordBytes}).Signature("enUS").Words({textBytes, kTextOffset});
    for (char16_t unit : text) block.Halves({unit});
    return block.Halves({0});
}

// Function type 0 takes a lone exponent, here 1.0. Type 3 takes five numbers: a power curve with a
// straight piece near black.
IccBlock ToneCurve(bool linear) {
    if (linear) return Typed("para").Halves({0, 0}).Words({0x10000});
    return Typed("para").Halves({3, 0}).Words({0x26666, 0xF2A7, 0x0D59, 0x13D0, 0x0A5B});
}

// Grey gets four tags and colour eleven, with the same curve written once per channel. The values
// of BuiltinProfile equal the sizes of the finished profiles, so another tag or a longer text
// would break that match.
std::vector<IccTag> TagsOf(const ProfileRecipe& recipe) {
    const IccTag description{"desc", Text(recipe.name)};
    const IccTag notice{"cprt", Text(u"This may be used freely.")};
    const IccBlock curve = ToneCurve(recipe.linear);
    if (recipe.grey) return {description, notice, {"wtpt", Xyz(kD65)}, {"kTRC", curve}};

    const IccBlock adaptation = Typed("sf32")
                                    .Words({0x00010C4A, 0x000005E3, 0xFFFFF32A})
                                    .Words({0x0000079B, 0x0000FD87, 0xFFFFFBA2})
                                    .Words({0xFFFFFDA3, 0x000003D8, 0x0000C094});
    const IccBlock primaries =
        Typed("chrm").Halves({3, 0}).Words({0xA3D7, 0x547B, 0x4CCD, 0x999A, 0x2666, 0x0F5C});
    return {description,
            notice,
            {"wtpt", Xyz(kD50)},
            {"chad", adaptation},
            {"rXYZ", Xyz({0x6F94, 0x38EE, 0x0390})},
            {"bXYZ", Xyz({0x249D, 0x0F83, 0xB6BE})},
            {"gXYZ", Xyz({0x62A5, 0xB790, 0x18DE})},
            {"rTRC", curve},
            {"gTRC", curve},
            {"bTRC", curve},
            {"chrm", primaries}};
}

/// Of a version 4.2 display profile.
IccBlock Header(uint32_t profileBytes, bool grey) {
    IccBlock header;
    header.Words({profileBytes}).Signature("lcms").Words({0x04200000});
    header.Signature("mntr").Signature(grey ? "GRAY" : "RGB ").Signature("XYZ ");
    header.Halves({2010, 2, 24, 12, 0, 0}).Signature("acsp").Signature("MSFT");
    header.Zeros(24);  // flags, manufacturer, model, attributes and the perceptual intent
    header.Words(kD50).Signature("lcms");
    // The fields so far take 84 bytes, so 44 zeros follow. The subtraction is unsigned and would
    // wrap if the fields outgrew the header.
    return header.Zeros(kHeaderBytes - header.Size());
}

std::vector<uint8_t> BuildProfile(const ProfileRecipe& recipe) {
    const std::vector<IccTag> tags = TagsOf(recipe);
    const auto tagCount = static_cast<uint32_t>(tags.size());
    IccBlock table, bodies;
    table.Words({tagCount});
    // The table holds just its 4-byte count at this point. With four tags the first body starts at
    // 128 + 4 + 48 = 180.
    const uint32_t firstBody = kHeaderBytes + table.Size() + tagCount * kTagEntryBytes;
    for (const auto& [signature, body] : tags) {
        table.Signature(signature).Words({firstBody + bodies.Size(), body.Size()});
        // Unsigned negation gives the padding up to a multiple of four: a body of 58 bytes gets 2
        // zeros. The table entry keeps the unpadded 58.
        bodies.Append(body).Zeros(-body.Size() % 4);
    }
    return Header(firstBody + bodies.Size(), recipe.grey).Append(table).Append(bodies).bytes;
}

}  // namespace

void ColorProfileData::SetBuiltin(BuiltinProfile profile) {
    const auto* found = std::ranges::find(kRecipes, profile, &ProfileRecipe::profile);
    const ProfileRecipe& recipe = found != std::end(kRecipes) ? *found : kRecipes[0];
    bytes = BuildProfile(recipe);
    name = Utf16String(std::u16string(recipe.name));
}

// Level 1 stores the bytes alone, and level 2 puts a number ahead of them, so that number has to
// be read first. At level 0 nothing is read and the call still succeeds.
bool ColorProfileData::Read(HyperFile& file, int32_t level) {
    if (level >= 2) file.ReadValue(storedValue);
    return level <= 0 || file.ReadMemoryValue(bytes);
}

bool ColorProfileData::CopyTo(ColorProfileData& destination, TransArray* /*links*/) const {
    // Leaves the destination as it was.
    if (bytes.empty()) return false;
    destination = *this;
    return true;
}

int32_t ColorProfileData::Compare(const ColorProfileData& other) const {
    return CompareBlocks(std::as_bytes(std::span(bytes)), std::as_bytes(std::span(other.bytes)));
}

}  // namespace c4d
