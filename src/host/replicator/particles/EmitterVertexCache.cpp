/*
 * Prepares a list of vertices once per source and hands out views of it afterwards. A new list is
 * loaded, welded and then shuffled; welding must come first, as it relies on sorted neighbours.
 * Get marks a list as used, and DropUnused removes the unmarked ones and clears the marks for the
 * next round.
 */
#include "host/replicator/particles/EmitterVertexCache.h"

#include <tuple>
#include <utility>

#include "host/replicator/ReplicatorRandom.h"

namespace voxtrel {
namespace {

constexpr float kSortCell = 0.0001f;
constexpr float kSquaredWeldDistance = 0.000001f;
constexpr int64_t kShuffleSeed = 10000;
constexpr int kShufflePasses = 2;

/// Rounding x and y makes neighbours of vertices that differ only by noise in them.
std::tuple<float, float, float> WeldOrder(const EmitterVertex& vertex) {
    const Float3 p = vertex.position;
    return {std::rint(p.x / kSortCell), std::rint(p.y / kSortCell), p.z};
}

void Weld(std::vector<EmitterVertex>& vertices) {
    // Positions that are not numbers would break the ordering that the sort needs.
    std::erase_if(vertices, [](const EmitterVertex& vertex) { return !IsFinite(vertex.position); });
    // Stable, so that which of a corner's normals survives is the same with every library.
    std::ranges::stable_sort(vertices, {}, WeldOrder);

    size_t kept = 0;
    for (const EmitterVertex& vertex : vertices) {
        if (kept > 0) {
            // Measured from the last vertex kept, not the last one seen: at 0, 0.0006 and 0.0012
            // along a line, only the middle one goes.
            const Float3 step = vertex.position - vertices[kept - 1].position;
            if (Dot(step, step) < kSquaredWeldDistance) continue;
        }
        vertices[kept++] = vertex;
    }
    vertices.resize(kept);
    vertices.shrink_to_fit();
}

void Shuffle(std::vector<EmitterVertex>& vertices) {
    ReplicatorRandom random(kShuffleSeed);
    for (int pass = 0; pass < kShufflePasses; ++pass) {
        for (size_t i = 1; i < vertices.size(); ++i) {
            // The fixed seed repeats the same order for a list of the same length.
            std::swap(vertices[i], vertices[random.Draw() % (i + 1)]);
        }
    }
}

}  // namespace

std::span<const EmitterVertex> EmitterVertexCache::Get(
    uint64_t source, const std::function<std::vector<EmitterVertex>()>& load) {
    auto found = entries_.find(source);
    if (found == entries_.end()) {
        std::vector<EmitterVertex> vertices = load();
        Weld(vertices);
        Shuffle(vertices);
        found = entries_.emplace(source, Entry{std::move(vertices)}).first;
    }
    found->second.used = true;
    return found->second.vertices;
}

void EmitterVertexCache::DropUnused() {
    std::erase_if(entries_, [](const auto& entry) { return !entry.second.used; });
    // A list survives the next call only if Get marks it again before then.
    for (auto& [source, entry] : entries_) entry.used = false;
}

}  // namespace voxtrel
