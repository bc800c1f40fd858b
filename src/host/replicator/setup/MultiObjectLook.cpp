#include "host/replicator/setup/MultiObjectLook.h"

#include "foundation/math/Noise.h"
#include "host/replicator/setup/MeshStates.h"
#include "render/gpumodel/GpuModel.h"

namespace voxtrel {
namespace {

constexpr int64_t kSeedPerEntry = 12320;
constexpr int64_t kSeedPerCopy = 896;

constexpr float kTurnsPerRadian = 0.15915494f;
constexpr float kOffsetScale = -25;
constexpr float kNoiseSpread = 100;
/// From the noise of one axis to that of the next. The evolution moves it along z.
constexpr Float3 kNoiseAxisStep{125.3f, -317.4f, 75};

/// The nine numbers of one mesh, in the order in which they are drawn.
struct MeshDraws {
    explicit MeshDraws(ReplicatorRandom& random)
        : rotation{random.Uniform(), random.Uniform(), random.Uniform()},
          displace(random.Uniform()),
          size(random.Uniform()),
          scatter(random.Centred()),
          noise(random.Uniform()) {}

    Float3 rotation;
    float displace;
    float size;
    Float3 scatter;
    float noise;
};

/// Part of the way to a uniformly distributed rotation; all of it for an amount of a whole turn.
Quaternion RandomRotation(float amount, Float3 draws) {
    if (amount == 0) return {};
    const float first = draws.y * (2 * kPi), second = draws.z * (2 * kPi);
    const float a = std::sqrt(1 - draws.x), b = std::sqrt(draws.x);
    const Quaternion goal{std::sin(first) * a, std::cos(first) * a, std::sin(second) * b,
                          std::cos(second) * b};
    return Quaternion().Slerp(goal, amount * kTurnsPerRadian);
}

Float3 NoiseOffset(const MultiObjectSettings& settings, const MeshDraws& draws) {
    const Float3 amount = draws.noise * settings.multiObjectNoiseAmount;
    if (amount == Float3()) return amount;

    const Float3 at = kNoiseSpread * settings.multiObjectNoiseScale * draws.scatter;
    const Float3 step = kNoiseAxisStep + Float3{0, 0, settings.multiObjectNoiseEvolution};
    return amount *
           Float3{PerlinNoise3D(at), PerlinNoise3D(at + step), PerlinNoise3D(at + 2 * step)};
}

}  // namespace

MultiObjectLook::MultiObjectLook(const GroupEntry& entry, const GroupSettings& group, size_t copy,
                                 size_t entryIndex)
    : entry_(entry),
      random_(group.multiObjectSeed + int64_t(entryIndex) * kSeedPerEntry +
              int64_t(copy) * kSeedPerCopy) {
    random_.Skip(1);
}

Matrix4 MultiObjectLook::ApplyMultiObjectLook(size_t mesh, const Matrix4& meshMatrix,
                                              const Matrix4& modelMatrix,
                                              const MultiObjectSettings& settings) {
    const MeshDraws draws(random_);
    const SceneMesh* sceneMesh = FindSceneMesh(entry_.model, mesh);
    if (sceneMesh && !IsSwitchedOn(sceneMesh->multiObject, entry_.model->enableMultiObject)) {
        return meshMatrix;
    }

    // Turns and offsets follow the world's axes, however the model itself is turned and scaled.
    const Matrix4 toWorld = Matrix4(modelMatrix).SetTranslation({});
    const Matrix4 toModel = toWorld.Inverse();
    const Matrix4 rotation =
        toWorld * settings.multiObjectRotation.ToMatrix() *
        RandomRotation(settings.multiObjectRotationRandom, draws.rotation).ToMatrix() * toModel;
    const float size = (1 - draws.size * settings.multiObjectSizeRandom) * settings.multiObjectSize;

    // The mesh is pushed away from the copy's origin, not from the model's.
    const Float3 centre = meshMatrix.TransformPoint(entry_.gpuModel->meshes[mesh].centre);
    const Float3 fromOrigin = toModel.TransformPoint(modelMatrix.GetTranslation()) + centre;
    const float push = Lerp(1.0f, draws.displace, settings.displaceRandom);
    const Float3 displaced = push * settings.displace * fromOrigin + centre;

    const Float3 scatter = draws.scatter * settings.multiObjectScatter;
    const Float3 offset =
        kOffsetScale * toModel.TransformPoint(scatter + NoiseOffset(settings, draws));

    return meshMatrix * Matrix4::Translation(-centre) * rotation * Matrix4::Scale(Float3(size)) *
           Matrix4::Translation(displaced + offset);
}

}  // namespace voxtrel
