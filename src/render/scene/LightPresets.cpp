/*
 * Turns a constant table of rows into lists of lights, one list for each preset number. Rows with
 * the same number become the lights of one list, in table order. GetLightPreset has the table
 * built on its first call and afterwards hands out references into it. The numbers in the rows and
 * kLightPresetCount must agree: the preview's rows carry the last number, so a rig added before
 * them moves them up by one and raises the count.
 */
#include "render/scene/LightPresets.h"

namespace voxtrel {
namespace {

// The rows fill these fields by position, so reordering them would change the meaning of the table
// without an error wherever the types still fit. A row may stop early and take the defaults for
// the rest: the first one ends at a coneAngle of 90, which leaves shadowDiffusion at 0,
// coneFeather and shadowDarkness at 1, and castsShadows false.
struct PresetLight {
    // Indexes the table unchecked, so it must stay below kLightPresetCount.
    uint64_t preset;
    LightKind kind;
    // Not limited to 1: the row has no separate intensity, and its channels reach 4.1.
    Float3 color;
    Float3 position;
    // Rows that leave this at zero are point or ambient lights; each parallel or spot row gives a
    // direction. Those given have unit length to about four digits, which a new row should keep,
    // since MakeLight copies them without normalizing.
    Float3 direction{};
    float coneAngle = 46;
    float shadowDiffusion = 0;
    float coneFeather = 1;
    float shadowDarkness = 1;
    // Set by the one row of preset 19 alone.
    bool castsShadows = false;
};

using enum LightKind;

// clang-format off
constexpr PresetLight kPresetLights[] = {
    // Single Light
    {0, Parallel, {0.89f, 0.89f, 0.89f}, {0, 0, 0}, {0.4762f, -0.8036f, -0.3571f}, 90},
    // Clean Blue
    {1, Point, {0.89f, 0.89f, 0.89f}, {481.7f, -872.6f, -12.5f}, {-0.4832f, 0.8754f, 0.0125f}, 81},
    {1, Point, {0.05f, 0.154f, 0.296f}, {703.8f, -359.9f, -552.4f}, {-0.4832f, 0.8754f, 0.0125f}, 81, 150},
    {1, Parallel, {0.75f, 0.75f, 0.75f}, {703.8f, -359.9f, -552.4f}, {0.0041f, -0.7558f, 0.6548f}, 81, 150},
    // Warm
    {2, Parallel, {0.311f, 0.354f, 0.496f}, {703.8f, -359.9f, -552.4f}, {0.3682f, -0.9289f, -0.0396f}, 81, 150},
    {2, Parallel, {0.428f, 0.354f, 0.265f}, {703.8f, -359.9f, -552.4f}, {-0.753f, -0.6318f, 0.1837f}, 81, 150},
    // Spot
    {3, Point, {0.75f, 0.75f, 0.75f}, {-2606.2f, -6319.9f, -2.4f}, {0.3812f, 0.9245f, 0.0004f}, 18, 1070},
    // Spot Blue
    {4, Point, {0, 0.353f, 0.75f}, {448, -1699.7f, 318.8f}, {-0.2508f, 0.9515f, -0.1785f}, 46, 810},
    {4, Parallel, {0.6f, 0.6f, 0.6f}, {448, -1699.7f, 318.8f}, {-0.4141f, -0.9008f, -0.131f}, 46, 810},
    // Sun
    {5, Parallel, {0.9f, 0.579f, 0.296f}, {448, -1699.7f, 318.8f}, {-0.5822f, -0.8131f, 0}, 46, 810},
    // Sun Set
    {6, Parallel, {1, 0.443f, 0.196f}, {448, -1699.7f, 318.8f}, {-0.8f, -0.131f, -0.5856f}, 46, 810},
    // Basic
    {7, Parallel, {1, 0.443f, 0.196f}, {448, -1699.7f, 318.8f}, {-0.8f, -0.131f, -0.5856f}, 46, 810},
    {7, Point, {0.2f, 0.2f, 0.2f}, {1322.67f, -3817.34f, -2344.77f}},
    {7, Point, {0.525f, 0.525f, 0.525f}, {-3000.67f, -3217.34f, -2544.77f}},
    {7, Ambient, {0.125f, 0.125f, 0.125f}, {-3000.67f, -3217.34f, -2544.77f}},
    // Dramatic
    {8, Point, {1.46f, 0.8f, 0.26f}, {-3962.14f, -386.51f, 3492.37f}},
    {8, Point, {0.74f, 0.74f, 0.74f}, {-502.38f, -39864.63f, 20666.65f}},
    {8, Point, {1.2f, 1.2f, 1.2f}, {31172.31f, -4154.95f, 20666.66f}},
    {8, Ambient, {0.17f, 0.17f, 0.17f}, {31172.31f, -4154.95f, 20666.66f}},
    // Cinema
    {9, Point, {1.46f, 0.83f, 0.52f}, {19488.71f, -2555.38f, 18765.84f}},
    {9, Point, {0.52f, 1.09f, 1.46f}, {-3962.14f, -386.51f, 3492.37f}},
    {9, Point, {1.2f, 1.2f, 1.2f}, {-502.38f, -39864.63f, 20666.65f}},
    {9, Ambient, {0.15f, 0.15f, 0.15f}, {-502.38f, -39864.63f, 20666.65f}},
    // Stylized
    {10, Point, {0.84f, 0.5f, 0.2f}, {-2721.62f, 41440.46f, 20666.65f}},
    {10, Point, {0.91f, 1.44f, 1.85f}, {-502.38f, -39864.63f, 20666.65f}},
    {10, Ambient, {0.12f, 0.12f, 0.12f}, {-502.38f, -39864.63f, 20666.65f}},
    // 360
    {11, Point, {1.46f, 0.83f, 0.52f}, {-10306.65f, -822.23f, 14501.67f}},
    {11, Point, {0.93f, 1.96f, 2.83f}, {8498.93f, 13492.46f, 18765.84f}},
    {11, Point, {0.28f, 0.16f, 0.1f}, {-227.94f, 339.51f, -326.39f}},
    {11, Point, {0.52f, 1.09f, 1.46f}, {-2301.96f, -2942.99f, 3492.37f}},
    {11, Point, {1.2f, 1.2f, 1.2f}, {-502.38f, -39864.63f, 20666.65f}},
    {11, Ambient, {0.15f, 0.15f, 0.15f}, {-502.38f, -39864.63f, 20666.65f}},
    // Product
    {12, Point, {0.48f, 0.48f, 0.48f}, {-5019.88f, 19332.22f, 18765.83f}},
    {12, Point, {0.73f, 0.12f, 0}, {15994.05f, -1911.62f, 18765.84f}},
    {12, Point, {1.5f, 1.12f, 0.4f}, {-3962.14f, -386.51f, 3492.37f}},
    {12, Point, {1.5f, 2.32f, 2.39f}, {-502.38f, -39864.63f, 20666.65f}},
    {12, Ambient, {0.15f, 0.15f, 0.15f}, {-502.38f, -39864.63f, 20666.65f}},
    // Aqua
    {13, Point, {0.99f, 1.38f, 1.82f}, {-5019.88f, 19332.22f, 18765.83f}},
    {13, Point, {0, 0.34f, 1.62f}, {15994.05f, -1911.62f, 18765.84f}},
    {13, Point, {0, 0.44f, 0.77f}, {-3962.14f, -386.51f, 3492.37f}},
    {13, Point, {0.8f, 1.64f, 2.6f}, {-502.38f, -39864.63f, 20666.65f}},
    {13, Ambient, {0.05f, 0.05f, 0.05f}, {-502.38f, -39864.63f, 20666.65f}},
    // Underwater
    {14, Point, {0, 1, 2.12f}, {-5019.88f, 19332.22f, 18765.83f}},
    {14, Point, {0.06f, 0.06f, 0.06f}, {-436.63f, -23.04f, -368.01f}},
    {14, Point, {0.8f, 1.64f, 2.6f}, {1733.38f, -28701.38f, 29996.38f}},
    {14, Ambient, {0.02f, 0.02f, 0.02f}, {1733.38f, -28701.38f, 29996.38f}},
    // Natural
    {15, Point, {0.09f, 0.39f, 0.64f}, {-33992.81f, 34177.46f, 20666.66f}},
    {15, Point, {0.91f, 0.6f, 0.36f}, {27137.31f, 37405.46f, 20666.65f}},
    {15, Point, {0.41f, 0.5f, 0.59f}, {36821.3f, -41882.12f, 20666.65f}},
    {15, Point, {1.85f, 1.52f, 1.28f}, {-19090.78f, -31650.22f, 36906.12f}},
    {15, Ambient, {0.08f, 0.08f, 0.08f}, {-19090.78f, -31650.22f, 36906.12f}},
    // Dark
    {16, Point, {0.1f, 0.1f, 0.1f}, {-3962.14f, -386.51f, 3492.37f}},
    {16, Point, {4.1f, 4.1f, 4.1f}, {19473.18f, -29337.17f, 43974.64f}},
    {16, Ambient, {0.02f, 0.02f, 0.02f}, {19473.18f, -29337.17f, 43974.64f}},
    // Red
    {17, Point, {0.12f, 0, 0}, {-4854.33f, -268.33f, 2786.14f}},
    {17, Point, {0.11f, 0, 0}, {5575.59f, 25447.1f, 37279.65f}},
    {17, Point, {0.56f, 0.56f, 0.56f}, {19473.18f, -29337.17f, 43974.64f}},
    {17, Ambient, {0.02f, 0.02f, 0.02f}, {19473.18f, -29337.17f, 43974.64f}},
    // 100 Ambient
    {18, Ambient, {1, 1, 1}, {19473.18f, -29337.17f, 43974.64f}},
    // SSS
    {19, Spot, {1, 1, 1}, {0, 0, 15}, {0, 0, -1}, 90, 0, 0.5f, 0, true},
    // Preview default
    {20, Point, {0.8f, 0.8f, 0.8f}, {-2500, -2500, -1500}, {0, 0, -1}, 90, 0, 0.5f, 0},
    {20, Point, {0.2f, 0.2f, 0.2f}, {8000, 4000, 6000}, {0, 0, -1}, 90, 0, 0.5f, 0},
    {20, Ambient, {0.2f, 0.2f, 0.2f}, {8000, 4000, 6000}, {0, 0, -1}, 90, 0, 0.5f, 0},
};
// clang-format on

SceneLight MakeLight(const PresetLight& row) {
    SceneLight light;
    light.kind = row.kind;
    light.color = row.color;
    light.position = row.position;
    light.direction = row.direction;
    // The same for every preset, hence no column in the table.
    light.falloffWeight = 0;
    light.castsShadows = row.castsShadows;
    light.coneAngle = row.coneAngle;
    light.coneFeather = row.coneFeather;
    light.shadowDiffusion = row.shadowDiffusion;
    light.shadowDarkness = row.shadowDarkness;
    // Both matrices are computed from the light itself, so they come after its fields are filled.
    // A field changed later would leave them out of date. They are set whether or not the light
    // casts shadows.
    light.view = light.ComputeShadowView();
    light.projection = light.ComputeShadowProjection();
    return light;
}

}  // namespace

LightPresetTable BuildLightPresets() {
    // All 21 lists exist, empty, before the first row is read, so a row can index its list
    // directly.
    LightPresetTable table(kLightPresetCount);
    // Appending keeps the order of the rows: preset 7 becomes a parallel light, two point lights
    // and an ambient one. The rows of a preset needn't be adjacent.
    for (const PresetLight& row : kPresetLights) table[row.preset].push_back(MakeLight(row));
    return table;
}

const std::vector<SceneLight>& GetLightPreset(uint64_t index) {
    // The language lets one thread initialize this while others that arrive meanwhile wait. The
    // table is const from then on, so reading it takes no lock.
    static const LightPresetTable table = BuildLightPresets();
    // A static, because the function returns a reference and a temporary list would be gone by the
    // time the caller read it.
    static const std::vector<SceneLight> none;
    // Index 20 gives the last rig and 21 the empty list. A negative number converted to uint64_t
    // becomes huge and gives the empty list too. Both choices are const lvalues of one type, so no
    // list is copied.
    return index < table.size() ? table[index] : none;
}

}  // namespace voxtrel
