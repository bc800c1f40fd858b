#include "models/obj/ObjParser.h"

#include <algorithm>
#include <span>
#include <unordered_map>

#include <fmt/format.h>

#include "foundation/log/Log.h"
#include "foundation/log/Losses.h"
#include "foundation/text/Text.h"
#include "geometry/ModelBudget.h"
#include "models/FaceTriangulation.h"
#include "models/obj/TextScanning.h"
#include "models/obj/UnnamedNormals.h"
#include "platform/system/LargeBuffers.h"

namespace voxtrel {
namespace {

using namespace obj;

constexpr size_t kLongestKeyword = 16;

// The corners are by far the longest list, and growing it costs more than reading it.
constexpr size_t kTypicalBytesPerCorner = 24;

/// Stands for the normal of a corner whose face names none. An index is never 0 in the file.
constexpr int32_t kUnnamedNormal = 0;

/// Indices from 1 into the three lists. A position or uv that the face leaves out names the first
/// entry; a normal is made from the faces around it.
struct Corner {
    int32_t position = 1;
    int32_t uv = 1;
    int32_t normal = kUnnamedNormal;
};

/// "1", "1/1", "1//1" and "1/1/1".
enum class CornerForm { Position, PositionUv, PositionNormal, PositionUvNormal };

/// The faces of one material group, as the number of corners of each.
struct FaceRun {
    size_t mesh;
    int32_t material;
    std::vector<uint32_t> cornerCounts;
};

size_t CountWords(std::string_view text) {
    size_t count = 0;
    for (SkipBlanks(text); !text.empty(); SkipBlanks(text)) {
        ++count;
        while (!text.empty() && !IsBlank(text.front())) text.remove_prefix(1);
    }
    return count;
}

std::string_view WithoutLeadingSpaces(std::string_view text) {
    while (TakeChar(text, ' ')) continue;
    return text;
}

/// Missing components are 0.
template <size_t kCount>
std::array<float, kCount> ReadComponents(std::string_view text) {
    std::array<float, kCount> values{};
    for (float& value : values) {
        if (!TakeNumber(text, value)) break;
    }
    return values;
}

// Files have y up; models have y down, which is half a turn about z.
Float3 ReadVector(std::string_view text) {
    const auto [x, y, z] = ReadComponents<3>(text);
    return {-x, -y, z};
}

Float3 ReadNormal(std::string_view text) {
    const Float3 normal = ReadVector(text);
    return Dot(normal, normal) == 0 ? normal : Normalized(normal);
}

Float2 ReadUv(std::string_view text) {
    const auto [u, v] = ReadComponents<2>(text);
    return {u, 1 - v};
}

CornerForm FormOf(std::string_view corners) {
    const size_t firstSlash = corners.find('/');
    if (firstSlash == std::string_view::npos) return CornerForm::Position;
    if (corners.find("//") != std::string_view::npos) return CornerForm::PositionNormal;

    const bool hasSecondSlash = corners.find('/', firstSlash + 1) < corners.find(' ', firstSlash);
    return hasSecondSlash ? CornerForm::PositionUvNormal : CornerForm::PositionUv;
}

/// Takes fields from the front of `text`; false unless the corner has all that its form asks for.
bool TakeCorner(std::string_view& text, CornerForm form, Corner& corner) {
    const auto takeField = [&text](int32_t& index) {
        return TakeChar(text, '/') && !text.starts_with(' ') && TakeNumber(text, index);
    };

    if (!TakeNumber(text, corner.position)) return false;
    switch (form) {
        case CornerForm::Position: return true;
        case CornerForm::PositionUv: return takeField(corner.uv);
        case CornerForm::PositionNormal: return TakeChar(text, '/') && takeField(corner.normal);
        case CornerForm::PositionUvNormal: return takeField(corner.uv) && takeField(corner.normal);
    }
    return false;
}

/// A negative index counts back from the end of the list as it is at that line.
int32_t FromStart(int32_t index, size_t listSize) {
    return index < 0 ? int32_t(index + int64_t(listSize) + 1) : index;
}

bool NamesNormals(CornerForm form) {
    return form == CornerForm::PositionNormal || form == CornerForm::PositionUvNormal;
}

/// A normal that the face names as 0 stays off the list, apart from one that it does not name.
int32_t NormalFromStart(int32_t index, size_t listSize) {
    const int32_t fromStart = FromStart(index, listSize);
    return fromStart == kUnnamedNormal ? -1 : fromStart;
}

bool IsInList(int32_t index, size_t listSize) {
    return index >= 1 && size_t(index) <= listSize;
}

/// Outward for a face that winds counter-clockwise seen from outside; zero for one without area.
void SetFaceNormal(std::span<ModelVertex> corners) {
    const Float3 normal =
        Cross(corners[1].position - corners[0].position, corners[2].position - corners[0].position);
    if (Dot(normal, normal) == 0) return;
    for (ModelVertex& corner : corners) corner.normal = Normalized(normal);
}

/// Collects the statements of one file. Faces may name entries that come later in the file, so
/// their indices are checked, and the vertices made, only in `Finish`.
class ObjParser {
public:
    ObjParser(const std::string& path, size_t textSize, uint64_t memoryBudget)
        : path_(path), memoryBudget_(memoryBudget) {
        platform::ReserveLarge(corners_, textSize / kTypicalBytesPerCorner);
    }

