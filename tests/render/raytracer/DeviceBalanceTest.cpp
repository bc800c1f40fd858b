/*
 * Checks how picture rows are divided by device weight, and how measured pass times shift those
 * weights.
 */
#include "render/raytracer/DeviceBalance.h"

#include <gtest/gtest.h>

namespace voxtrel {
namespace {

TEST(DeviceBalance, SharesAllRowsAmongUsableDevices) {
    const DeviceLoad third{true, 1 / 3.0f}, unusable{};
    const struct {
        std::vector<DeviceLoad> loads;
        int height;
        std::vector<RowSpan> rows;
    } cases[] = {
        {{third, third, third}, 7, {{0, 2}, {2, 2}, {4, 3}}},
        {{unusable, {true, 1}, unusable}, 7, {{}, {0, 7}, {}}},
        {{{true, 0.01f}, {true, 0.99f}}, 50, {{0, 0}, {0, 50}}},
        {{unusable}, 7, {{}}},
    };
    for (const auto& c : cases) EXPECT_EQ(ShareRows(c.loads, c.height), c.rows);
}

TEST(DeviceBalance, WeightsSettleWhereDevicesTakeEquallyLong) {
    DeviceLoad loads[] = {{true, 0.5f, 1}, {true, 0.5f, 1}};
    RebalanceDeviceWeights(loads);
    EXPECT_EQ(loads[0].weight, 0.5f);

    for (int pass = 0; pass < 100; ++pass) {
        loads[0].lastPassMs = loads[0].weight;
        // The second device needs three times as long for the same weight, so times are equal at
        // 0.75 and 0.25.
        loads[1].lastPassMs = loads[1].weight * 3;
        RebalanceDeviceWeights(loads);
    }
    EXPECT_NEAR(loads[0].weight, 0.75f, 0.01f);
    EXPECT_FLOAT_EQ(loads[0].weight + loads[1].weight, 1);
}

}  // namespace
}  // namespace voxtrel
