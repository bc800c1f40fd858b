/*
 * Supplies defaults for clouds and cloud groups and reads and copies what they keep outside their
 * owner's container. For a cloud that is a voxel grid, whose size is fixed first by AllocateVoxels
 * or Read and whose memory Voxels() brings to that size on demand. Both Init methods need an owner
 * node and fail without one.
 */
#include "c4d/sky/CloudData.h"

#include <limits>

#include "c4d/file/HyperFile.h"
#include "c4d/scene/BaseList2D.h"

namespace c4d {

// Defaults written as floats are stored with exactly that rounding.

bool CloudData::Init() {
    if (!OwnerNode()) return false;
    IdValueContainer& c = OwnerNode()->GetDataContainer();
    c.SetAll({{2002, false}, {2000, 0.5}, {2007, 6000.0}, {2003, 1000.0}, {2004, 900.0}});
    c.SetAll({{2006, 2700.0}, {2005, C4DVector{0.95f, 0.95f, 0.95f}}, {2011, false}});
    c.SetAll({{2009, 500.0}, {2012, 0}, {2013, double{0.57f}}, {2014, double{0.77f}}});
    c.SetAll({{2016, 0.5}, {2017, 1.0}, {2018, double{0.8f}}, {2015, C4DVector{10, 10, 10}}});
    return AllocateVoxels(60, 15, 50);
}

bool CloudData::AllocateVoxels(int32_t nx, int32_t ny, int32_t nz) {
    int64_t byteCount = 1;
    for (int64_t cells : {nx, ny, nz}) {
        // There is one byte for each grid point, one more than the cells along each axis: 60, 15
        // and 50 cells give 61 * 16 * 51 = 49776. Testing after each factor keeps the 64-bit
        // product from overflowing.
        byteCount *= cells + 1;
        if (cells < 0 || byteCount > std::numeric_limits<int32_t>::max()) return false;
    }
    // Reached only once all three counts have passed, so a refused size leaves the old grid
    // intact. The flag and values are kept, the old voxels dropped.
    grid_ = {grid_.flag, {nx, ny, nz}, grid_.values, static_cast<size_t>(byteCount), {}};
    return true;
}

std::span<uint8_t> CloudData::Voxels() {
    grid_.voxels.resize(grid_.byteCount);
    return grid_.voxels;
}

bool CloudData::Read(HyperFile& file, int32_t /*id*/, int32_t level) {
    grid_.voxels.clear();
    if (level >= 0) {
        file.ReadValues(grid_.flag, grid_.cells[0], grid_.cells[1], grid_.cells[2]);
        file.ReadMemoryValue(grid_.voxels);
    }
    // The size follows the bytes actually read, so a later Voxels() call does not change their
    // number.
    grid_.byteCount = grid_.voxels.size();
    grid_.values = {-1, -1};
    if (level >= 1) file.ReadValues(grid_.values[0], grid_.values[1]);
    // False is returned even after a good read, so it must not be taken as a sign of lost data.
    return false;
}

bool CloudData::CopyInto(PrivateChunk& destination, CopyFlags /*flags*/,
                         TransArray* /*links*/) const {
    auto* cloud = dynamic_cast<CloudData*>(&destination);
    if (cloud) cloud->grid_ = grid_;
    return cloud != nullptr;
}

bool CloudGroupData::Init() {
    if (!OwnerNode()) return false;
    IdValueContainer& c = OwnerNode()->GetDataContainer();
    c.SetAll({{2009, 550.0}, {2010, 650.0}, {2000, 400.0}, {2001, 500.0}});
    c.SetAll({{2003, 2600.0}, {2004, 2800.0}, {2005, C4DVector{0.9f, 0.9f, 0.9f}}});
    c.SetAll({{2006, kOneVector}, {2007, 2400.0}, {2008, 3000.0}});
    return true;
}

bool CloudGroupData::Read(HyperFile& file, int32_t /*id*/, int32_t level) {
    if (level >= 0) file.ReadValue(flag_);
    return false;
}

bool CloudGroupData::CopyInto(PrivateChunk& destination, CopyFlags /*flags*/,
                              TransArray* /*links*/) const {
    auto* group = dynamic_cast<CloudGroupData*>(&destination);
    // The group's other settings are in its owner's container and are not copied here.
    if (group) group->flag_ = flag_;
    return group != nullptr;
}

}  // namespace c4d