    void ReadLine(std::string_view line);
    ParsedObj Finish();

private:
    void UseMaterial(std::string_view name);
    void StartMesh(std::string_view name);
    FaceRun& CurrentRun();
    int32_t FindOrAddMaterial(const std::string& name);
    void ReadFace(std::string_view text);
    bool ReadCorners(std::string_view text);

    /// Weighs the faces of more than four corners that are not fans, into `faceWeights_`.
    size_t CountTriangles();
    bool IsValid(const Corner& corner) const;
    bool AreValid(std::span<const Corner> face) const;
    void GatherPositions(std::span<const Corner> face);
    void AddFace(std::span<const Corner> face, TriangleList& triangles);
    ModelVertex VertexOf(const Corner& corner) const;
    void AddTriangle(std::span<const ModelVertex, 3> corners, TriangleList& triangles);
    void AddFilled(std::span<const Corner> face, const FaceWeight& weight, TriangleList& triangles);
    void NoteFans() const;

    const std::string& path_;
    uint64_t memoryBudget_;
    ParsedObj result_;

    std::vector<Float3> positions_;
    std::vector<Float3> normals_;
    std::vector<Float2> uvs_;
    std::vector<Corner> corners_;
    std::vector<FaceRun> runs_;
    FaceTriangulator triangulator_;
    std::vector<FaceWeight> faceWeights_;  ///< In the order of their faces.
    size_t facesWeighed_ = 0;              ///< Of those, the faces made so far.
    std::vector<Float3> facePositions_;
    std::vector<ModelVertex> facePoints_;  ///< A face's corners, then its crossings.
    size_t fanTriangleCount_ = 0;
    bool faceNormals_ = false;  ///< The file has no normals of its own.
    size_t facesWithoutNormals_ = 0;

