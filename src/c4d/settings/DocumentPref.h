#pragma once

#include "c4d/base/RationalTime.h"

namespace c4d {

class DescriptionId;
class HyperFile;
class TaggedValue;

/// The frame rate, time range and switches of a document: its parameters 1001 to 1011.
struct DocumentPref {
    static constexpr int32_t kChunk = 110015;
    static constexpr int32_t kFramesPerSecond = 1001;
    static constexpr int32_t kMinTime = 1002;
    static constexpr int32_t kMaxTime = 1003;
    static constexpr int32_t kPreviewMinTime = 1004;
    static constexpr int32_t kPreviewMaxTime = 1005;
    static constexpr int32_t kUseAnimation = 1008;

    double levelOfDetail = 1;
    int32_t framesPerSecond = 30;  ///< as stored: it may be 0 or negative
    RationalTime minTime;
    RationalTime maxTime = RationalTime::FromFraction(3, 1);
    RationalTime previewMinTime;
    RationalTime previewMaxTime = maxTime;
    bool renderLevelOfDetail = false;
    bool useAnimation = true;
    bool useExpressions = true;
    bool useGenerators = true;
    bool useDeformers = true;

    /// The values of the chunk, without its end.
    void Read(HyperFile& file, int32_t level);

    bool FetchParameter(const DescriptionId& path, TaggedValue& value) const;
    /// Keeps the rate sensible and the four times in order.
    bool StoreParameter(const DescriptionId& path, const TaggedValue& value);
};

}  // namespace c4d
