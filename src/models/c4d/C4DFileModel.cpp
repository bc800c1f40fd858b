/*
 * Loads a C4D document into flat lists of vertices, meshes and materials. `Load` checks the
 * header, sets a budget, has the reader build the document, and then runs its scene walk, which
 * calls back through the converter into the methods that add and assign. These refer to meshes,
 * groups and materials by index, since the vectors move their elements as they grow. What they
 * store is charged through `Spend` first, whose exception ends the walk and is caught in `Load`.
 * Objects that the walk leaves out are tallied, so that `GetRefusal` can explain a model without
 * vertices.
 */
#include "models/c4d/C4DFileModel.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <utility>

#include "c4d/DocumentReader.h"
#include "foundation/files/Bytes.h"
#include "foundation/files/Files.h"
#include "foundation/log/Losses.h"
#include "geometry/ModelBudget.h"
#include "models/c4d/C4DNodeRecord.h"
#include "models/c4d/ReaderHooks.h"

namespace voxtrel {
namespace {

// Generous, because each mesh gets its own copy of the keys of all its ancestors.
constexpr int64_t kModelBytesPerFileByte = 256;

/// A file may draw an object any number of times through instances: a forest of one tree. So what
/// it asks for may come to the share of the model's budget that the store's own vertices take.
int64_t StoreShareOf(uint64_t modelBudget) {
    if (modelBudget == UINT64_MAX) return 0;  // none given
    // One vertex is charged together with one corner, a third of a triangle.
    constexpr uint64_t kStoredPerVertex = sizeof(ModelVertex) + sizeof(Triangle) / 3;
    // Dividing first keeps the intermediate value small, and the cap makes the cast to a signed
    // number lossless.
    return int64_t(std::min<uint64_t>(modelBudget / kBytesPerBuiltVertex * kStoredPerVertex,
                                      uint64_t(INT64_MAX)));
}

/// The first word of a document names the program that wrote it, the second the kind of file.
constexpr std::array<std::string_view, 6> kDocumentMagics{"QC4D", "XC4D", "YC4D",
                                                          "AC4D", "6C4D", "8C4D"};
constexpr std::string_view kDocumentIdent = "C4D6";
constexpr int32_t kProbeForReading = 1;
constexpr size_t kHeaderBytes = kDocumentMagics[0].size() + kDocumentIdent.size();

bool IsDocumentMagic(std::string_view word) {
    return std::ranges::find(kDocumentMagics, word) != kDocumentMagics.end();
}

/// Why a file that can be read is no document, or nothing when it cannot be read at all: that its
/// reader's caller names.
std::string DescribeNonDocument(const std::string& path) {
    const auto header = ReadFile(path, kHeaderBytes);
    // An empty reason keeps `NoteUnreadable` silent.
    if (!header) return {};
    if (header->empty()) return "it is empty";
    if (header->size() < kHeaderBytes) return "it is too short to be a C4D document";
    const std::string_view text = BytesAsText(*header);
    // This runs once the probe has failed, so if the first word is right, it was the second that
    // did not match.
    if (IsDocumentMagic(text.substr(0, 4))) return "it is a C4D file of another kind than a scene";
    return "it does not begin as a C4D document does";
}

/// How the line of an empty model names the objects left out for each reason, one and several.
constexpr std::array<std::pair<std::string_view, std::string_view>, kLeftOutReasons> kLeftOutKinds{{
    {"object hidden from rendering", "objects hidden from rendering"},
    {"object switched off", "objects switched off"},
    {"object on a hidden layer", "objects on a hidden layer"},
    {"primitive saved without its polygons", "primitives saved without their polygons"},
    {"instance whose link leads to no object", "instances whose links lead to no object"},
    {"instance of itself", "instances of themselves"},
    {"instance of nothing that can be drawn", "instances of nothing that can be drawn"},
}};
/// Enough to find them by; the count says how many more there are.
constexpr size_t kLeftOutNamesShown = 3;

/// "a", "a and b", "a, b and c".
std::string JoinClauses(std::span<const std::string> clauses) {
    std::string joined;
    for (size_t i = 0; i < clauses.size(); ++i) {
        if (i > 0) joined += i + 1 == clauses.size() ? " and " : ", ";
        joined += clauses[i];
    }
    return joined;
}

void NoteUnreadable(const std::string& path, const std::string& reason) {
    if (!reason.empty()) NoteLoss(fmt::format("No model can be read from {}: {}.", path, reason));
}

}  // namespace

void C4DFileMaterial::Describe(const C4DMaterialDesc& description) {
    // The old paths are taken out before the assignment overwrites them. A material described
    // twice thus gets the new values, but keeps "a.png" in a slot that the second description
    // leaves empty.
    std::array<std::string, 6> paths = std::move(values_.texturePaths);
    values_ = description;
    for (size_t i = 0; i < paths.size(); ++i) {
        // A texture of a kind that is not read is kept, to be named when it is left out.
        if (values_.texturePaths[i].empty()) values_.texturePaths[i] = paths[i];
    }
}

// A channel's place in `kTextureChannels` is also its slot in `texturePaths`. The pointer leads
// into this material's own string, so it holds until the material is described again or moved.
const char* C4DFileMaterial::GetTexturePath(int channel) const {
    const auto& channels = C4DMaterialDesc::kTextureChannels;
    const auto found = std::ranges::find(channels, channel);
    return found == channels.end() ? kNoTexturePath
                                   : values_.texturePaths[found - channels.begin()].c_str();
}

bool C4DFileModel::Load(const std::string& path, bool importMaterials, bool importAnimation) {
    // Comes first, so that nothing of an earlier load remains when this one fails.
    Clear();
    path_ = path;
    importMaterials_ = importMaterials;
    importAnimation_ = importAnimation;
    if (ProbeC4DDocument(path, kProbeForReading) != 1) {
        NoteUnreadable(path, DescribeNonDocument(path));
        return false;
    }

    // Set anew for each load, before the walk below makes its first charge; `Clear` does not touch
    // it.
    budget_ = c4d::Budget(int64_t(GetFileSizeByPath(path)), kModelBytesPerFileByte,
                          StoreShareOf(memoryBudget_));
    // The converter is handed this model as its store, and the document and the node factory share
    // that one converter.
    SceneConverter converter(*this);
    AlienBaseDocument document(converter);
    // The reader is given the path's bytes as they are: it opens files by UTF-8 paths.
    const c4d::ReadResult read = c4d::ReadDocument(path, document, AlienNodeFactory(converter));
    if (!read) {
        NoteUnreadable(path, read.Describe());
        return false;
    }
    try {
        // Here the store is filled. A charge beyond the budget throws from deep within the walk,
        // leaving meshes and vertices half built, which is why the handler clears them.
        document.ExecuteScene();
    } catch (const C4DOverBudget& refusal) {
        NoteLoss("No model can be read from " + path + ": " + refusal.what());
        Clear();
        return false;
    }
    // Success does not promise anything to draw: a document without polygons also gets here, and
    // `GetRefusal` then tells why.
    return true;
}

std::string C4DFileModel::GetRefusal() const {
    if (!vertices_.empty()) return {};
    std::vector<std::string> clauses;
    for (size_t reason = 0; reason < kLeftOutReasons; ++reason) {
        const auto& [count, names] = leftOut_[reason];
        if (count == 0) continue;
        // The table is indexed by the value of `LeftOut`, as `leftOut_` is, so its rows must
        // follow the order of that enumeration.
        const auto& [one, several] = kLeftOutKinds[reason];
        std::string quoted;
        for (const std::string& name : names) {
            quoted += fmt::format("{}\"{}\"", quoted.empty() ? "" : ", ", name);
        }
        // Five hidden objects read: 5 objects hidden from rendering ("a", "b", "c" and 2 more).
        if (count > names.size()) quoted += fmt::format(" and {} more", count - names.size());
        clauses.push_back(fmt::format("{} {} ({})", count, count == 1 ? one : several, quoted));
    }
    // Nothing was left out either, so the walk met no geometry at all.
    if (clauses.empty()) {
        return path_ + " has no polygons: generators count only when saved with their geometry";
    }
    return fmt::format("{} has nothing to draw: it holds {}.", path_, JoinClauses(clauses));
}

void C4DFileModel::LeaveOut(const std::string& objectName, LeftOut why,
                            const std::string& reference) {
    LeftOutObjects& objects = leftOut_[size_t(why)];
    // Names beyond the first few are neither kept nor charged, so a file with very many such
    // objects costs no more than a counter here.
    if (objects.names.size() < kLeftOutNamesShown) {
        Spend(objectName.size());
        objects.names.push_back(objectName);
    }
    // Counted before the switch, so that the reasons which return without a note still reach
    // `GetRefusal`.
    ++objects.count;

    // What its author chose goes unsaid while something else is drawn: the author's own exports
    // leave it out too.
    switch (why) {
        case LeftOut::HiddenFromRendering:
        case LeftOut::SwitchedOff:
        case LeftOut::OnHiddenLayer: return;
        case LeftOut::PrimitiveWithoutPolygons:
            return NoteLoss(fmt::format(
                "The primitive \"{}\" of {} is left out: the file keeps its settings but not its "
                "polygons; make it a polygon object and save the file again.",
                objectName, path_));
        case LeftOut::InstanceWithoutReference:
            return NoteLoss(
                fmt::format("The instance \"{}\" of {} is left out: its link is empty "
                            "or leads to no object of the file.",
                            objectName, path_));
        case LeftOut::InstanceOfItself:
            return NoteLoss(fmt::format(
                "The instance \"{}\" of {} is left out: its reference \"{}\" leads back to it.",
                objectName, path_, reference));
        case LeftOut::InstanceOfNothingDrawn:
            return NoteLoss(
                fmt::format("The instance \"{}\" of {} is left out: its reference "
                            "\"{}\" holds nothing that can be drawn.",
                            objectName, path_, reference));
    }
}

const FileMaterial* C4DFileModel::GetMaterial(uint32_t index) const {
    return index < materials_.size() ? &materials_[index] : nullptr;
}

// Equal names make separate meshes, unlike in `AddMaterial`. The index stays good until `Clear`,
// as meshes are only appended.
uint32_t C4DFileModel::AddMesh(const std::string& name) {
    Spend(sizeof(C4DFileMesh) + name.size());
    meshes_.emplace_back(name);
    return uint32_t(meshes_.size() - 1);
}

// Must come before triangles or materials are given to the mesh, since those calls do nothing for
// a group that does not exist.
bool C4DFileModel::SetGroupCount(uint32_t mesh, uint32_t count) {
    if (mesh >= meshes_.size()) return false;
    // Widened before multiplying, so that a huge count is charged in full, and charged before the
    // resize, so that a refusal comes before the memory is taken.
    Spend(size_t(count) * sizeof(C4DFileGroup));
    meshes_[mesh].groups.resize(count);
    return true;
}

// Gives the mesh one layer for the object itself, then one for each ancestor in the order
// received: two ancestors make three layers. A second call for the same mesh replaces them.
bool C4DFileModel::AddAnimation(const C4DNodeRecord& record,
                                std::span<const C4DNodeRecord* const> ancestors) {
    // The sign is tested first, as a negative index would turn into a huge one in the cast.
    if (record.meshIndex < 0 || size_t(record.meshIndex) >= meshes_.size()) return false;
    hasAnimation_ = true;

    std::vector<C4DFileAnimationLayer>& layers = meshes_[record.meshIndex].layers;
    layers.clear();
    const auto addLayer = [&](const C4DNodeRecord& from) {
        // Every mesh pays for its own copy of an ancestor's keys, even where several meshes share
        // that ancestor.
        Spend(sizeof(C4DFileAnimationLayer) + from.keys.size() * sizeof(C4DFileKeyframe));
        const ModelAnimationLayer converted = from.ToAnimationLayer();
        C4DFileAnimationLayer& layer = layers.emplace_back();
        layer.position = converted.defaultPosition;
        layer.rotation = converted.defaultRotation;
        layer.scale = converted.defaultScale;
        for (const ModelKeyframe& key : converted.keyframes) {
            layer.keyframes.emplace_back(key.frame, key.value);
        }
    };
    addLayer(record);
    for (const C4DNodeRecord* ancestor : ancestors) addLayer(*ancestor);
    return true;
}

// A name already known is described again rather than added: "Red" given twice is one material,
// with the later values, and both calls return the same index.
uint32_t C4DFileModel::AddMaterial(const std::string& name, const C4DMaterialDesc& description) {
    Spend(sizeof(C4DFileMaterial) + name.size());
    for (const std::string& texturePath : description.texturePaths) Spend(texturePath.size());

    // The index offered is the current size, which is where `emplace_back` then puts the new
    // material. The two steps must stay together for the map to match the vector.
    const auto [entry, isNew] = materialIndices_.try_emplace(name, uint32_t(materials_.size()));
    if (isNew) materials_.emplace_back(name);
    materials_[entry->second].Describe(description);
    return entry->second;
}

uint32_t C4DFileModel::AddDistinctMaterial(const std::string& name,
                                           const C4DMaterialDesc& description) {
    // The name is free by now, so `AddMaterial` is sure to append instead of merging.
    return AddMaterial(FreeMaterialName(name), description);
}

// Three materials named "Mat" become "Mat", "Mat.1" and "Mat.2". If the document has a "Mat.1" of
// its own that came earlier, that suffix is passed over.
std::string C4DFileModel::FreeMaterialName(const std::string& name) {
    if (!materialIndices_.contains(name)) return name;
    // Counting on from the last suffix given keeps a file of many equal names linear.
    uint32_t& suffix = lastSuffixes_[name];
    std::string free;
    do {
        // Each attempt is charged, so a long run of taken suffixes also draws on the budget.
        Spend(name.size());
        free = fmt::format("{}.{}", name, ++suffix);
    } while (materialIndices_.contains(free));
    return free;
}

bool C4DFileModel::AssignMaterialIndex(uint32_t material, uint32_t mesh, uint32_t group) {
    C4DFileGroup* target = FindGroup(mesh, group);
    // Both indices are checked before anything is written, so a false result leaves the group as
    // it was.
    if (!target || material >= materials_.size()) return false;
    target->material = int32_t(material);
    return true;
}

bool C4DFileModel::AssignMaterial(const std::string& name, uint32_t mesh, uint32_t group) {
    C4DFileGroup* target = FindGroup(mesh, group);
    if (!target) return false;

    const auto found = materialIndices_.find(name);
    // An unknown name gets a material with default values, which a later `AddMaterial` of that
    // name fills in. `target` stays valid meanwhile, because adding a material does not touch the
    // meshes.
    target->material =
        int32_t(found != materialIndices_.end() ? found->second : AddMaterial(name, {}));
    return true;
}

// Builds triangles one corner per call. The corner counter is shared by the whole model, so the
// three calls for a triangle must follow each other and name the same group.
void C4DFileModel::AddVertex(uint32_t mesh, uint32_t group, Float3 position, Float3 normal,
                             Float2 uv, bool reuse) {
    C4DFileGroup* target = FindGroup(mesh, group);
    if (!target) return;

    int32_t index = -1;
    if (reuse) {
        // Negated like the stored vertices, or no match would be found. The search runs through
        // the vertices of the whole model, so its cost grows with each one added.
        const ModelVertex wanted{.position = -position, .uv = uv, .normal = -normal};
        const auto found = std::ranges::find(vertices_, wanted);
        if (found != vertices_.end()) index = int32_t(found - vertices_.begin());
    }
    if (index < 0) index = AppendVertex(position, normal, uv);

    if (cornerCounter_ == 0) {
        Spend(sizeof(Triangle));
        // The first corner fills all three places, so that a triangle left unfinished still holds
        // valid indices. Vertices 7, 8 and 9 give {7, 7, 7}, {7, 8, 7} and {7, 8, 9}.
        target->triangles.push_back({index, index, index});
    } else if (!target->triangles.empty()) {
        target->triangles.back()[cornerCounter_] = index;
    }
    cornerCounter_ = (cornerCounter_ + 1) % 3;
}

void C4DFileModel::AddTriangles(uint32_t mesh, uint32_t group, std::span<const int32_t> indices,
                                bool offset) {
    C4DFileGroup* target = FindGroup(mesh, group);
    if (!target) return;

    Spend(indices.size() * sizeof(int32_t));
    // With `offset`, the indices count from the next vertex to be stored, so the triangles must be
    // added before their vertices. With 100 vertices stored, 0, 1, 2 become 100, 101, 102.
    const int32_t first = offset ? int32_t(vertices_.size()) : 0;
    for (size_t k = 0; k < indices.size(); ++k) {
        const int32_t index = indices[k] + first;
        if (k % 3 == 0) {
            target->triangles.push_back({index, index, index});
        } else {
            // A triangle was pushed at the last multiple of three, so `back()` exists. Indices
            // that do not fill a last triangle leave it with its first index repeated: 0, 1, 2, 5
            // give {0, 1, 2} and {5, 5, 5}.
            target->triangles.back()[k % 3] = index;
        }
    }
}

// The vertex belongs to no group; triangles from `AddTriangles` refer to it by its index.
void C4DFileModel::AddLooseVertex(Float3 position, Float3 normal, Float2 uv) {
    AppendVertex(position, normal, uv);
}

void C4DFileModel::Spend(size_t bytes) {
    if (!budget_.Spend(int64_t(bytes))) throw C4DOverBudget();
}

// The pointer holds only until the mesh list or the mesh's groups are resized, so it is looked up
// afresh in each call.
C4DFileGroup* C4DFileModel::FindGroup(uint32_t mesh, uint32_t group) {
    if (mesh >= meshes_.size() || group >= meshes_[mesh].groups.size()) return nullptr;
    return &meshes_[mesh].groups[group];
}

int32_t C4DFileModel::AppendVertex(Float3 position, Float3 normal, Float2 uv) {
    Spend(sizeof(ModelVertex));
    // Position and normal are mirrored through the origin: (1, 2, -3) is stored as (-1, -2, 3).
    // New vertices of either route pass through here, which keeps them consistent.
    vertices_.push_back({.position = -position, .uv = uv, .normal = -normal});
    return int32_t(vertices_.size() - 1);
}

// Leaves the path, the import flags and the budget alone, as `Load` sets those itself.
void C4DFileModel::Clear() {
    materials_.clear();
    materialIndices_.clear();
    lastSuffixes_.clear();
    meshes_.clear();
    vertices_.clear();
    hasAnimation_ = false;
    timeInfo_ = {};
    leftOut_ = {};
    // Otherwise a triangle cut short in one load would shift the corners of the next.
    cornerCounter_ = 0;
}

int32_t ProbeC4DDocument(const std::string& path, int32_t mode) {
    // Without bit 0 the file is not even opened: mode 2 gives 0, mode 3 goes on to read.
    if ((mode & kProbeForReading) == 0) return 0;
    const auto header = ReadFile(path, kHeaderBytes);
    if (!header || header->size() < kHeaderBytes) return 0;

    const std::string_view text = BytesAsText(*header);
    // Both words must match: "QC4DC4D6" passes, while "QC4D" followed by anything else does not.
    return IsDocumentMagic(text.substr(0, 4)) && text.substr(4) == kDocumentIdent ? 1 : 0;
}

}  // namespace voxtrel
