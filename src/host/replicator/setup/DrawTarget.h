#pragma once

#include <span>

#include "foundation/records/AuxChannel.h"
#include "render/scene/DrawItem.h"

namespace voxtrel {

/// Receives what one instance draws in one sample.
class DrawTarget {
public:
    virtual ~DrawTarget() = default;

    /// Also tags the item with the instance. The result may be read until the next call.
    virtual const DrawItem& AddDrawItem(DrawItem item) = 0;

    /// Adds the mirror images that the folders above the item's model ask for.
    virtual void BuildMirrorCopies(const DrawItem& item, const Matrix4& particleMatrix,
                                   std::span<const AuxChannel> auxChannels) = 0;

    virtual void RegisterReflectionSource(const SceneModel& model, const Matrix4& world) = 0;
};

}  // namespace voxtrel
