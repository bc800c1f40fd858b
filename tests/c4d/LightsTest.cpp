// Lights with their photometric profiles, cameras and skies.

#include "RoundTrip.h"
#include "c4d/customdata/DateTimeData.h"
#include "c4d/customdata/curves/GradientData.h"
#include "c4d/lights/LightObjectData.h"
#include "c4d/objects/ObjectTypes.h"
#include "c4d/scene/BaseDocument.h"
#include "c4d/sky/CloudData.h"
#include "c4d/sky/SkyShaderObjectData.h"
#include "c4d/values/ParameterAccess.h"

namespace c4d::test {
namespace {

using std::numbers::pi;
using enum IESLight::LoadResult;

// Mixes commas, line breaks, signs and exponents. The multiplier is 2, the ballast factor 1.5, the
// width and length 1 and 2 feet, and the three candela values are all 5.
constexpr std::string_view kUniformProfile =
    "IESNA:LM-63-2002\r\n[LAMP]  Bulb, warm\r\n\r\nTILT=NONE\r\n"
    "1 1000 2 3 1 1 1 1 2 0\n1.5E0 0 60\n0,90,\n180\n0\n+5 5.0 50e-1";

FileLocation InMemory(std::string_view text) {
    FileLocation location;
    location.SetMemoryReadBlock({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    return location;
}

template <class Data>
Data& DataOf(const BaseObject& object) {
    // A cast to a reference throws on a wrong type, so a mismatch fails the test instead of giving
    // a null pointer.
    return dynamic_cast<Data&>(*object.GetNodeData());
}

TEST(IESLight, AUniformProfileShinesAllRound) {
    IESLight light;
    ASSERT_EQ(light.LoadProfile(InMemory(kUniformProfile)), Loaded);
    EXPECT_EQ(light.format, IESLight::kEdition2002);
    EXPECT_EQ(light.texts[IESLight::kLamp], u"Bulb, warm");
    EXPECT_EQ(light.shape, IESLight::kRectangle);
    // One and two feet, converted to metres.
    EXPECT_EQ(light.dimensions, (C4DVector{0.3048, 0.6096, 0}));
    // The peak is 5 * 2 * 1.5, the candela value times both factors.
    EXPECT_DOUBLE_EQ(light.maximumCandela, 15);
    // Flux is relative to the peak, so an even light has intensity 1 over the whole sphere, 4 pi.
    EXPECT_NEAR(light.flux, 4 * pi, 1e-6);

    // The same three candela values now span only a hemisphere, which halves the flux. It is a
    // stored field, so ComputeFlux has to run after the angles change.
    light.verticalAngles = {0, 45, 90};
    light.ComputeFlux();
    EXPECT_NEAR(light.flux, 2 * pi, 0.1);
}

TEST(IESLight, FoldsSymmetricProfiles) {
    const struct {
        double lastAngle, azimuth, expected;
    } cases[] = {{90, 200, 20 / 90.0}, {90, 100, 80 / 90.0}, {180, 270, 0.5}, {360, 270, 0.75}};
    // Azimuths beyond the last angle are mirrored back. With 90, 200 becomes 160 and then 20; with
    // 180, 270 becomes 90; with 360 nothing is folded.
    for (const auto& [lastAngle, azimuth, expected] : cases) {
        IESLight light;
        light.verticalAngles = {0, 180};
        light.horizontalAngles = {0, lastAngle};
        // The first horizontal angle has candela 0 and the last has 1, so the result is the folded
        // azimuth as a fraction of the last angle.
        light.candela = {0, 0, 1, 1};
        const double radians = azimuth * pi / 180;
        EXPECT_NEAR(light.Evaluate({std::sin(radians), std::cos(radians), 0}), expected, 1e-9);
    }
}

TEST(IESLight, RefusesBadFiles) {
    // NotAProfile means that no known opening was recognised; Unreadable means that one was, but
    // the rest failed. The failures include a separate tilt file, 1025 vertical angles, numbers
    // out of range and a stray sign after a digit.
    const std::pair<std::string, IESLight::LoadResult> cases[] = {
        {"TILT=INCLUDE\n1 1 0 1\n1 1 1 1 1 1 2 0 0 0 1 1 1 0 0 7", Loaded},
        {"just some text, and nothing else", NotAProfile},
        {std::string(1016, ' ') + std::string(kUniformProfile), NotAProfile},
        {"iesna91\nand no more", Unreadable},
        {"TILT=other.tlt\n1 1 1 1 1 1 2 0 0 0 1 1 1 0 0 7", Unreadable},
        {"TILT=NONE\n1 1 1 1025 1 1 2 0 0 0 1 1 1 0 0 7", Unreadable},
        {"TILT=NONE\n1 1 1 1e10 1 1 2 0 0 0 1 1 1 0 0 7", Unreadable},
        {"TILT=NONE\n1 1 1 1 1 1 2 0 0 0 1 1 1 0 0 1e99999999999", Unreadable},
        {"TILT=NONE\n1 1 1 1 1 1 2 0 0 0 1 1 1 0 0 7-", Unreadable},
        {"TILT=INCLUDE\n1 2000000000 0", Unreadable},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(IESLight().LoadProfile(InMemory(text)), expected) << text;
    }
    // The binary form has its own counts. A negative one and the largest int32_t both have to be
    // refused, and the product of two of the latter does not fit in 32 bits.
    for (int32_t count : {-1, 0x7fffffff}) {
        RoundTrip f;
        f.Int(4).Int(1).Int(1).Float(1).Int(count).Int(count).Float(0);
        EXPECT_FALSE(IESLight().ReadStored(f.Open()));
    }
}

TEST(Light, KeepsDependentParametersInStep) {
    const auto light = AllocObjectByType(kLightObjectType);
    // Setting one parameter updates others: 1002 changes 50006, and further down 50005 changes
    // 1002 back.
    light->SetParameterById(1002, ToValue(2));
    EXPECT_EQ(light->Parameter(50006).GetInt32(), 750);
    light->SetParameterById(50005, ToValue(100));
    EXPECT_EQ(light->Parameter(1002).GetInt32(), 8);
    // Zero is raised to a small positive minimum, visible through the related parameter 90013.
    light->SetParameterById(100010, ToValue(0.0));
    EXPECT_EQ(light->Parameter(90013).GetFloat(), 0.00001);
    light->SetParameterById(90009, ToValue(5));
    EXPECT_EQ(light->Parameter(90009).GetInt32(), 1);
    // The two-step path writes only the y component, so x and z keep their values.
    light->StoreParameter({{60007}, {kComponentY}}, ToValue(3.0));
    EXPECT_EQ(light->Parameter(60007).GetVector(), (C4DVector{1, 3, 0}));

    // Storing the file location loads the profile and fills the parameters that come from it. The
    // clone has to carry them along.
    light->SetParameterById(90036, TaggedValue::FromFileLocation(InMemory(kUniformProfile)));
    const auto clone = light->Clone(0, nullptr);
    EXPECT_EQ(clone->Parameter(90002).GetInt32(), 9);
    EXPECT_EQ(clone->Parameter(90054).GetString(), u"Bulb, warm");
    EXPECT_EQ(clone->Parameter(100010).GetFloat(), 0.3048);

    const BaseDocument inCentimetres;
    // Without a document the width stayed 0.3048 metres; a document in centimetres scales it by
    // 100 to 30.48.
    ASSERT_TRUE(ApplyLightParameterBlock(*light, *DataOf<LightObjectData>(*light).Profile(),
                                         &inCentimetres));
    EXPECT_DOUBLE_EQ(light->Parameter(100010).GetFloat(), 30.48);
    // An object that is not a light is refused.
    EXPECT_FALSE(ApplyLightParameterBlock(*AllocObjectByType(kCameraObjectType), {}, nullptr));
}

TEST(Light, LensPresetsAreDistinct) {
    // Indexed by preset - 2. Presets from 17 on share the final entry, 0.
    const int32_t counts[] = {14, 12, 14, 16, 9, 9, 19, 6, 12, 13, 12, 5, 40, 40, 40, 0};
    std::vector<LightLensSettings> seen;
    for (int32_t preset = 2; preset <= 23; ++preset) {
        LightLensSettings lens;
        lens.ApplyReflexPreset(preset);
        lens.glow.ApplyPreset(preset);
        EXPECT_EQ(lens.reflexCount, counts[std::min(preset - 2, 15)]) << preset;
        for (const LightLensSettings& other : seen) {
            EXPECT_NE(lens.glow, other.glow) << preset;
            // Presets above 16 have no reflexes, so those lists are equal and only their glows can
            // differ.
            EXPECT_TRUE(preset > 16 || lens.reflexes != other.reflexes) << preset;
        }
        seen.push_back(lens);
    }
}

/// One value for each letter: f 2.0, i 1, b true, v (1, 2, 4).
void WriteValues(FileBuilder& f, std::string_view kinds) {
    // Other characters write nothing, so the spaces in the strings below only group the letters.
    for (char kind : kinds) {
        if (kind == 'f') f.Float(2);
        if (kind == 'i') f.Int(1);
        if (kind == 'b') f.Bool(true);
        if (kind == 'v') f.Vector({1, 2, 4});
    }
}

TEST(Light, ReadsItsDataChunkInEveryLayout) {
    // A negative count of lens reflexes has none.
    const std::pair<int32_t, int32_t> layouts[] = {{7000, 1}, {9000, 1}, {15000, 1}, {15000, -1}};
    for (const auto& [version, reflexes] : layouts) {
        SCOPED_TRACE(version);
        SCOPED_TRACE(reflexes);
        RoundTrip f("QC4D", version);
        // Held in a lambda because the place of these values depends on the version: early in the
        // chunk before 7500, near its end from then on.
        const auto glowElements = [&] {
            for (int i = 0; i < 5; ++i) WriteValues(f, "bbb ii fffff v i");
            for (int i = 0; i < 5; ++i) WriteValues(f, "ffvi");
        };
        WriteValues(f, "ffff");
        // Int runs first and returns the builder, so the count comes before the letters. For -1
        // the loop below writes no reflexes.
        WriteValues(f.Int(reflexes), "ii bbbb");
        if (version < 7500) WriteValues(f, "ffvi");  // the glow's ring
        for (int i = 0; i < reflexes; ++i) WriteValues(f, "ffvi");
        if (version < 7500) glowElements();
        WriteValues(f, "fff bb fff f f iii bbbbb v ii f f fff v bbbbb fff vv f v bb b b ffff fff");
        WriteValues(f, "v f iiii bbbb ffff i bbbbbb ff f ff v bb ffff b f v f b bb b ffff iii b");
        if (version >= 7500) {
            WriteValues(f, "ffvi");
            glowElements();
            WriteValues(f, "ffib");
            // The stored profile opens like the one in RefusesBadFiles, with 4, two numbers, a
            // float and two counts, here 1 and 1.
            WriteValues(f.Int(4), "ii f ii fff");
            for (int i = 0; i < 5; ++i) f.String(u"Text");
            WriteValues(f, "ivf");
        }

        const auto light = AllocObjectByType(kLightObjectType);
        auto& data = DataOf<LightObjectData>(*light);
        ASSERT_TRUE(data.Read(f.Open(), kNodeDataChunk, 6));
        // Nothing may be left over: a field missed in one layout would show up here even if the
        // read succeeded.
        EXPECT_EQ(f.file.BytesLeft(), 0);
        EXPECT_EQ(data.Profile() != nullptr, version >= 7500);
        EXPECT_FALSE(light->Parameter(100018).GetBool());
        // Every plain float written is 2, so a 4 here or in 70027 shows that the older layout is
        // converted and not just copied.
        EXPECT_EQ(light->Parameter(90001).GetFloat(), version < 9420 ? 4 : 2);
        EXPECT_EQ(light->Parameter(100026).IsCustomData(GradientData::kTypeId), version < 9420);
        EXPECT_EQ(light->Parameter(70027).GetFloat(), version < 7500 ? 4 : 2);
    }

    RoundTrip tooManyReflexes;
    // 41 is one more than the 40 reflexes of the fullest presets.
    WriteValues(tooManyReflexes.Float(0).Float(0).Float(0).Float(0).Int(41), "ii bbbb");
    EXPECT_FALSE(LightObjectData().Read(tooManyReflexes.Open(), kNodeDataChunk, 6));
}

TEST(Camera, DerivesPresetsAndFieldsOfView) {
    const auto camera = AllocObjectByType(kCameraObjectType);
    const std::pair<int32_t, int32_t> presets[] = {{1131, 3}, {1132, 3}, {1200, 19},
                                                   {1215, 6}, {1232, 3}, {1310, 5}};
    for (const auto& [id, number] : presets) EXPECT_EQ(camera->Parameter(id).GetInt32(), number);
    // This is 2 * atan(18 / 36), the field of view of a 36 mm wide frame at a focal length of 36
    // mm.
    EXPECT_DOUBLE_EQ(camera->Parameter(1008).GetFloat(), 0.9272952180016122);
    EXPECT_EQ(camera->Parameter(1133).GetString(), u" 36 mm");

    // Choosing 10 does not stick, and the preset is derived again as 6.
    camera->SetParameterById(1215, ToValue(10));
    EXPECT_EQ(camera->Parameter(1215).GetInt32(), 6);
    camera->SetParameterById(1215, ToValue(11));
    EXPECT_EQ(camera->Parameter(1211).GetFloat(), 1);
    // The dependency also runs backward: for 90 degrees the focal length is 18 / tan(45 degrees) =
    // 18.
    camera->SetParameterById(1008, ToValue(pi / 2));
    EXPECT_DOUBLE_EQ(camera->Parameter(500).GetFloat(), 18);
    camera->SetParameterById(4208, ToValue(1));
    EXPECT_DOUBLE_EQ(camera->Parameter(4204).GetFloat(), 30 * 6.5 * 2);
}

TEST(Sky, SharesParametersWithItsLinkedNode) {
    BaseDocument document;
    RenderData& settings = *document.GetActiveRenderData();
    const auto sky = AllocObjectByType(kSkyObjectType);
    // Parameter 10536 adds to the document's render settings, so the sky has to know its document.
    sky->SetDocument(&document);
    EXPECT_EQ(sky->Parameter(10000).GetPayload<DateTimeData>()->hour, 12);
    // Compared with a float literal, since the value has float precision and would not equal the
    // double 8.74.
    EXPECT_EQ(sky->Parameter(15009).GetFloat(), 8.74f);

    BaseList2D material;
    DataOf<SkyShaderObjectData>(*sky).SkyLink().SetTarget(&material);
    // The sky passes 9004 on to the linked node as 501, while 1108 below is read back from that
    // node under the same id.
    sky->SetParameterById(9004, ToValue(7));
    EXPECT_EQ(material.Parameter(501).GetInt32(), 7);
    EXPECT_EQ(sky->GetDataContainer().GetContainer(4170)->Count(), 14);
    material.SetParameterById(1108, ToValue(3));
    EXPECT_EQ(sky->Parameter(1108).GetInt32(), 3);

    // Switching it on twice must not add a second video post.
    for (int i = 0; i < 2; ++i) sky->SetParameterById(10536, ToValue(true));
    EXPECT_EQ(settings.VideoPosts().Count(), 1u);
}

TEST(Cloud, RefusesImpossibleGrids) {
    const auto cloud = AllocObjectByType(kCloudObjectType);
    auto& data = DataOf<CloudData>(*cloud);
    // -2 * -2 * 1 is a positive 4, so each size has to be checked and not just the product.
    EXPECT_FALSE(data.AllocateVoxels(-2, -2, 1));
    // The product, about 9.22e18, still fits in a signed 64-bit integer, so a check for overflow
    // alone would not catch it.
    EXPECT_FALSE(data.AllocateVoxels(65535, 65535, 0x7fffffff));
    // A refused call leaves the existing grid as it was.
    EXPECT_EQ(data.Voxels().size(), 49776u);
}

}  // namespace
}  // namespace c4d::test
