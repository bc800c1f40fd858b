#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "geometry/CapSums.h"
#include "geometry/MeshMath.h"

namespace voxtrel {

/// Tells whether two faces meet at the threshold angle or more.
class CreaseTest {
public:
    /// Below this distance of the dot product from the threshold's cosine, the angle decides.
    static constexpr float kDoubt = 1e-5f;

    explicit CreaseTest(float thresholdDegrees)
        : radians_(thresholdDegrees * kDegreesToRadians), cosine_(std::cos(radians_)) {}

    /// Decides by the dot product alone, as the deformer's normals always have: faces meet at a
    /// crease unless it exceeds the threshold's cosine.
    static CreaseTest ByCosine(float thresholdDegrees) {
        CreaseTest test(thresholdDegrees);
        test.angleDecidesNearCosine_ = false;
        return test;
    }

    bool operator()(Float3 a, Float3 b) const {
        // The arc cosine is slow, and needed only where its rounding decides.
        const float difference = Dot(a, b) - cosine_;
        if (!angleDecidesNearCosine_ || std::abs(difference) > kDoubt) return !(difference > 0);
        return AngleBetween(a, b) >= radians_;
    }

    float Cosine() const { return cosine_; }
    float Radians() const { return radians_; }

private:
    float radians_;
    float cosine_;
    bool angleDecidesNearCosine_ = true;
};

/// What the faces around one position give a face among them that smooths across the others: the
/// weighted normals of those that meet it below the crease angle, and the votes of those beyond,
/// which count with its own weighted normal instead.
///
/// Asking each face of a fan about every other costs the square of the fan. Here the distinct
/// normals stand in a k-d tree that keeps the sums of each subtree, and a subtree that lies wholly
/// on one side of the crease counts as a whole; only faces near the crease are tested one by one.
/// So a disc's centre costs a pass, and a cone's apex a few tests a face.
///
/// Where many normals lie near the crease from many others (two tight bunches the crease angle
/// apart, or normals strewn at random), those tests would again cost the square of the fan, or
/// nearly. Past a few tests a normal, the answers come from cells of directions instead
/// (`CapSums`), at a cost in proportion to the fan: then a face that meets another within
/// `kTolerance` of the crease angle may count on either side of it. Every other face counts as
/// the test would have it.
class CreaseSums {
public:
    struct Face {
        Float3 normal;  ///< Of unit length, or zero.
        float weight;
        float votes;  ///< How often the face counts.
    };

    struct Sums {
        Float3 smooth;      ///< Of normal x weight x votes.
        float creased = 0;  ///< Of votes.
    };

    /// Up to this many faces, asking each of every other costs less than building the tree.
    static constexpr size_t kMostFacesAskedInTurn = 64;

    /// In radians (about half a degree), when the answers come from cells: the centres of the
    /// cells of two normals are at most this much nearer or farther apart than the normals.
    static constexpr double kTolerance = 2 * CapSums::kCellRadius;

    CreaseSums(std::span<const Face> faces, const CreaseTest& isCrease);

    /// The sums for face `index` of those given.
    const Sums& operator[](size_t index) const { return sums_[normalOf_[index]]; }

    /// Whether the answers came from cells, within `kTolerance`, rather than from tests.
    bool ByCells() const { return byCells_; }

private:
    /// A distinct normal, with the sums of all faces that have it.
    struct Normal {
        Float3 direction;
        Sums sums;
        uint32_t number;  ///< Its class in the partition by normal.
    };

    /// The normals from `begin` to `end`, within a box. Children follow at `firstChild`.
    struct Node {
        Float3 low, high;
        Sums sums;
        uint32_t begin, end;
        uint32_t firstChild = 0;  ///< 0 for a leaf.
    };

    void GroupByNormal(std::span<const Face> faces);
    void PlantTree();
    void Build(uint32_t node);
    bool AnswerByTree(const CreaseTest& isCrease);
    void AnswerByCells(const CreaseTest& isCrease);
    /// False when it would take more than `steps`, which it counts down.
    bool Around(Float3 direction, const CreaseTest& isCrease, Sums& sums, size_t& steps) const;

    std::vector<uint32_t> normalOf_;
    std::vector<Normal> normals_;  ///< The finite ones first, in the order of the tree.
    std::vector<Node> nodes_;
    /// A normal that is not a number meets every other below any angle.
    Sums notFinite_;
    Sums everySmooth_;
    std::vector<Sums> sums_;
    bool byCells_ = false;
};

}  // namespace voxtrel
