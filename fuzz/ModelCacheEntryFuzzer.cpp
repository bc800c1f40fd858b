#include "Fuzzer.h"
#include "geometry/ModelData.h"
#include "geometry/primitives/ParametricModel.h"
#include "models/SideFiles.h"

namespace voxtrel::fuzz {

/// An entry of the disk cache of models: a model's record, and the stamps of the files it was
/// made of after it.
Seeds MakeSeeds() {
    ModelData model;
    BuildParametricModel(model, {.kind = ParametricKind::Plane});
    std::vector<uint8_t> entry = model.Serialize(0);
    const FileStamp source{.path = "/lib/Table/table.obj",
                           .version = {.identity = {1, 2}, .size = 3, .modifiedNs = 4}};
    const FileStamp sideFiles[] = {{.path = "/lib/Table/table.mtl"}, {.path = "/lib/Table/wood"}};
    AppendStamps(entry, source, sideFiles);
    return {entry};
}

void FuzzOne(ByteView input) {
    const std::optional<StampedRecord> stamped = SplitStamps(input);
    if (!stamped) return;
    ModelData model;
    [[maybe_unused]] const bool read = model.Deserialize(stamped->record);
}

}  // namespace voxtrel::fuzz
