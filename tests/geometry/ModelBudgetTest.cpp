/*
 * Checks how a text setting becomes a budget in bytes, and how counts of vertices and materials
 * are weighed against a budget. The weighing tests build their budgets from the cost of one vertex
 * or one material, so they sit exactly on the limit whatever those costs are. Refusals arrive as
 * ModelTooLargeError, whose text must also name the setting to lower.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "geometry/ModelBudget.h"

namespace voxtrel {
namespace {

constexpr uint64_t kMiB = uint64_t{1} << 20;
constexpr uint64_t kMost = std::numeric_limits<uint64_t>::max();
constexpr uint64_t kFallback = 123;

TEST(ModelBudget, ReadsMegabytesAndSaturatesWhatBytesCannotHold) {
    const struct {
        std::optional<std::string_view> text;
        uint64_t bytes;
    } cases[] = {
        {std::nullopt, kFallback},
        {"64", 64 * kMiB},
        {"17592186044415", 17592186044415 * kMiB},  // 2^44 - 1, the last that fits.
        {"17592186044416", kMost},                  // 2^44 mebibytes are 2^64 bytes.
        {"18446744073709551615", kMost},
        {"99999999999999999999999", kMost},  // Past 64 bits before it is multiplied.
        {"0", kFallback},
        {"-5", kFallback},
        {"12 MB", kFallback},
        {"", kFallback},
    };
    for (const auto& [text, bytes] : cases) {
        EXPECT_EQ(ParseModelMemoryBudget(text, kFallback), bytes) << text.value_or("(unset)");
    }
}

TEST(ModelBudget, WeighsAgainstTheBudgetItIsGiven) {
    const uint64_t budget = 1000 * kBytesPerBuiltVertex;
    // The budget pays for exactly 1000 vertices, so the limit itself still fits and one vertex
    // more does not.
    EXPECT_NO_THROW(CheckModelVertexCount(1000, budget));
    EXPECT_THROW(CheckModelVertexCount(1001, budget), ModelTooLargeError);
    // NaN compares false with every number, so a plain "greater than the budget" would let it
    // pass; it must be refused even under the largest budget.
    EXPECT_THROW(CheckModelVertexCount(std::numeric_limits<double>::quiet_NaN(), kMost),
                 ModelTooLargeError);
    // A saturated budget takes any finite count that fits in memory's words.
    EXPECT_NO_THROW(CheckModelVertexCount(1e15, kMost));
    EXPECT_EQ(GetModelMemoryBudget(), GetModelMemoryBudget());
}

TEST(ModelBudget, CountsMaterialsAndSaysToLowerThemWhenTheyWeighMost) {
    const uint64_t budget = 1000 * kBytesPerModelMaterial;
    EXPECT_NO_THROW(CheckModelWeight(0, 1000, budget));
    try {
        // The 1000 materials fill the budget alone and the three vertices tip it over, so the
        // advice names the materials.
        CheckModelWeight(3, 1000, budget);
        ADD_FAILURE() << "weighed as fitting";
    } catch (const ModelTooLargeError& error) {
        EXPECT_THAT(error.what(), testing::EndsWith("; lower the count of its materials"));
    }
    try {
        CheckModelWeight(1e9, 1000, budget);
        ADD_FAILURE() << "weighed as fitting";
    } catch (const ModelTooLargeError& error) {
        EXPECT_THAT(error.what(), testing::EndsWith("; lower its segments or subdivision"));
    }
}

}  // namespace
}  // namespace voxtrel
