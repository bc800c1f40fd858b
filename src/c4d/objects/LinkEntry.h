#pragma once

#include <vector>

#include "c4d/math/C4DMatrix.h"
#include "c4d/values/GeAliasLink.h"

// The small records of joints, skins and weight tags.

namespace c4d {

/// A reference to a joint or an object, with values that belong to the code that keeps it.
struct LinkEntry {
    GeAliasLink link;
    int32_t index = -1;
    int64_t key = 0;
    int32_t value = 0;

    void CopyFrom(const LinkEntry& source, TransArray* links) {
        *this = source;
        source.link.CopyTo(link, links);
    }
};

struct JointLink : LinkEntry {
    int32_t flags = 0;
};
using JointLinkArray = std::vector<JointLink>;

struct SkinLink : LinkEntry {
    std::vector<C4DVector> restPoints;
};
using SkinLinkArray = std::vector<SkinLink>;

}  // namespace c4d
