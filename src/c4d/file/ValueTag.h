#pragma once

#include <cstdint>

namespace c4d {

/// The byte in front of every value of a file. "Float" has the width that the header names.
enum class ValueTag : uint8_t {
    ChunkStart = 1,
    ChunkEnd = 2,
    ContainerEnd = 3,
    Int8 = 11,
    UInt8 = 12,
    Int16 = 13,
    UInt16 = 14,
    Int32 = 15,
    UInt32 = 16,
    Int64 = 17,
    UInt64 = 18,
    Float = 19,
    Float64 = 20,
    Bool = 21,
    Time = 22,
    Vector = 23,
    Vector64 = 24,
    Matrix = 25,
    Matrix64 = 26,
    Vector32 = 27,
    Matrix32 = 28,
    Float32 = 29,

    // These begin with a byte count.
    Memory = 128,
    Image = 129,
    String = 130,
    FileName = 131,
    Container = 132,
    PackedVectors = 133,
    Polygons = 134,
    Int16Array = 135,
    RecordArray = 136,
    Float32Array = 137,
    OpaqueBlock = 138,
    LargeMemory = 139,
    Array = 140,
};

enum class ArrayItemType : uint8_t { Int8 = 1, Int16, Int32, Int64, Float32, Float64 };

/// What a value takes in a file, tag included, for HyperFile::ReadCount.
inline constexpr int64_t kInt32ValueBytes = 5;
inline constexpr int64_t kMinMemoryValueBytes = 5;
inline constexpr int64_t kMinVectorValueBytes = 13;
inline constexpr int64_t kMinChunkBytes = 10;

}  // namespace c4d
