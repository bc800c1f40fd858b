#include "render/scene/export/ObjExport.h"

#include <fmt/compile.h>

#include <iterator>

#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/log/Log.h"
#include "foundation/presets/ModelPreset.h"
#include "platform/system/FileSaver.h"
#include "render/gpumodel/GpuModel.h"
#include "render/scene/draw/DrawList.h"
#include "render/scene/draw/ModelBuffers.h"
#include "render/scene/export/ExportedMaterials.h"

namespace voxtrel {
namespace {

/// The inverse of what the OBJ reader does.
constexpr Float3 kToFileAxes{-1, -1, 1};
constexpr Float3 kExtrusionToFileAxes{1, -1, -1};

void AppendVector(std::string& text, std::string_view keyword, Float3 v) {
    fmt::format_to(std::back_inserter(text), FMT_COMPILE("{} {:f} {:f} {:f}\n"), keyword, v.x, v.y,
                   v.z);
}

void AppendUv(std::string& text, Float2 uv) {
    fmt::format_to(std::back_inserter(text), FMT_COMPILE("vt {:f} {:f}\n"), uv.x, uv.y);
}

/// Position, texture coordinate and normal share each number, which counts from 1.
void AppendFace(std::string& text, uint64_t a, uint64_t b, uint64_t c) {
    fmt::format_to(std::back_inserter(text), "f {0}/{0}/{0} {1}/{1}/{1} {2}/{2}/{2}\n", a, b, c);
}

Float2 ToFileUv(Float2 uv) {
    return {uv.x, 1 - uv.y};
}

std::string NameOr(const std::string& name, const char* fallback) {
    return name.empty() ? fallback : ToOneLine(name);
}

bool ReportUnwritten(const std::string& path) {
    LogMessage("Unable to write %s", path.c_str());
    return false;
}

uint64_t CountVertices(std::span<const DrawEntry> entries) {
    uint64_t count = 0;
    for (const DrawEntry& entry : entries) {
        for (size_t mesh = 0; mesh < entry.instances.size(); ++mesh) {
            if (!entry.model->IsEnabled() || !entry.model->IsMeshEnabled(mesh)) continue;
            for (const GpuMeshGroup& group : entry.gpuModel->meshes[mesh].groups) {
                count += uint64_t{3} * group.triangleCount * entry.instances[mesh].size();
            }
        }
    }
    return count;
}

/// Carries the vertices of one mesh instance into the file's space.
struct Placing {
    Placing(const SceneModel& model, const MeshDrawState& state)
        : positions(Matrix4::Scale(GetFlipScale(model)) * state.world),
          normals(positions.Inverse().Transposed()),
          normalSign(model.invertNormals ? -1.0f : 1.0f),
          uv(model.uv),
          reversed(HasReversedWinding(model, state)) {}

    Matrix4 positions;
    Matrix4 normals;
    float normalSign;
    UvTransform uv;
    bool reversed;
};

/// Gathers the texts of the three files in memory, so that a cancel leaves nothing behind.
class SceneWriter {
public:
    SceneWriter(const SceneMaterial& defaultMaterial, const LibraryPaths& library,
                const ExportProgress& progress, uint64_t totalVertices)
        : defaultMaterial_(defaultMaterial),
          materials_(library),
          progress_(progress),
          totalVertices_(totalVertices),
          progressStep_((totalVertices + 99) / 100) {}

    ExportResult GetResult() const { return result_; }

    void AddEntry(const DrawEntry& entry) {
        const SceneModel& model = *entry.model;
        for (const MaterialSlot& slot : model.materialSlots) {
            if (slot.material) materials_.NameOf(*slot.material);
        }

        const MappedBuffer vertices(entry.gpuModel->vertexBuffer.Name());
        const MappedBuffer indices(entry.gpuModel->indexBuffer.Name());
        if (!vertices || !indices) result_ = ExportResult::Failed;
        const Geometry geometry{vertices.As<const ModelVertex>(), indices.As<const uint32_t>()};

        size_t instanceCount = 0;
        for (const auto& list : entry.instances)
            instanceCount = std::max(instanceCount, list.size());
        std::vector<std::string> texts(instanceCount,
                                       "o " + NameOr(model.name, "unnamed_object") + "\n");

        for (size_t mesh = 0; mesh < entry.instances.size(); ++mesh) {
            if (!model.IsMeshEnabled(mesh)) continue;
            for (size_t i = 0; i < entry.instances[mesh].size(); ++i) {
                AddMesh(entry.instances[mesh][i], mesh, geometry, texts[i]);
            }
        }
        for (const std::string& text : texts) objects_ += text;
    }

