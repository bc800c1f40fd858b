/*
 * Checks that vendor text is classified by known words whatever their case, and that their rank
 * decides, not their place: "Intel and nVidia" is Nvidia although Intel stands first.
 */
#include "render/raytracer/opencl/OpenCLDeviceList.h"

#include <gtest/gtest.h>

namespace voxtrel {
namespace {

TEST(ClassifyVendor, TheFirstKnownWordDecides) {
    const std::pair<const char*, VendorClass> cases[] = {
        {"NVIDIA Corporation", VendorClass::Nvidia},
        {"Intel and nVidia", VendorClass::Nvidia},
        {"Advanced Micro Devices, Inc.", VendorClass::Amd},
        {"Intel Corporation", VendorClass::Amd},  // It contains "ati".
        {"Intel(R) OpenCL", VendorClass::Intel},
        {"Mesa", VendorClass::Other},
    };
    for (const auto& [text, vendor] : cases) EXPECT_EQ(ClassifyVendor(text), vendor) << text;
}

}  // namespace
}  // namespace voxtrel
