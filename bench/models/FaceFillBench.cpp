// The faces of model files that are not fans: what their triangles cost as the reader makes them,
// what the tessellator takes to fill them, and what weighing them first takes. A face that the fill
// can afford should cost about what the tessellator takes, and a face that it cannot, its fan.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "geometry/tessellation/Tessellator.h"
#include "models/FaceTriangulation.h"

namespace voxtrel {
namespace {

Float3 OnCircle(double turn, double radius) {
    const double angle = 2 * std::numbers::pi * turn;
    return {float(radius * std::cos(angle)), float(radius * std::sin(angle)), 0};
}

/// A disc whose rim has a notch between every two corners: its corners lie on radii 1 and 0.6 in
/// turn.
std::vector<Float3> NotchedDisc(int corners) {
    std::vector<Float3> disc;
    for (int i = 0; i < corners; ++i)
        disc.push_back(OnCircle(double(i) / corners, i % 2 ? 0.6 : 1));
    return disc;
}

/// A gear whose flat teeth are 0.4 deep, four corners each.
std::vector<Float3> Gear(int teeth) {
    std::vector<Float3> gear;
    for (int tooth = 0; tooth < teeth; ++tooth) {
        for (const auto& [along, radius] :
             {std::pair{0.0, 1.0}, {0.25, 1.0}, {0.5, 0.6}, {0.75, 0.6}})
            gear.push_back(OnCircle((tooth + along) / teeth, radius));
    }
    return gear;
}

/// One quad walked round `times` times, as a face that lists its corners over and over.
std::vector<Float3> QuadWalkedRound(int times) {
    const Float3 quad[] = {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}};
    std::vector<Float3> face;
    for (int i = 0; i < times; ++i) face.insert(face.end(), std::begin(quad), std::end(quad));
    return face;
}

/// A star drawn in one stroke, each corner `step` of `corners` round from the one before: where the
/// step is about half the corners, every edge crosses nearly every other.
std::vector<Float3> Star(int corners, int step) {
    std::vector<Float3> star;
    for (int i = 0; i < corners; ++i)
        star.push_back(OnCircle(double(i * step % corners) / corners, 1));
    return star;
}

void Triangulate(benchmark::State& state, const std::vector<Float3>& face) {
    FaceTriangulator triangulator;
    for (auto _ : state) {
        triangulator.Triangulate(face);
        benchmark::DoNotOptimize(triangulator.Triangles().data());
    }
    state.counters["triangles"] = double(triangulator.Triangles().size());
}

/// The face in the plane z = 0, as the triangulator hands it to the tessellator.
PlaneContours InPlane(const std::vector<Float3>& face) {
    PlaneContours plane;
    for (const Float3 corner : face) plane.points.push_back({corner.x, corner.y});
    plane.EndContour();
    return plane;
}

void Tessellate(benchmark::State& state, const std::vector<Float3>& face) {
    const PlaneContours plane = InPlane(face);
    Tessellator tessellator(WindingRule::NonZero, /*separateTriangles=*/true);
    for (auto _ : state) {
        tessellator.Fill(plane);
        benchmark::DoNotOptimize(tessellator.Triangles().data());
    }
    state.counters["triangles"] = double(tessellator.Triangles().size());
}

/// The weighing alone, as the reader weighs a file before it makes any vertex.
void Weigh(benchmark::State& state, const std::vector<Float3>& face) {
    FaceTriangulator triangulator;
    size_t most = 0;
    for (auto _ : state) {
        most = triangulator.Weigh(face).mostTriangles;
        benchmark::DoNotOptimize(most);
    }
    state.counters["most"] = double(most);
}

const std::vector<Float3> kNotched4000 = NotchedDisc(4000);
const std::vector<Float3> kNotched10000 = NotchedDisc(10000);
const std::vector<Float3> kGear2000 = Gear(2000);
const std::vector<Float3> kLongLine = QuadWalkedRound(234);
const std::vector<Float3> kStar = Star(255, 127);

#define FACE_BENCHMARKS(name, face)                                            \
    BENCHMARK_CAPTURE(Triangulate, name, face)->Unit(benchmark::kMillisecond); \
    BENCHMARK_CAPTURE(Tessellate, name, face)->Unit(benchmark::kMillisecond);  \
    BENCHMARK_CAPTURE(Weigh, name, face)->Unit(benchmark::kMillisecond)

FACE_BENCHMARKS(NotchedDisc4000, kNotched4000);
FACE_BENCHMARKS(NotchedDisc10000, kNotched10000);
FACE_BENCHMARKS(Gear2000Teeth, kGear2000);
FACE_BENCHMARKS(QuadWalkedRound234Times, kLongLine);
FACE_BENCHMARKS(CrossingStar255, kStar);

}  // namespace
}  // namespace voxtrel
