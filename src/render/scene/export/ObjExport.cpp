#include "render/scene/export/ObjExport.h"

#include <fmt/compile.h>
#include <fmt/format.h>

#include <cerrno>
#include <iterator>

#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/log/Log.h"
#include "foundation/presets/ModelPreset.h"
#include "platform/system/FileSaver.h"
#include "platform/system/FileSystem.h"
#include "platform/system/MemoryLimits.h"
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

/// Why a file could not be written, in the system's words, after the path unless it is the OBJ
/// file itself, whose export the line is about.
std::string DescribeUnwritten(const std::string& path, const std::string& objPath, int error) {
    const std::string reason = error != 0 ? platform::DescribeSystemError(error) : "";
    LogMessage("Unable to write %s: %s", path.c_str(), reason.c_str());
    if (path == objPath) return reason;
    return "cannot write " + path + (reason.empty() ? "" : ": " + reason);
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

/// The parts of the OBJ file, in its order. Each is written by a pass of its own over all the
/// geometry, so that what is held at a time is one entry's buffers, whatever the file's size.
enum class FilePart { Positions, Uvs, Normals, Objects };
constexpr FilePart kFileParts[] = {FilePart::Positions, FilePart::Uvs, FilePart::Normals,
                                   FilePart::Objects};

/// The fewest bytes that a vertex takes in the file: its three lines at numbers of one digit, and
/// its share of a face. A file that would pass the free space even so is not begun.
constexpr double kLeastBytesPerVertex = 29 + 21 + 29 + 7;

/// Collects text and hands it to the file in pieces of this size.
constexpr size_t kWritePiece = size_t{1} << 20;

/// One entry's buffers, read back from the graphics memory while it lives.
class EntryGeometry {
public:
    explicit EntryGeometry(const DrawEntry& entry)
        : entry_(entry),
          vertices_(entry.gpuModel->vertexBuffer.Name()),
          indices_(entry.gpuModel->indexBuffer.Name()) {}

    bool IsReadable() const { return vertices_ && indices_; }

    /// Visits the corners of the enabled meshes in the order of the file's numbers: by mesh,
    /// instance, material group and triangle. False when a deformed copy cannot be read, or when
    /// `visit` answers false.
    template <typename Visit>
    bool ForEachCorner(Visit&& visit) const {
        const SceneModel& model = *entry_.model;
        for (size_t mesh = 0; mesh < entry_.instances.size(); ++mesh) {
            if (!model.IsMeshEnabled(mesh)) continue;
            for (const MeshInstance& instance : entry_.instances[mesh]) {
                const Placing placing(model, *instance.state);
                const std::vector<GpuMeshGroup>& groups = entry_.gpuModel->meshes[mesh].groups;
                for (size_t i = 0; i < groups.size(); ++i) {
                    if (!VisitGroup(instance, groups[i], i, placing, visit)) return false;
                }
            }
        }
        return true;
    }

private:
    /// Without indices, the vertices are taken as they come.
    struct Corners {
        const ModelVertex& operator[](size_t i) const {
            return vertices[indices.empty() ? i : indices[i]];
        }

        std::span<const ModelVertex> vertices;
        std::span<const uint32_t> indices;
    };

    template <typename Visit>
    bool VisitGroup(const MeshInstance& instance, const GpuMeshGroup& group, size_t index,
                    const Placing& placing, Visit& visit) const {
        const size_t count = size_t{3} * group.triangleCount;
        if (const DeformBufferRef* deformed = instance.FindDeformed(index)) {
            const MappedBuffer buffer(deformed->buffer);
            if (!buffer) return false;
            return VisitCorners({buffer.As<const ModelVertex>()}, count, placing, visit);
        }
        const auto indices = indices_.As<const uint32_t>().subspan(size_t{3} * group.firstTriangle);
        return VisitCorners({vertices_.As<const ModelVertex>(), indices}, count, placing, visit);
    }

    template <typename Visit>
    static bool VisitCorners(const Corners& corners, size_t count, const Placing& placing,
                             Visit& visit) {
        for (size_t i = 0; i < count; ++i) {
            if (!visit(corners[i], placing)) return false;
        }
        return true;
    }

    const DrawEntry& entry_;
    const MappedBuffer vertices_;
    const MappedBuffer indices_;
};

/// Writes the three files pass by pass into temporary files, which replace the old ones only when
/// all three are complete; a cancel or a failure leaves nothing behind.
class SceneWriter {
public:
    SceneWriter(const std::string& objPath, const SceneMaterial& defaultMaterial,
                const LibraryPaths& library, const ExportProgress& progress, uint64_t vertexCount)
        : objPath_(objPath),
          obj_(objPath),
          defaultMaterial_(defaultMaterial),
          materials_(library),
          progress_(progress),
          totalSteps_(std::size(kFileParts) * vertexCount),
          progressStep_((totalSteps_ + 99) / 100) {}

    /// Why the export failed, when a file could not be written: the system's words.
    const std::string& Failure() const { return failure_; }

    ExportResult Write(std::span<const DrawEntry> entries) {
        if (obj_.Failed()) {
            ReportUnwritten(obj_, objPath_);
            return ExportResult::Failed;
        }
        Append("mtllib " + ToOneLine(GetPathStem(objPath_)) + ".mtl\n\n");
        for (const FilePart part : kFileParts) {
            uint64_t firstVertex = 1;
            for (const DrawEntry& entry : entries) {
                if (!entry.model->IsEnabled()) continue;
                const bool written = part == FilePart::Objects ? WriteObjects(entry, firstVertex)
                                                               : WriteVertices(part, entry);
                if (!written) return EndEarly();
            }
        }
        Flush();
        return Save() ? ExportResult::Done : ExportResult::Failed;
    }

private:
    /// A pass stopped: cancelled, at a file that takes no more, or at geometry that cannot be read.
    ExportResult EndEarly() {
        if (result_ == ExportResult::Cancelled) return result_;
        if (obj_.Failed()) ReportUnwritten(obj_, objPath_);
        return ExportResult::Failed;
    }

    bool ReportUnwritten(const platform::FileSaver& file, const std::string& path) {
        failure_ = DescribeUnwritten(path, objPath_, file.Error());
        return false;
    }

    bool WriteVertices(FilePart part, const DrawEntry& entry) {
        const EntryGeometry geometry(entry);
        return geometry.IsReadable() && geometry.ForEachCorner([&](const ModelVertex& vertex,
                                                                   const Placing& placing) {
            switch (part) {
                case FilePart::Positions:
                    AppendVector(text_, "v",
                                 placing.positions.TransformPoint(vertex.position) * kToFileAxes);
                    break;
                case FilePart::Uvs:
                    AppendUv(text_, ToFileUv(vertex.uv) * placing.uv.repeat + placing.uv.offset);
                    break;
                default: {
                    const Float3 normal =
                        Normalized(placing.normals.TransformDirection(vertex.normal));
                    AppendVector(text_, "vn", normal * placing.normalSign * kToFileAxes);
                }
            }
            return Step();
        });
    }

    /// One "o" block for each instance index, with a "g" block for each mesh that has an instance
    /// of that index. The vertices were numbered by mesh and then by instance.
    bool WriteObjects(const DrawEntry& entry, uint64_t& firstVertex) {
        const SceneModel& model = *entry.model;
        for (const MaterialSlot& slot : model.materialSlots) {
            if (slot.material) materials_.NameOf(*slot.material);
        }

        size_t instanceCount = 0;
        std::vector<std::vector<uint64_t>> firstOfInstance(entry.instances.size());
        for (size_t mesh = 0; mesh < entry.instances.size(); ++mesh) {
            instanceCount = std::max(instanceCount, entry.instances[mesh].size());
            if (!model.IsMeshEnabled(mesh)) continue;
            for (size_t i = 0; i < entry.instances[mesh].size(); ++i) {
                firstOfInstance[mesh].push_back(firstVertex);
                firstVertex += CountCorners(entry.gpuModel->meshes[mesh]);
            }
        }

        const std::string objectLine = "o " + NameOr(model.name, "unnamed_object") + "\n";
        for (size_t i = 0; i < instanceCount; ++i) {
            Append(objectLine);
            for (size_t mesh = 0; mesh < entry.instances.size(); ++mesh) {
                if (i >= firstOfInstance[mesh].size()) continue;
                const MeshInstance& instance = entry.instances[mesh][i];
                if (!WriteMesh(model, mesh, instance, firstOfInstance[mesh][i])) return false;
            }
        }
        return true;
    }

    bool WriteMesh(const SceneModel& model, size_t mesh, const MeshInstance& instance,
                   uint64_t first) {
        Append("g " +
               NameOr(mesh < model.meshes.size() ? model.meshes[mesh]->name : "", "unnamed_mesh") +
               "\n");
        const bool reversed = HasReversedWinding(model, *instance.state);
        for (const GpuMeshGroup& group : instance.item->gpuModel->meshes[mesh].groups) {
            const auto slot = GroupMaterials::Of(model, nullptr, group.material, defaultMaterial_);
            Append("usemtl " + materials_.NameOf(*slot.material) + "\n");
            for (uint32_t triangle = 0; triangle < group.triangleCount; ++triangle, first += 3) {
                AppendFace(text_, first, first + (reversed ? 2 : 1), first + (reversed ? 1 : 2));
                for (int corner = 0; corner < 3; ++corner) {
                    if (!Step()) return false;
                }
            }
        }
        return true;
    }

    static uint64_t CountCorners(const GpuMesh& mesh) {
        uint64_t corners = 0;
        for (const GpuMeshGroup& group : mesh.groups) corners += uint64_t{3} * group.triangleCount;
        return corners;
    }

    void Append(std::string_view text) {
        text_ += text;
        if (text_.size() >= kWritePiece) Flush();
    }

    void Flush() {
        obj_.Write(text_);
        text_.clear();
    }

    /// Counts a vertex of a pass, hands a full piece to the file, and reports progress. False
    /// when the user cancelled or the file cannot take more.
    bool Step() {
        if (text_.size() >= kWritePiece) Flush();
        ++steps_;
        const bool due = steps_ % progressStep_ == 0 && steps_ < totalSteps_;
        if (due && progress_ && progress_(int32_t(steps_ * 100 / totalSteps_))) {
            result_ = ExportResult::Cancelled;
        } else if (due && obj_.Failed()) {
            result_ = ExportResult::Failed;
        }
        return result_ == ExportResult::Done;
    }

    /// Only when all three have been written does any of them replace a file.
    bool Save() {
        const std::string name = GetPathStem(objPath_);
        const std::string presetPath = GetFolderOfPath(objPath_) + name + kModelPresetExtension;
        const std::string mtlPath = GetFolderOfPath(objPath_) + name + ".mtl";

        platform::FileSaver preset(presetPath), mtl(mtlPath);
        preset.Write(materials_.MakePreset(objPath_, name).Bytes());
        mtl.Write(materials_.MakeMtl());
        materials_.NoteMissingTextures();

        const std::pair<platform::FileSaver&, const std::string&> files[] = {
            {preset, presetPath}, {mtl, mtlPath}, {obj_, objPath_}};
        for (const auto& [file, path] : files) {
            if (file.Failed()) return ReportUnwritten(file, path);
        }
        for (const auto& [file, path] : files) {
            if (!file.Commit()) return ReportUnwritten(file, path);
        }
        return true;
    }

    const std::string& objPath_;
    platform::FileSaver obj_;
    const SceneMaterial& defaultMaterial_;
    ExportedMaterials materials_;
    const ExportProgress& progress_;
    const uint64_t totalSteps_;
    const uint64_t progressStep_;
    uint64_t steps_ = 0;
    ExportResult result_ = ExportResult::Done;
    std::string text_;
    std::string failure_;
};

}  // namespace

