/*
 * Sets VOXTREL_LOG to one value after another in the same process and asks IsDebugOutputOn after
 * each, so an answer kept from the first call would fail later rows.
 */
#include "platform/system/Process.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace voxtrel::platform {
namespace {

TEST(DebugOutput, IsOnForAnyValueButTheUsualOnesForOff) {
    const struct {
        const char* value;
        bool isOn;
    } cases[] = {
        {nullptr, false}, {"", false}, {"0", false},   {"false", false}, {"No", false},
        {"OFF", false},   {"1", true}, {"true", true}, {"yes", true},    {"2", true},
    };
    for (const auto& [value, isOn] : cases) {
        if (value) {
            setenv("VOXTREL_LOG", value, /*overwrite=*/1);
        } else {
            // A null row means no variable at all, which setenv cannot express.
            unsetenv("VOXTREL_LOG");
        }
        EXPECT_EQ(IsDebugOutputOn(), isOn) << (value ? value : "unset");
    }
    unsetenv("VOXTREL_LOG");
}

}  // namespace
}  // namespace voxtrel::platform