    std::unordered_map<std::string, int32_t> materialByName_;
    std::string materialName_{kDefaultMaterialName};
    CornerForm form_ = CornerForm::Position;
    bool newMeshPending_ = true;
    bool newRunPending_ = true;
};

void ObjParser::ReadLine(std::string_view line) {
    const size_t letters = std::ranges::find_if_not(line, IsKeywordLetter) - line.begin();
    if (letters == 0) return;
    const std::string_view keyword = line.substr(0, std::min(letters, kLongestKeyword));
    const std::string_view arguments = line.substr(keyword.size());

    if (keyword == "v") {
        positions_.push_back(ReadVector(arguments));
        // Many files mark the start of an object in no other way.
        newMeshPending_ = true;
    } else if (keyword.starts_with("vn")) {
        normals_.push_back(ReadNormal(arguments));
    } else if (keyword.starts_with("vt")) {
        uvs_.push_back(ReadUv(arguments));
    } else if (keyword == "f") {
        ReadFace(arguments);

    } else if (keyword.starts_with('g')) {
        StartMesh(arguments.substr(arguments.empty() ? 0 : 1));
    } else if (keyword == "usemtl") {
        UseMaterial(WithoutLeadingSpaces(arguments));
    } else if (keyword == "mtllib") {
        if (const std::string_view name = Trim(arguments); !name.empty()) {
            result_.materialLibraries.emplace_back(name);
        }
    } else if (!keyword.starts_with('v') && keyword != "o" && keyword != "s") {
        if (keyword == "l") ++result_.census.lines;
        if (keyword == "p") result_.census.points += CountWords(arguments);
        LogMessage("Unrecognized Obj type: %s (%s)", std::string(keyword).c_str(), path_.c_str());
    }
}

void ObjParser::UseMaterial(std::string_view name) {
    if (!name.empty()) materialName_ = name;
    newRunPending_ = true;
}

void ObjParser::StartMesh(std::string_view name) {
    result_.meshes.emplace_back(std::string(name));
    newMeshPending_ = false;
    newRunPending_ = true;
}

FaceRun& ObjParser::CurrentRun() {
    if (newMeshPending_) StartMesh({});
    if (newRunPending_) {
        runs_.push_back(
            {.mesh = result_.meshes.size() - 1, .material = FindOrAddMaterial(materialName_)});
        newRunPending_ = false;
    }
    return runs_.back();
}

int32_t ObjParser::FindOrAddMaterial(const std::string& name) {
    std::vector<MaterialObj>& materials = result_.materials;
    const auto [entry, isNew] = materialByName_.try_emplace(name, int32_t(materials.size()));
    if (isNew) materials.emplace_back(name);
    return entry->second;
}

void ObjParser::ReadFace(std::string_view text) {
    FaceRun& run = CurrentRun();
    const size_t firstCorner = corners_.size();

    // Nearly every face has the form of the one before, and a line that fits a form entirely
    // cannot have another. That saves a pass over the text.
    if (!ReadCorners(text)) {
        corners_.resize(firstCorner);
        form_ = FormOf(text);
        ReadCorners(text);
    }

    const size_t cornerCount = corners_.size() - firstCorner;
    if (cornerCount < 3) {
        corners_.resize(firstCorner);
        return;
    }
    run.cornerCounts.push_back(uint32_t(cornerCount));
    fanTriangleCount_ += cornerCount - 2;
    ++result_.census.faces;
    if (!NamesNormals(form_)) ++facesWithoutNormals_;
}

/// Appends the corners that have the current form. False when the text holds anything else too.
[[gnu::flatten]] bool ObjParser::ReadCorners(std::string_view text) {
    bool onlyCorners = true;
    for (SkipBlanks(text); !text.empty(); SkipBlanks(text)) {
        Corner corner;
        const bool complete = TakeCorner(text, form_, corner);
        if (complete) {
            corners_.push_back(
                {FromStart(corner.position, positions_.size()), FromStart(corner.uv, uvs_.size()),
                 NamesNormals(form_) ? NormalFromStart(corner.normal, normals_.size())
                                     : kUnnamedNormal});
        }
        if (!complete || !(text.empty() || text.front() == ' ')) {
            onlyCorners = false;
            TakeUntil(text, ' ');
        }
    }
    return onlyCorners;
}

ParsedObj ObjParser::Finish() {
    if (uvs_.empty()) uvs_.emplace_back();
    // A model without normals would take no light, so its faces are lit flat, as they stand.
    faceNormals_ = normals_.empty();
    if (faceNormals_) normals_.emplace_back();

    result_.census.positions = positions_.size();
    // Weighed before the vertices are made, as a model is before it is built: they, and what is
    // built of them, take several times the memory of the lists.
    const size_t triangleCount = CountTriangles();
    CheckModelVertexCount(3.0 * double(triangleCount), memoryBudget_, kFileSettings);

    std::vector<MeshObj>& meshes = result_.meshes;
    platform::ReserveLarge(result_.vertices, 3 * triangleCount);

    std::span<const Corner> corners = corners_;
    for (const FaceRun& run : runs_) {
        GroupObj& group = meshes[run.mesh].groups.emplace_back(run.material);
        group.triangles.reserve(run.cornerCounts.size());
        for (const uint32_t cornerCount : run.cornerCounts) {
            AddFace(corners.first(cornerCount), group.triangles);
            corners = corners.subspan(cornerCount);
        }
    }

    // Only the group at the very end of the file is dropped for being empty.
    if (!meshes.empty()) {
        std::vector<GroupObj>& groups = meshes.back().groups;
        if (!groups.empty() && groups.back().triangles.empty()) groups.pop_back();
    }
    if (!faceNormals_ && facesWithoutNormals_ > 0) {
        MakeUnnamedNormals(result_.meshes, result_.vertices);
    }
    NoteFans();
    return std::move(result_);
}

/// The fans of all faces, and what the faces that are filled add to theirs: the points where
/// they cross themselves, and the triangles about those.
size_t ObjParser::CountTriangles() {
    size_t count = fanTriangleCount_;
    std::span<const Corner> corners = corners_;
    for (const FaceRun& run : runs_) {
        for (const uint32_t cornerCount : run.cornerCounts) {
            const std::span<const Corner> face = corners.first(cornerCount);
            corners = corners.subspan(cornerCount);
            if (face.size() <= 4 || !AreValid(face)) continue;
            GatherPositions(face);
            if (IsFanFace(facePositions_)) continue;
            const FaceWeight& weight =
                faceWeights_.emplace_back(triangulator_.Weigh(facePositions_));
            // Its fan is counted already.
            count = count - (face.size() - 2) + weight.mostTriangles;
        }
    }
    return count;
}

bool ObjParser::IsValid(const Corner& corner) const {
    return IsInList(corner.position, positions_.size()) && IsInList(corner.uv, uvs_.size()) &&
           (corner.normal == kUnnamedNormal || IsInList(corner.normal, normals_.size()));
}

bool ObjParser::AreValid(std::span<const Corner> face) const {
    return std::ranges::all_of(face, [this](const Corner& corner) { return IsValid(corner); });
}

void ObjParser::GatherPositions(std::span<const Corner> face) {
    facePositions_.clear();
    for (const Corner& corner : face) facePositions_.push_back(positions_[corner.position - 1]);
}

/// An unnamed normal is zero until it is made.
ModelVertex ObjParser::VertexOf(const Corner& corner) const {
    return {.position = positions_[corner.position - 1],
            .uv = uvs_[corner.uv - 1],
            .normal = corner.normal == kUnnamedNormal ? Float3() : normals_[corner.normal - 1]};
}

void ObjParser::AddTriangle(std::span<const ModelVertex, 3> corners, TriangleList& triangles) {
    VertexArray& vertices = result_.vertices;
    const int32_t first = int32_t(vertices.size());
    triangles.push_back({first, first + 1, first + 2});
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    if (faceNormals_) SetFaceNormal(std::span(vertices).last(3));
}

void ObjParser::AddFace(std::span<const Corner> face, TriangleList& triangles) {
    if (!AreValid(face)) {
        ++result_.census.facesOffTheLists;
        return;
    }

    if (face.size() > 3) {
        GatherPositions(face);
        if (!IsFanFace(facePositions_)) {
            // Faces of more than four corners were weighed with the file; a quad is a fan from
            // one corner or the next.
            return AddFilled(face,
                             face.size() > 4 ? faceWeights_[facesWeighed_++]
                                             : triangulator_.Weigh(facePositions_),
                             triangles);
        }
    }
    for (size_t k = 1; k + 1 < face.size(); ++k) {
        const std::array corners{VertexOf(face[0]), VertexOf(face[k]), VertexOf(face[k + 1])};
        AddTriangle(corners, triangles);
    }
}

/// A face that is not convex, filled in its plane.
void ObjParser::AddFilled(std::span<const Corner> face, const FaceWeight& weight,
                          TriangleList& triangles) {
    triangulator_.Triangulate(facePositions_, weight);
    facePoints_.clear();
    for (const Corner& corner : face) facePoints_.push_back(VertexOf(corner));
    for (const FaceCrossing& crossing : triangulator_.Crossings()) {
        ModelVertex point{};
        for (size_t k = 0; k < crossing.points.size(); ++k) {
            const ModelVertex& from = facePoints_[crossing.points[k]];
            const float weight = crossing.weights[k];
            point.position += from.position * weight;
            point.uv += from.uv * weight;
            point.normal += from.normal * weight;
        }
        point.normal.Normalize();
        facePoints_.push_back(point);
    }
    for (const auto& [a, b, c] : triangulator_.Triangles()) {
        const std::array corners{facePoints_[a], facePoints_[b], facePoints_[c]};
        AddTriangle(corners, triangles);
    }
}

/// A line for each reason that faces which are not convex got their fans.
void ObjParser::NoteFans() const {
    struct Cause {
        FaceMaking making;
        std::string_view one, many;
    };
    constexpr Cause kCauses[] = {
        {FaceMaking::FanPastCrossings, "it crosses itself too often to fill",
         "they cross themselves too often to fill"},
        {FaceMaking::FanPastTime, "filling it would take too long",
         "filling them would take too long"},
    };
    for (const auto& [making, one, many] : kCauses) {
        const auto count = std::ranges::count(faceWeights_, making, &FaceWeight::making);
        if (count == 1) {
            NoteWarning(
                fmt::format("A face of {} is drawn as a fan from its first corner, which may "
                            "cover what it leaves open: {}.",
                            path_, one));
        } else if (count > 1) {
            NoteWarning(
                fmt::format("{} faces of {} are drawn as fans from their first corners, which "
                            "may cover what they leave open: {}.",
                            count, path_, many));
        }
    }
}

}  // namespace

const char* DescribeForeignEncoding(std::string_view text) {
    constexpr size_t kExamined = 4096;
    constexpr const char* kUtf16 = "it is UTF-16 text, and OBJ files are ASCII or UTF-8";
    const std::string_view start = text.substr(0, kExamined);
    if (start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF")) return kUtf16;
    const size_t zero = start.find('\0');
    if (zero == std::string_view::npos) return nullptr;
    // Text in UTF-16 without a byte-order mark has a zero byte beside each ASCII character.
    const size_t other = zero ^ 1;
    const bool isUtf16 = other < start.size() && start[other] != '\0' && start.size() > zero + 2 &&
                         start[zero + 2] == '\0';
    return isUtf16 ? kUtf16 : "it is not text, as an OBJ file must be";
}

ParsedObj ParseObj(std::string_view text, const std::string& path, uint64_t memoryBudget) {
    ObjParser parser(path, text.size(), memoryBudget);
    ForEachLine(text, [&parser](std::string_view line) { parser.ReadLine(line); });
    return parser.Finish();
}

}  // namespace voxtrel
