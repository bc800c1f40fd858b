#pragma once

/// How a render engine has the machine's server run the steps of `RenderBackend`.
///
/// A message is an int32 length, then that many bytes: an int32 `ServerCommand` and its payload
/// (see WireRecords.h). Each is answered with an int32 `ServerReply`. A command that the server
/// does not know is answered with `Done`; one that is malformed or out of order ends the
/// connection, and so do `TurnOver` and `KeptWaiting`. While a command runs, or waits for the lock,
/// the server sends `Working` every `kHeartbeatInterval` ahead of the reply, so that a client can
/// tell a server that works at its frame from one that has stopped.
///
///     Lock; SetOutput; the texture layers                 for each instance of the layer
///     SetScene, SetLights; SetupFrame                     from here on, only for the last one
///     for each sub-frame:
///         SetDepthOfField
///         for each instance: outlines, scene, emitter layers, settings, camera; BuildParticles
///         for each sample: SetRequest; SetRender for each instance; RenderSample
///     EndFrame, or AbortFrame
///     Unlock

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>

namespace voxtrel {

enum class ServerCommand : int32_t {
    Unlock = -1,
    Lock = 0,
    SetOutput = 1,        ///< `FrameOutput`
    Greet = 2,            ///< `BuildStamp`; fails unless it is the server's.
    SelectInstance = 10,  ///< An int64 of the client's choice, 0 at first. Others act on it.
    SetupFrame = 50,      ///< `RenderSettings`

    // A layer is a descriptor and then, unless that is empty, its pixels. The numbers of the
    // texture maps and of the groups' emitters run on from these.
    DescribeOverrideLayer = 60,
    OverrideLayerPixels = 61,
    DescribeTextureMap = 70,
    TextureMapPixels = 80,
    DescribeEmitterLayer = 90,
    EmitterLayerPixels = 100,

    SetOutline = 110,       ///< `OutlineHeader`
    SetContour = 111,       ///< `ContourHeader`, then its points.
    SetComp = 112,          ///< `CompFormat`
    SetDepthOfField = 120,  ///< `DepthOfFieldBlock`
    BuildParticles = 150,
    SetScene = 160,      ///< A scene stream.
    SetLights = 170,     ///< Any number of `SceneLight`.
    SetSettings = 180,   ///< `InstanceValues`
    SetCamera = 185,     ///< `CameraBlock`
    SetRender = 190,     ///< An int64, the instance's place on its layer.
    SetRequest = 195,    ///< `RenderSettings`; begins a sample.
    RenderSample = 200,  ///< A float, the number of samples with this one.

    EndFrame = 1000,  ///< `Done` is followed by the output's pixels.
    /// `Done` is followed by an int32 length and the lines of what the instance's frame left out,
    /// each ended by a line break.
    GetLosses = 1010,
    AbortFrame = 2000,
    ReleaseInstance = 5000,
};

constexpr ServerCommand operator+(ServerCommand first, int offset) {
    return ServerCommand{static_cast<int32_t>(first) + offset};
}

enum class ServerReply : int32_t {
    Failed = 0,
    Done = 1,
    TooManyParticles = 2,
    Busy = 3,      ///< To a greeting: the server has no room for another connection.
    TurnOver = 4,  ///< Others wait for the lock, which this client has held long enough.
    Working = 5,   ///< Comes ahead of the reply of a command that runs long, as often as it takes.
    /// In place of a reply, as the server hangs up: the client, holding the lock, kept it waiting
    /// for a message longer than it allows, or rested while others waited.
    KeptWaiting = 6,
};

inline constexpr std::chrono::seconds kHeartbeatInterval{1};

/// For receiving a word of the framing straight into its variable.
template <typename Word>
std::span<uint8_t> WritableBytesOf(Word& word) {
    return {reinterpret_cast<uint8_t*>(&word), sizeof word};
}

inline constexpr uint16_t kDefaultServerPort = 52740;

/// The most that a message carries after its command, and a reply after its first word.
inline constexpr size_t kMaxPayloadBytes = size_t{1} << 30;
inline constexpr int32_t kMaxImageSide = 32768;
inline constexpr int64_t kMaxContours = 1 << 18;
inline constexpr int64_t kMaxInstances = 4096;  ///< Of a connection, and of a layer.

}  // namespace voxtrel
