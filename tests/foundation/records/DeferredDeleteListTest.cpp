/*
 * Checks that a flush passes on the collected names together and empties the list.
 */
#include "foundation/records/DeferredDeleteList.h"

#include <gtest/gtest.h>

namespace voxtrel {
namespace {

TEST(DeferredDeleteList, DeletesEachNameOnceInOneCall) {
    // Static, so the lambda needs no capture; hence the clearing for repeated runs.
    static std::vector<std::vector<uint32_t>> calls;
    calls.clear();
    const auto record = [](int count, const uint32_t* names) {
        calls.emplace_back(names, names + count);
    };

    DeferredDeleteList list;
    // The 0 is dropped.
    for (const uint32_t name : {7, 0, 9}) list.AddBuffer(name);
    list.Flush(record);
    list.Flush(record);
    EXPECT_EQ(calls, (std::vector<std::vector<uint32_t>>{{7, 9}}));
}

}  // namespace
}  // namespace voxtrel
