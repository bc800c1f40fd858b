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

    if (const auto rigFile = ReadFile(RigPathOf(path))) {
        if (std::optional<ObjRig> rig = ReadRig(*rigFile)) {
            hasNodes_ = true;
            nodes_ = std::move(rig->nodes);
            nodeMap_ = std::move(rig->nodeMap);
        }
    }

    ParsedObj parsed = ParseObj(BytesAsText(*text), path);
    vertices_ = std::move(parsed.vertices);
    meshes_ = std::move(parsed.meshes);
    materials_ = std::move(parsed.materials);
    if (!parsed.materialLibrary.empty()) {
        materialLibraryPath_ = ResolveReferencedPath(parsed.materialLibrary, path);
    }

    if (importMaterials && !materialLibraryPath_.empty() && !materials_.empty()) {
        if (const auto library = ReadFile(materialLibraryPath_)) {
            ReadMtl(BytesAsText(*library), materials_);
        }
    }
    return true;
}

}  // namespace voxtrel
