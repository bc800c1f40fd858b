#include "Fuzzer.h"
#include "geometry/ModelData.h"
#include "models/obj/ModelObj.h"

namespace voxtrel::fuzz {

Seeds MakeSeeds() {
    Seeds seeds = ReadSamples(".obj");
    const ByteView both = TextAsBytes(
        "mtllib a.mtl\nv 0 0 0\nv 1 0 0\nv 0 1e1 0\nvt 0.5 0.5\nvn 0 0 1\ng Part\nusemtl A\n"
        "f 1 2 3\nf 1/1 2/1 3/1\nf 1//1 2//1 3//1\nf -3/1/1 -2/1/1 -1/1/1 1/1/1\n"
        "newmtl A\nKd 1 0 0\nNs 5\nd -halo 0.5\nmap_Kd -o 1 1 -s 2 2 -mm 1 0 a b.png\n"
        "refl -type sphere c.hdr\n");
    seeds.emplace_back(both.begin(), both.end());
    return seeds;
}

// Each reader skips the other's statements, so one text serves as the model and as its library.
void FuzzOne(ByteView input) {
    WriteScratchFile("a.mtl", input);
    ModelObj reader;
    if (!reader.Load(WriteScratchFile("fuzz.obj", input), true, true)) return;
    static_cast<void>(ModelData::BuildFromFileModel(reader));
}

}  // namespace voxtrel::fuzz
