#pragma once

/// What the drivers take of the process's limits as they start and as they draw a frame, and the
/// weighing of that against what the limits leave. A driver that cannot start its threads waits
/// for them for ever, or ends the process, and one that runs out of memory as it compiles or bins
/// ends it too, so nothing starts that does not fit.

#include <cstdint>
#include <optional>
#include <string>

namespace voxtrel {

/// Bytes of address space and of data segment, and tasks: what a driver needs of each, or what
/// the process's limits leave of each.
struct ProcessRoom {
    uint64_t addressSpace = 0;
    uint64_t dataBytes = 0;
    uint64_t tasks = 0;

    /// What the limits leave now. Counting tasks walks every process where the user's limit holds.
    static ProcessRoom Read();
};

using DriverNeeds = ProcessRoom;

/// What a frame will have the OpenGL driver do beside holding its targets, as far as it costs
/// memory: the programs that it compiles as they are first drawn with, and the triangles that it
/// bins.
struct FrameWork {
    bool compiles = false;     ///< No frame of its passes and targets has been drawn before.
    bool properties = false;   ///< It draws the scene's normals, depths or glow first.
    bool reflections = false;  ///< It draws the scene again for its mirrors.
    uint64_t triangles = 0;    ///< Of one pass over the scene, each copy counted.
};

/// The OpenGL driver with its threads and the programs that it builds as it starts, and all the
/// address space that both drivers take, which was measured together.
DriverNeeds GetGLDriverNeeds();
/// The bytes of data that the OpenGL driver takes for `work`, beyond what it holds already.
uint64_t GetFrameDriverBytes(const FrameWork& work);
/// The OpenCL driver of the ray tracer, once OpenGL has started, with its buffers for a frame of
/// `pixels`, and `after`, what the frame will take after it.
DriverNeeds GetRayTracerNeeds(uint64_t pixels, uint64_t after);

/// The first limit that would not hold a driver, with the driver's need and what is left of it.
struct Shortfall {
    enum class Limit { AddressSpace, DataSegment, Tasks };
    Limit limit;
    uint64_t needed;
    uint64_t left;
};

std::optional<Shortfall> FindShortfall(const DriverNeeds& needs, const ProcessRoom& room);

/// "There is not enough memory to start the renderer: …": one line for the host to show.
std::string DescribeRendererShortfall(const Shortfall& shortfall);
/// "The ray tracer is left out: …": the frames go on without it.
std::string DescribeRayTracerShortfall(const Shortfall& shortfall);
/// "There is not enough memory left to draw this frame: …": where its targets fit, but not what
/// the driver does as it draws into them.
std::string DescribeFrameShortfall(const Shortfall& shortfall, const FrameWork& work);

}  // namespace voxtrel
