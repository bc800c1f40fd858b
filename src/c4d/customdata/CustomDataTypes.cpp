// The custom data types that the reader understands. A value of any other type is kept raw.

#include "c4d/customdata/BlendLayers.h"
#include "c4d/customdata/ColorProfileData.h"
#include "c4d/customdata/DateTimeData.h"
#include "c4d/customdata/PairFlagData.h"
#include "c4d/customdata/SourceLinkData.h"
#include "c4d/customdata/UnitScaleData.h"
#include "c4d/customdata/curves/GeometryData.h"
#include "c4d/customdata/curves/GradientData.h"
#include "c4d/customdata/curves/SplineData.h"
#include "c4d/customdata/lists/DoubleArrayData.h"
#include "c4d/customdata/lists/ItemTreeData.h"
#include "c4d/customdata/lists/LinkListData.h"
#include "c4d/customdata/lists/NamedValueList.h"
#include "c4d/customdata/lists/TableData.h"
#include "c4d/lights/LightEffectSettings.h"
#include "c4d/sky/SkyObjects.h"
#include "c4d/values/CustomData.h"

namespace c4d {

namespace {

// Pairs a type id from a file with the function that makes an empty value of that type.
struct CustomDataType {
    int32_t id;
    std::unique_ptr<CustomData> (*create)();
};

// A record needs only a kTypeId and whatever CustomDataOf asks of it to get a row.
template <class Record>
constexpr CustomDataType kRow = {Record::kTypeId, CustomDataOf<Record>::New};

// A type becomes readable by being listed here. The order matters only if two records share an id,
// in which case the earlier row wins.
constexpr CustomDataType kTypes[] = {
    kRow<GradientData>,       kRow<LightEffectSettings>, kRow<SplineData>,
    kRow<LinkListData>,       kRow<PairFlagData>,        kRow<DateTimeData>,
    kRow<BlendLayersData>,    kRow<SourceLinkData>,      kRow<NamedValueList>,
    kRow<NamedEntryListData>, kRow<TableData>,           kRow<ItemTreeData>,
    kRow<SplineGeometryData>, kRow<PointTangentData>,    kRow<DoubleArrayData>,
    kRow<ColorProfileData>,   kRow<UnitScaleData>,       kRow<SkyObjects>,
};

}  // namespace

// The caller owns the result. Null means that the id is not in the table, which is the sign to
// keep the value raw, so it must be checked before use.
std::unique_ptr<CustomData> NewCustomData(int32_t typeId) {
    for (const CustomDataType& type : kTypes) {
        if (type.id == typeId) return type.create();
    }
    return nullptr;
}

}  // namespace c4d