std::string FindExportExcess(const std::string& path, std::span<const DrawEntry> entries) {
    const double leastBytes = double(CountVertices(entries)) * kLeastBytesPerVertex;
    const uint64_t free = platform::GetFreeSpaceBytes(GetFolderOfPath(path));
    if (leastBytes <= double(free)) return {};
    return fmt::format(
        "The export would write at least {} to {}, more than the {} that its disk has free; "
        "export fewer copies, or lower the particle counts, the symmetry of folders or the "
        "models' segments.",
        platform::FormatMemorySize(leastBytes), path, platform::FormatMemorySize(double(free)));
}

ExportResult WriteSceneObj(const std::string& path, std::span<const DrawEntry> entries,
                           const SceneMaterial& defaultMaterial, const LibraryPaths& library,
                           const ExportProgress& progress, std::string* failure) {
    const uint64_t vertexCount = CountVertices(entries);
    if (vertexCount == 0) return ExportResult::Empty;
    SceneWriter writer(path, defaultMaterial, library, progress, vertexCount);
    const ExportResult result = writer.Write(entries);
    if (failure && !writer.Failure().empty()) *failure = writer.Failure();
    return result;
}

bool WriteExtrusionObj(const std::string& path, const ModelData& model, std::string* failure) {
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
    errno = 0;
    if (SaveFile(path, text)) return true;
    const std::string reason = DescribeUnwritten(path, path, errno);
    if (failure) *failure = reason;
    return false;
}

}  // namespace voxtrel
