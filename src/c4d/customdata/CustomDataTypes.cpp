// The custom data types that the reader understands. A value of any other type is kept raw.

#include "c4d/customdata/BlendLayers.h"
#include "c4d/customdata/PairFlagData.h"
#include "c4d/values/CustomData.h"

namespace c4d {

namespace {

struct CustomDataType {
    int32_t id;
    std::unique_ptr<CustomData> (*create)();
};

template <class Record>
constexpr CustomDataType kRow = {Record::kTypeId, CustomDataOf<Record>::New};

constexpr CustomDataType kTypes[] = {
    kRow<PairFlagData>,
    kRow<BlendLayersData>,
};

}  // namespace

std::unique_ptr<CustomData> NewCustomData(int32_t typeId) {
    for (const CustomDataType& type : kTypes) {
        if (type.id == typeId) return type.create();
    }
    return nullptr;
}

}  // namespace c4d
