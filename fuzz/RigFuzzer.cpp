#include "Fuzzer.h"
#include "models/obj/RigReader.h"

namespace voxtrel::fuzz {

Seeds MakeSeeds() {
    using Pose = std::array<float, 7>;

    // One control, whose one track has one pose, and the bone that it moves.
    ByteWriter file;
    file.Write(1);
    file.Write("control");
    file.Write(Float3());
    file.Write(1);
    file.Write("bone");
    file.Write(1);
    file.Write(Pose{});
    file.Write(1);
    file.Write("bone");
    file.Write("root");
    file.Write(Pose{});
    return {file.Take()};
}

void FuzzOne(ByteView input) {
    static_cast<void>(ReadRig(input));
}

}  // namespace voxtrel::fuzz
