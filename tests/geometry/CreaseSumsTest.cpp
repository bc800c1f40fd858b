// The cells of directions, and the sums of a fan's faces taken from them, against plain counting.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "geometry/CapSums.h"
#include "geometry/CreaseSums.h"
#include "geometry/MeshMath.h"

namespace voxtrel::test {
namespace {

using Direction = CapSums::Direction;

double AngleOf(Direction a, Direction b) {
    return std::acos(std::clamp(KXMath::Dot(a, b), -1.0, 1.0));
}

Direction FromAngles(double polar, double longitude) {
    return {std::sin(polar) * std::cos(longitude), std::sin(polar) * std::sin(longitude),
            std::cos(polar)};
}

std::vector<Direction> Scattered(size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::normal_distribution<double> gauss;
    std::vector<Direction> directions;
    while (directions.size() < count) {
        const Direction d(gauss(random), gauss(random), gauss(random));
        if (KXMath::Length(d) > 1e-3) directions.push_back(KXMath::Normalized(d));
    }
    return directions;
}

TEST(CapSums, EveryCellLiesWithinItsRadiusAndHoldsItsCentre) {
    double farthest = 0;
    for (uint32_t row = 0; row < CapSums::kRows; ++row) {
        const uint32_t columns = CapSums::ColumnsOf(row);
        const double width = 2 * std::numbers::pi / columns;
        // A cell's farthest point from its centre is a corner; the cells of a row are alike.
        const Direction centre = CapSums::CentreOf({row, 0});
        for (const uint32_t edge : {row, row + 1}) {
            const double polar = edge * CapSums::kRowHeight;
            farthest = std::max(farthest, AngleOf(centre, FromAngles(polar, 0)));
            farthest = std::max(farthest, AngleOf(centre, FromAngles(polar, width)));
        }
        for (const uint32_t column : {0u, columns / 2, columns - 1}) {
            const CapSums::Cell cell{row, column};
            EXPECT_EQ(CapSums::CellOf(CapSums::CentreOf(cell)), cell) << row << " " << column;
        }
    }
    EXPECT_LE(farthest, CapSums::kCellRadius);
    EXPECT_GT(farthest, 0.99 * CapSums::kCellRadius);
    for (const Direction pole : {Direction(0, 0, 1), Direction(0, 0, -1), Direction(1, 0, 0)}) {
        EXPECT_LE(AngleOf(pole, CapSums::CentreOf(CapSums::CellOf(pole))), CapSums::kCellRadius);
    }
}

TEST(CapSums, CapsHoldTheCellsWhoseCentresTheyHold) {
    const std::vector<Direction> directions = Scattered(3000, 3);
    std::vector<CapSums::Cell> cells;
    std::vector<CapSums::Value> values;
    for (size_t i = 0; i < directions.size(); ++i) {
        cells.push_back(CapSums::CellOf(directions[i]));
        values.push_back({directions[i], double(i % 7 + 1)});
    }
    const CapSums caps(cells, values);
    const std::vector<CapSums::Cell> centres(cells.begin(), cells.begin() + 200);

    for (const double degrees : {0.0, 0.2, 5.0, 35.0, 90.0, 150.0, 179.9, 180.0}) {
        const double radians = degrees * std::numbers::pi / 180;
        const std::vector<CapSums::Value> sums = caps.Within(centres, radians);
        for (size_t q = 0; q < centres.size(); ++q) {
            // Cells on the very edge may count either way.
            double sure = 0, doubtful = 0;
            for (size_t i = 0; i < cells.size(); ++i) {
                const double angle =
                    AngleOf(CapSums::CentreOf(centres[q]), CapSums::CentreOf(cells[i]));
                if (std::abs(angle - radians) < 1e-9) {
                    doubtful += values[i].count;
                } else if (angle < radians) {
                    sure += values[i].count;
                }
            }
            EXPECT_GE(sums[q].count, sure - 1e-6) << degrees << " degrees, cap " << q;
            EXPECT_LE(sums[q].count, sure + doubtful + 1e-6) << degrees << " degrees, cap " << q;
        }
    }
}

/// Faces whose normals `normals` gives, weighed and counted in turn by small whole numbers.
std::vector<CreaseSums::Face> FacesOf(const std::vector<Direction>& normals) {
    std::vector<CreaseSums::Face> faces;
    for (size_t i = 0; i < normals.size(); ++i) {
        faces.push_back({Float3(normals[i]), float(i % 3 + 1), float(i % 2 + 1)});
    }
    return faces;
}

/// Each face's sums lie between those of the plain test at the threshold less and more the
/// tolerance: only faces that meet it that near the threshold may count either way. Tells whether
/// the sums came from cells.
bool ExpectWithinTolerance(const std::vector<CreaseSums::Face>& faces, float degrees) {
    const CreaseTest isCrease(degrees);
    const CreaseSums sums(faces, isCrease);
    const double radians = degrees * kDegreesToRadians;
    const double tolerance = CreaseSums::kTolerance + 1e-6;
    size_t offending = 0;
    for (size_t i = 0; i < faces.size(); ++i) {
        double leastCreased = 0, mostCreased = 0;
        Float3 smooth;
        float doubt = 0;
        for (const CreaseSums::Face& face : faces) {
            const double angle = AngleBetween(faces[i].normal, face.normal);
            if (angle >= radians - tolerance) mostCreased += face.votes;
            if (angle >= radians + tolerance) leastCreased += face.votes;
            const Float3 part = face.normal * face.weight * face.votes;
            if (std::abs(angle - radians) <= tolerance) {
                doubt += Length(part);
            } else if (!isCrease(faces[i].normal, face.normal)) {
                smooth += part;
            }
        }
        const CreaseSums::Sums& got = sums[i];
        offending += got.creased < leastCreased - 1e-3 || got.creased > mostCreased + 1e-3 ||
                     Length(got.smooth - smooth) > doubt + 1e-3f * (1 + Length(smooth));
    }
    EXPECT_EQ(offending, 0u) << "at " << degrees << " degrees";
    return sums.ByCells();
}

TEST(CreaseSums, FromCellsWithinTheToleranceOfThePlainTest) {
    // Two bunches the threshold apart, so tight that the faces of one meet those of the other
    // within rounding of it; and normals anywhere.
    std::mt19937 random(5);
    std::normal_distribution<double> gauss(0, 1e-5);
    std::vector<Direction> bunches;
    for (int i = 0; i < 3000; ++i) {
        const double angle = (i % 2 == 0 ? 0 : 35 * std::numbers::pi / 180) + gauss(random);
        bunches.push_back(
            KXMath::Normalized(Direction(std::sin(angle), gauss(random), std::cos(angle))));
    }
    EXPECT_TRUE(ExpectWithinTolerance(FacesOf(bunches), 35));
    // At the ends of the range the tree decides nearly everything as a whole.
    for (const float degrees : {0.0f, 35.0f, 120.0f, 180.0f}) {
        const bool byCells = ExpectWithinTolerance(FacesOf(Scattered(3000, 9)), degrees);
        EXPECT_TRUE(byCells || degrees == 0 || degrees == 180) << degrees;
    }
}

TEST(CreaseSums, FacesWithoutAreaAndNotNumbersBesideTheCells) {
    std::vector<CreaseSums::Face> faces = FacesOf(Scattered(3000, 4));
    faces.push_back({Float3(0), 1, 1});
    faces.push_back({Float3(0, -0.0f, 0), 1, 2});
    faces.push_back({Float3(NAN), 1, 1});
    for (const float degrees : {35.0f, 120.0f}) {
        EXPECT_TRUE(ExpectWithinTolerance(std::vector(faces.begin(), faces.end() - 1), degrees));
        const CreaseSums sums(faces, CreaseTest(degrees));
        const size_t zero = faces.size() - 3, notANumber = faces.size() - 1;
        // A zero normal meets every face at a right angle.
        EXPECT_EQ(sums[zero].creased, degrees < 90 ? 3000 / 2 * 3 + 3 : 0) << degrees;
        EXPECT_TRUE(std::isnan(sums[notANumber].smooth.x));
        EXPECT_TRUE(std::isnan(sums[0].smooth.x));
    }
}

}  // namespace
}  // namespace voxtrel::test
