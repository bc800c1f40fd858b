#pragma once

/// What the drivers take of the process's limits as they start and draw a first frame, and the
/// weighing of that against what the limits leave. A driver that cannot start its threads waits
/// for them for ever, or ends the process, so nothing starts that does not fit.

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

/// The OpenGL driver with its threads and a first frame's shader compiles, and all the address
/// space that both drivers take, which was measured together.
DriverNeeds GetGLDriverNeeds();
/// The OpenCL driver of the ray tracer, once OpenGL has started, with its buffers for a frame of
/// `pixels` and the room that a first frame needs after it.
DriverNeeds GetRayTracerNeeds(uint64_t pixels);
/// What the OpenGL driver needs beside a frame's targets, as it compiles the frame's shaders: a
/// software driver's targets must leave it this much.
uint64_t GetFrameDriverReserveBytes();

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

}  // namespace voxtrel