    /// Only when all three have been written does any of them replace a file.
    bool Save(const std::string& objPath) const {
        const std::string name = GetPathStem(objPath);
        const std::string presetPath = GetFolderOfPath(objPath) + name + kModelPresetExtension;
        const std::string mtlPath = GetFolderOfPath(objPath) + name + ".mtl";

        platform::FileSaver preset(presetPath), mtl(mtlPath), obj(objPath);
        preset.Write(materials_.MakePreset(objPath, name).Bytes());
        mtl.Write(materials_.MakeMtl());
        obj.Write("mtllib " + ToOneLine(name) + ".mtl\n\n");
        for (const std::string* text : {&positions_, &uvs_, &normals_, &objects_}) obj.Write(*text);

        const std::pair<platform::FileSaver&, const std::string&> files[] = {
            {preset, presetPath}, {mtl, mtlPath}, {obj, objPath}};
        for (const auto& [file, path] : files) {
            if (file.Failed()) return ReportUnwritten(path);
        }
        for (const auto& [file, path] : files) {
            if (!file.Commit()) return ReportUnwritten(path);
        }
        return true;
    }

private:
    /// Without indices, the vertices are taken as they come.
    struct Geometry {
        const ModelVertex& Corner(size_t i) const {
            return vertices[indices.empty() ? i : indices[i]];
        }

        std::span<const ModelVertex> vertices;
        std::span<const uint32_t> indices;
    };

    void AddMesh(const MeshInstance& instance, size_t mesh, const Geometry& whole,
                 std::string& text) {
        const SceneModel& model = *instance.item->model;
        const Placing placing(model, *instance.state);
        text += "g " +
                NameOr(mesh < model.meshes.size() ? model.meshes[mesh]->name : "", "unnamed_mesh") +
                "\n";

        const std::vector<GpuMeshGroup>& groups = instance.item->gpuModel->meshes[mesh].groups;
        for (size_t i = 0; i < groups.size() && result_ == ExportResult::Done; ++i) {
            const GpuMeshGroup& group = groups[i];
            const auto slot = GroupMaterials::Of(model, nullptr, group.material, defaultMaterial_);
            text += "usemtl " + materials_.NameOf(*slot.material) + "\n";

            if (const DeformBufferRef* deformed = instance.FindDeformed(i)) {
                const MappedBuffer corners(deformed->buffer);
                if (!corners) result_ = ExportResult::Failed;
                AddTriangles({corners.As<const ModelVertex>()}, group.triangleCount, placing, text);
            } else {
                const auto indices = whole.indices.subspan(size_t{3} * group.firstTriangle);
                AddTriangles({whole.vertices, indices}, group.triangleCount, placing, text);
            }
        }
    }

    void AddTriangles(const Geometry& geometry, size_t count, const Placing& placing,
                      std::string& text) {
        for (size_t triangle = 0; triangle < count && result_ == ExportResult::Done; ++triangle) {
            const uint64_t first = writtenVertices_ + 1;
            for (size_t i = 0; i < 3; ++i) AddVertex(geometry.Corner(3 * triangle + i), placing);
            AppendFace(text, first, first + (placing.reversed ? 2 : 1),
                       first + (placing.reversed ? 1 : 2));
        }
    }

    void AddVertex(const ModelVertex& vertex, const Placing& placing) {
        const Float3 normal = Normalized(placing.normals.TransformDirection(vertex.normal));
        AppendVector(positions_, "v",
                     placing.positions.TransformPoint(vertex.position) * kToFileAxes);
        AppendUv(uvs_, ToFileUv(vertex.uv) * placing.uv.repeat + placing.uv.offset);
        AppendVector(normals_, "vn", normal * placing.normalSign * kToFileAxes);

        ++writtenVertices_;
        const bool due = writtenVertices_ % progressStep_ == 0 && writtenVertices_ < totalVertices_;
        if (due && progress_ && result_ == ExportResult::Done &&
            progress_(int32_t(writtenVertices_ * 100 / totalVertices_))) {
            result_ = ExportResult::Cancelled;
        }
    }

    const SceneMaterial& defaultMaterial_;
    ExportedMaterials materials_;
    const ExportProgress& progress_;
    const uint64_t totalVertices_;
    const uint64_t progressStep_;
    uint64_t writtenVertices_ = 0;
    ExportResult result_ = ExportResult::Done;
    std::string positions_, uvs_, normals_, objects_;
};

}  // namespace

ExportResult WriteSceneObj(const std::string& path, std::span<const DrawEntry> entries,
                           const SceneMaterial& defaultMaterial, const LibraryPaths& library,
                           const ExportProgress& progress) {
    if (entries.empty()) return ExportResult::Done;

    SceneWriter writer(defaultMaterial, library, progress, CountVertices(entries));
    for (const DrawEntry& entry : entries) {
        if (entry.model->IsEnabled()) writer.AddEntry(entry);
        if (writer.GetResult() != ExportResult::Done) return writer.GetResult();
    }
    return writer.Save(path) ? ExportResult::Done : ExportResult::Failed;
}

bool WriteExtrusionObj(const std::string& path, const ModelData& model) {
    std::string text;
    for (const ModelVertex& v : model.vertices)
        AppendVector(text, "v ", v.position * kExtrusionToFileAxes);
    for (const ModelVertex& v : model.vertices)
        AppendVector(text, "vn", v.normal * kExtrusionToFileAxes);
    for (const ModelVertex& v : model.vertices) AppendUv(text, ToFileUv(v.uv));

    for (const ModelMesh& mesh : model.meshes) {
        for (const ModelMaterialGroup& group : mesh.groups) {
            text += fmt::format("usemtl Material{}\n", group.material + 1);
            for (const auto& [a, b, c] : group.triangles) AppendFace(text, a + 1, b + 1, c + 1);
        }
    }
    return SaveFile(path, text) || ReportUnwritten(path);
}

}  // namespace voxtrel
