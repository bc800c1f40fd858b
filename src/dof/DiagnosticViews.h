#pragma once

#include "dof/FilterInputs.h"

namespace voxtrel::dof {

/// The pictures that the filter can draw into its output in place of the blur.
template <typename Channel>
struct DiagnosticViews {
    /// The aperture's shape, large and white on black.
    DofStatus DrawAperture() const;
    /// The depth as it is read, in grey.
    DofStatus DrawDepth() const;
    /// The source, halfway to white where it stays sharp and halfway to black elsewhere.
    DofStatus DrawFocus() const;
    /// What the highlight selection takes, opaque.
    DofStatus DrawSelection() const;

    VuzavovadiHost& host;
    const FilterInputs<Channel>& inputs;
    const DepthSampler& depth;
};

}  // namespace voxtrel::dof
