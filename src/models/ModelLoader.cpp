#include "models/ModelLoader.h"

#include <algorithm>
#include <memory>

#include "foundation/files/ContentPack.h"
#include "foundation/files/Folders.h"
#include "foundation/log/Log.h"
#include "foundation/log/Losses.h"
#include "foundation/scene/ModelSettings.h"
#include "geometry/ModelBudget.h"
#include "geometry/pdfparser/OutlineImport.h"
#include "geometry/primitives/ParametricModel.h"
#include "models/BuiltInModels.h"
#include "models/LibraryPaths.h"
#include "models/ModelFormats.h"
#include "models/SideFiles.h"
#include "platform/system/Clock.h"

namespace voxtrel {
namespace {

constexpr const char* kModelCacheName = "model_cache_2";
/// Under this and a model's path the cache keeps what the load that wrote the record said, one line
/// each, so that a load from the cache says it again: why a file gave no geometry, or what of it
/// the model lacks. No stored path begins so: stored paths come from Windows, where no name holds a
/// "|". Records of earlier releases hold one line here, why they gave no geometry.
constexpr std::string_view kSaidKeyPrefix = "|refusal|";
constexpr char kLineBreak = '\n';

std::string SaidKey(const std::string& path) {
    return std::string(kSaidKeyPrefix) + path;
}

/// A model, what its reader said of it, and what it was made of.
struct Imported {
    ModelData model;
    std::vector<std::string> said;
    bool namesMissingFiles = false;  ///< The reader named them when it read the file.
    FileStamps sideFiles;
};

std::optional<ModelData> DecodeRecord(ByteView record) {
    ModelData model;
    if (!model.Deserialize(record)) return std::nullopt;
    return model;
}

void Say(const std::string& line) {
    if (!line.empty()) NoteLoss(line);
}

// A reader's exceptions only mean that the file is unreadable. A model past the budget, and a
// failed allocation, go on to the caller, which tells the user that the model is too large.
std::optional<Imported> Import(std::unique_ptr<FileModel> reader, const std::string& path,
                               bool importAnimation) {
    try {
        const LossScope said;
        const double startMs = platform::GetTimeMs();
        if (!reader->Load(path, /*importMaterials=*/true, importAnimation)) return std::nullopt;
        Imported imported{.namesMissingFiles = reader->NamesMissingFiles(),
                          .sideFiles = StampSideFiles(reader->GetSideFiles())};
        Say(reader->GetRefusal());
        LogMessage("Loading Model: %.2f ms", platform::GetTimeMs() - startMs);
        imported.model = ModelData::BuildFromFileModel(*reader);
        imported.said = said.Noted().Lines();
        return imported;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const ModelTooLargeError&) {
        throw;
    } catch (...) {
        return std::nullopt;
    }
}

/// What the load said, beside its record; nothing when it said nothing.
void StoreSaidLines(CacheFile& cache, const std::string& key, std::span<const std::string> said) {
    if (said.empty()) {
        cache.Remove(SaidKey(key));
        return;
    }
    std::string lines;
    for (const std::string& line : said) lines += line + kLineBreak;
    cache.Write(SaidKey(key), TextAsBytes(lines));
}

void StoreInCache(const std::string& key, const Imported& imported, const FileStamp& source) {
    CacheFile& cache = GlobalModelCache();
    // Its model changes once they are there, and a later load names them again.
    if (imported.namesMissingFiles) {
        cache.Remove(key);
        cache.Remove(SaidKey(key));
        return;
    }
    try {
        // A record carries the files that made it, its own and those beside it, as they were then.
        std::vector<uint8_t> record = imported.model.Serialize(uint32_t(source.version.size));
        AppendStamps(record, source, imported.sideFiles);
        cache.Write(key, record);
    } catch (const std::bad_alloc&) {
        // The model is usable without its record; it will be parsed again next time.
    }
    StoreSaidLines(cache, key, imported.said);
}

/// Whether a record holds for the very file that it was made of, as it was then, and the files
/// beside it: one restored with its old time, or another put in its place, is parsed again.
bool IsRecordOf(ByteView bytes, const std::string& path) {
    const std::optional<StampedRecord> stamped = SplitStamps(bytes);
    return stamped && stamped->source == StampFile(path) && AreUnchanged(stamped->sideFiles);
}

/// What the load that wrote the record said of it.
void SayCachedLines(const std::string& key) {
    const CacheFile::Entry entry = GlobalModelCache().Find(SaidKey(key));
    const std::string lines(entry.data.begin(), entry.data.end());
    for (size_t start = 0; start < lines.size();) {
        const size_t end = std::min(lines.find(kLineBreak, start), lines.size());
        Say(lines.substr(start, end - start));
        start = end + 1;
    }
}

std::vector<uint32_t> FindMeshOfEachVertex(const ModelData& model) {
    std::vector<uint32_t> meshOfVertex(model.vertices.size());
    for (uint32_t mesh = 0; mesh < model.meshes.size(); ++mesh) {
        for (const ModelMaterialGroup& group : model.meshes[mesh].groups) {
            for (const Triangle& triangle : group.triangles) {
                for (const int32_t vertex : triangle) meshOfVertex[vertex] = mesh;
            }
        }
    }
    return meshOfVertex;
}

}  // namespace

CacheFile& GlobalModelCache() {
    static CacheFile cache;
    return cache;
}

ModelLoader::ModelLoader(const LibraryPaths& library) : library_(library) {
    GlobalModelCache().SetFile(MakeProductDataFolder() + kModelCacheName,
                               CacheFile::Access::ReadWrite);
}

std::optional<ModelData> ModelLoader::BuildModelData(const ModelSettings& item,
                                                     OutlineShape* extruded,
                                                     FileStamps* sideFiles) const {
    switch (item.sourceType) {
        case SourceType::DefaultModel: return BuildDefaultModel();
        case SourceType::UnitPlane: return BuildUnitPlane();
        case SourceType::LibraryFile:
        case SourceType::ImportedFile:
        case SourceType::Sequence: return ReadModelFile(item, sideFiles);
        case SourceType::Parametric: {
            ModelData model;
            BuildParametricModel(model, item.parametric, memoryBudget);
            return model;
        }
        case SourceType::LayerExtrusion:
        case SourceType::FileExtrusion: {
            const std::optional<OutlineShape> outline = ReadOutline(item);
            if (!outline) break;
            if (extruded) *extruded = *outline;
            return BuildExtrudedModel(*outline, item.extrusion, hostLayer, memoryBudget);
        }
        case SourceType::GroupFolder: break;
    }
    return std::nullopt;
}

void ModelLoader::GetModelVertices(const ModelSettings& item, VertexArray& vertices,
                                   std::vector<uint32_t>* meshOfVertex) const {
    if (item.sourceType == SourceType::UnitPlane) return;
    std::optional<ModelData> model;
    try {
        model = BuildModelData(item);
    } catch (const ModelTooLargeError& error) {
        LogMessage("No vertices of %s: %s", item.path.c_str(), error.what());
    }
    if (!model) return;
    if (meshOfVertex) *meshOfVertex = FindMeshOfEachVertex(*model);
    vertices = std::move(model->vertices);
}

bool ModelLoader::LoadModel(const ModelSettings& item, ModelData& model,
                            FileStamps* sideFiles) const {
    std::unique_ptr<FileModel> reader = CreateFileModel(item.path);
    if (!reader) return false;
    reader->SetMemoryBudget(memoryBudget);

    const std::string path = library_.GetAbsolutePath(item.path);
    // Taken first, so that a file which changes while it is read leaves a record that is stale.
    const FileStamp source = StampFile(path);

    std::optional<Imported> imported =
        Import(std::move(reader), path, item.sourceType != SourceType::Sequence);
    if (!imported) {
        LogMessage("Failed to load model: %s", path.c_str());
        return false;
    }

    StoreInCache(item.path, *imported, source);
    model = std::move(imported->model);
    if (sideFiles) *sideFiles = std::move(imported->sideFiles);
    return true;
}

std::optional<ModelData> ModelLoader::FindCachedModel(const ModelSettings& item,
                                                      FileStamps* sideFiles) const {
    CacheFile& cache = GlobalModelCache();
    const std::string path = library_.GetAbsolutePath(item.path);
    // Judged where it lies in the cache, so that a stale record, which may be gigabytes, is passed
    // over without being read. The file's whole state at the load decides, and not its time beside
    // the record's: a file dated ahead of the clock is as current as any other.
    bool ofAnotherRelease = false;
    const std::optional<CacheFile::Entry> entry =
        cache.Find(item.path, [&](ByteView record, double /*writtenMs*/) {
            const std::optional<ModelData::RecordStamp> stamp = ModelData::ReadStamp(record);
            if (!stamp) return false;
            ofAnotherRelease = stamp->version != ModelData::kRecordVersion;
            return !ofAnotherRelease && IsRecordOf(record, path);
        });
    if (entry && ofAnotherRelease) {
        // Another release wrote this cache, so none of its records is of use.
        cache.Clear();
        return std::nullopt;
    }
    if (!entry || !*entry) return std::nullopt;

    std::optional<StampedRecord> stamped = SplitStamps(entry->data);
    if (!stamped) return std::nullopt;
    std::optional<ModelData> model = DecodeRecord(stamped->record);
    if (model) SayCachedLines(item.path);
    if (model && sideFiles) *sideFiles = std::move(stamped->sideFiles);
    return model;
}

const OutlineShape* ModelLoader::FindHostOutline(int32_t customPath) const {
    const bool exists = customPath >= 0 && customPath < kCustomPathCount &&
                        size_t(customPath) < hostOutlines.size();
    return exists ? &hostOutlines[customPath] : nullptr;
}

std::optional<ModelData> ModelLoader::ReadModelFile(const ModelSettings& item,
                                                    FileStamps* sideFiles) const {
    if (const std::optional<PackPath> packPath = PackPath::Split(item.path)) {
        ContentPack pack(library_.GetAbsolutePath(packPath->pack));
        return DecodeRecord(pack.Find(packPath->member).data);
    }

    if (std::optional<ModelData> cached = FindCachedModel(item, sideFiles)) return cached;
    ModelData model;
    if (!LoadModel(item, model, sideFiles)) return std::nullopt;
    return model;
}

std::optional<OutlineShape> ModelLoader::ReadOutline(const ModelSettings& item) const {
    if (item.sourceType == SourceType::LayerExtrusion) {
        const OutlineShape* outline = FindHostOutline(item.extrusion.customPath);
        return outline ? std::optional(*outline) : std::nullopt;
    }

    if (item.HasStoredOutline()) return item.outline;
    OutlineImport import;
    if (!LoadPdfOutlines(import, library_.GetAbsolutePath(item.path))) return std::nullopt;
    return import.ToOutlineShape();
}

}  // namespace voxtrel
