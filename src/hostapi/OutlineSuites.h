#pragma once

// The suites that give the outlines of text and masks, as cubic Bézier paths in layer pixels.
// Segment n runs from vertex n to the next; the last segment of a closed path ends at vertex 0.

#include <cstdint>
#include <string_view>

#include "hostapi/StreamSuites.h"
#include "hostapi/SuiteBroker.h"
#include "hostapi/Types.h"

namespace voxtrel::hostapi {

using TextOutlinesRef = struct OpaqueTextOutlines*;
using PathRef = struct OpaquePath*;

struct PathVertex {
    Vector2 position;
    Vector2 tangentIn;
    Vector2 tangentOut;

    bool operator==(const PathVertex&) const = default;
};

class TextLayerSuite : public Suite {
public:
    static constexpr std::string_view kName = "AEGP Text Layer Suite";
    static constexpr int kVersion = 1;

    virtual TextOutlinesRef NewTextOutlines(LayerRef layer, Time compTime) = 0;
    virtual void DisposeTextOutlines(TextOutlinesRef outlines) = 0;
    virtual int32_t OutlineCount(TextOutlinesRef outlines) = 0;
    /// Valid until the outlines are disposed of.
    virtual PathRef OutlineByIndex(TextOutlinesRef outlines, int32_t index) = 0;
};

class PathDataSuite : public Suite {
public:
    static constexpr std::string_view kName = "PF Path Data Suite";
    static constexpr int kVersion = 1;

    virtual bool IsOpen(PathRef path) = 0;
    virtual int32_t SegmentCount(PathRef path) = 0;
    /// The tangents are absolute positions.
    virtual PathVertex Vertex(PathRef path, int32_t index) = 0;
};

class LayerMaskSuite : public Suite {
public:
    static constexpr std::string_view kName = "AEGP Layer Mask Suite";
    static constexpr int kVersion = 6;

    virtual int32_t MaskCount(LayerRef layer) = 0;
    virtual MaskRef NewMaskByIndex(LayerRef layer, int32_t index) = 0;
    virtual void DisposeMask(MaskRef mask) = 0;
};

class MaskOutlineSuite : public Suite {
public:
    static constexpr std::string_view kName = "AEGP Mask Outline Suite";
    static constexpr int kVersion = 3;

    virtual bool IsOpen(MaskOutlineRef outline) = 0;
    virtual int32_t SegmentCount(MaskOutlineRef outline) = 0;
    /// The tangents are relative to the vertex.
    virtual PathVertex Vertex(MaskOutlineRef outline, int32_t index) = 0;
};

}  // namespace voxtrel::hostapi
