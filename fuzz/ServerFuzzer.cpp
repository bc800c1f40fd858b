#include <chrono>
#include <cstdlib>

#include "Fuzzer.h"
#include "SeedScene.h"
#include "host/server/CommandExecutor.h"
#include "host/server/Conversation.h"
#include "host/server/KeptMemory.h"
#include "host/server/RenderLease.h"

namespace voxtrel::fuzz {

/// All that a client sends for two frames.
Seeds MakeSeeds() {
    ByteWriter stream;
    for (const Scene& scene : {MakeSeedScene(), Scene()}) {
        for (const test::Message& message : test::WholeFrame(scene.Save())) {
            stream.WriteBytes(message.Framed());
        }
    }
    return {stream.Take()};
}

/// One connection has the lease to itself: nobody waits, so its term never ends.
constexpr std::chrono::seconds kTerm{10};

void FuzzOne(ByteView input) {
    test::CheckingBackend backend;
    {
        RenderLease lease(backend, kTerm);
        KeptMemory memory;
        CommandExecutor executor(backend, lease, memory, RenderLease::kUnknownPeer);
        for (ByteReader stream(input);;) {
            // A copy of its own, so that reading past a message's end is seen.
            const std::vector<uint8_t> message = stream.ReadArray<uint8_t>(stream.Read<uint32_t>());
            ByteReader reader(message);
            const auto command = reader.Read<ServerCommand>();
            if (reader.Failed() ||
                !executor.Execute(command, reader.ReadBytes(reader.Remaining()))) {
                break;
            }
        }
    }
    if (!backend.IsClean()) std::abort();
}

}  // namespace voxtrel::fuzz
