#pragma once

#include <array>

#include "c4d/values/GeAliasLink.h"
#include "c4d/values/IdValueContainer.h"

namespace c4d {

/// What entry lists, item trees and tables all keep beside their contents. Only these links follow
/// the nodes of a copy; those in the values of entries keep their targets.
struct ListSettings {
    IdValueContainer container;
    GeAliasLink link;
    std::array<int32_t, 4> numbers = {-1, -1, -1, -1};

    void CopyTo(ListSettings& destination, TransArray* links) const {
        destination.container = container.Clone(links);
        link.CopyTo(destination.link, links);
        destination.numbers = numbers;
    }
    bool operator==(const ListSettings&) const = default;
};

}  // namespace c4d
