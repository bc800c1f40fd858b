#include "models/obj/ModelObj.h"

#include "foundation/files/Bytes.h"
#include "foundation/files/Files.h"
#include "models/obj/MtlReader.h"
#include "models/obj/ObjParser.h"
#include "models/obj/RigReader.h"

namespace voxtrel {
namespace {

std::string RigPathOf(const std::string& objPath) {
    constexpr std::string_view kRigExtension = "vrd";
    return objPath.substr(0, objPath.size() - kRigExtension.size()).append(kRigExtension);
}

}  // namespace

bool ModelObj::Load(const std::string& path, bool importMaterials, bool /*importAnimation*/) {
    path_ = path;
    const auto text = ReadFile(path);
    if (!text || text->empty()) return false;

    ParsedObj parsed = ParseObj(BytesAsText(*text), path);
    contents_ = std::move(parsed.model);

    if (const auto rig = ReadFile(RigPathOf(path))) ReadRig(*rig, contents_);

    if (importMaterials && !parsed.materialLibrary.empty() && !contents_.materials.empty()) {
        const auto library = ReadFile(ResolveReferencedPath(parsed.materialLibrary, path));
        if (library) ReadMtl(BytesAsText(*library), contents_.materials);
    }
    return true;
}

}  // namespace voxtrel
