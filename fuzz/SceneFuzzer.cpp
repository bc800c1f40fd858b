/*
 * Loads arbitrary bytes as a scene, then computes its world matrices, copies it and saves the
 * copy.
 */
#include "Fuzzer.h"
#include "SeedScene.h"

namespace voxtrel::fuzz {

Seeds MakeSeeds() {
    return {MakeSeedScene().Save()};
}

void FuzzOne(ByteView input) {
    Scene scene, copy;
    scene.Load(input);
    for (const SceneModel* model : scene.CollectModels()) model->GetWorldMatrix();
    copy.AssignCopy(scene);
    copy.Save();
}

}  // namespace voxtrel::fuzz
