/*
 * Loads an OBJ model into the members that the model's getters hand out. Load reads the text,
 * looks for the rig beside it, has the text parsed, and last lets the material libraries fill in
 * the materials that the parser made. A file that can be read but gives no geometry still loads,
 * and leaves its reason in `refusal_` for GetRefusal.
 */
#include "models/obj/ModelObj.h"

#include <algorithm>

#include <fmt/format.h>

#include "foundation/files/Bytes.h"
#include "foundation/files/Files.h"
#include "foundation/files/ReferencedFiles.h"
#include "foundation/log/Losses.h"
#include "models/obj/MtlReader.h"
#include "models/obj/ObjParser.h"
#include "models/obj/RigReader.h"

namespace voxtrel {
namespace {

// Swaps the last three characters without looking for a dot: "a/car.obj" gives "a/car.vrd".
std::string RigPathOf(const std::string& objPath) {
    constexpr std::string_view kRigExtension = "vrd";
    return objPath.substr(0, objPath.size() - kRigExtension.size()).append(kRigExtension);
}

// The words are views into `text`, so they must not outlive it.
std::vector<std::string_view> SplitAtBlanks(std::string_view text) {
    std::vector<std::string_view> words;
    for (size_t start = text.find_first_not_of(' '); start != std::string_view::npos;
         start = text.find_first_not_of(' ', start)) {
        // The last word has no blank after it; `find` then gives npos, which the minimum turns
        // into the end of the text.
        const size_t end = std::min(text.find(' ', start), text.size());
        words.push_back(text.substr(start, end - start));
        start = end;
    }
    return words;
}

// The first cause that fits wins, so faces with bad indices are reported even when the file also
// has lines or loose points. Each answer is a clause that GetRefusal puts after a colon.
std::string_view DescribeEmptyCensus(const ObjCensus& census) {
    if (census.facesOffTheLists > 0) return "its faces name vertices that it does not have";
    if (census.lines > 0) return "it has lines but no faces, and only faces are drawn";
    if (census.positions > 0 || census.points > 0) {
        return "it has points but no faces, and only faces are drawn";
    }
    return "it holds no vertices and no faces";
}

}  // namespace

// Expects a new object: `sideFiles_` is only added to, and an earlier `refusal_` is not cleared.
bool ModelObj::Load(const std::string& path, bool importMaterials, bool /*importAnimation*/) {
    path_ = path;
    const auto text = ReadFile(path);
    // Whoever asked for the model says why a file that cannot be read is not.
    if (!text) return false;
    if (text->empty()) {
        NoteLoss("No model can be read from " + path + ": it is empty.");
        return false;
    }
    if (const char* encoding = DescribeForeignEncoding(BytesAsText(*text))) {
        refusal_ = encoding;
        return true;
    }

    // Named also where it is not, so that a rig file put there later makes a kept model stale.
    const std::string rigPath = RigPathOf(path);
    const std::string foundRig = ResolveFileCase(rigPath);
    sideFiles_.push_back(foundRig.empty() ? rigPath : foundRig);
    // A rig that is absent or cannot be read does not stop the load; the model just has no nodes.
    if (const auto rigFile = foundRig.empty() ? std::nullopt : ReadFile(foundRig)) {
        if (std::optional<ObjRig> rig = ReadRig(*rigFile)) {
            hasNodes_ = true;
            nodes_ = std::move(rig->nodes);
            nodeMap_ = std::move(rig->nodeMap);
        }
    }

    ParsedObj parsed = ParseObj(BytesAsText(*text), path, memoryBudget_);
    vertices_ = std::move(parsed.vertices);
    meshes_ = std::move(parsed.meshes);
    materials_ = std::move(parsed.materials);
    if (vertices_.empty()) refusal_ = DescribeEmptyCensus(parsed.census);

    // The parser adds a material only when a face uses it, so a file without faces looks for no
    // library and reports none missing. `materials_` must be filled by now, because the libraries
    // write into it.
    if (importMaterials && !materials_.empty()) ReadMaterialLibraries(parsed.materialLibraries);
    return true;
}

std::string ModelObj::GetRefusal() const {
    if (refusal_.empty()) return {};
    return "No model can be read from " + path_ + ": " + refusal_ + ".";
}

// Libraries are read in the order named, and a later one overwrites the values that it also sets
// for the same material.
void ModelObj::ReadMaterialLibraries(std::span<const std::string> names) {
    ReferencedFiles files(path_);
    for (const std::string& name : names) {
        std::vector<std::string> found{files.Find(name)};
        // A statement may name several files, though few programs write more than one.
        if (found[0].empty() && name.find(' ') != std::string::npos) {
            std::vector<std::string> each;
            for (const std::string_view word : SplitAtBlanks(name))
                each.push_back(files.Find(word));
            // The split counts only if every word is a file. With "a.mtl b.mtl" and no b.mtl,
            // `found` keeps its one empty entry, and the whole name is reported once.
            if (std::ranges::none_of(each, &std::string::empty)) found = std::move(each);
        }
        for (const std::string& library : found) ReadMaterialLibrary(library, files.Resolve(name));
    }
}

// A library that was found but cannot be read ends in the same loss as one not found, and only one
// that was read joins `sideFiles_`.
void ModelObj::ReadMaterialLibrary(const std::string& found, const std::string& named) {
    if (!found.empty()) {
        if (const auto library = ReadFile(found)) {
            sideFiles_.push_back(found);
            ReadMtl(BytesAsText(*library), materials_);
            return;
        }
    }
    // The materials keep their defaults, which is not what the file asks for.
    namesMissingFiles_ = true;
    NoteLoss(fmt::format("Material library {} left out: {}.", found.empty() ? named : found,
                         found.empty() ? "it cannot be found" : DescribeFailedRead(found)));
}

}  // namespace voxtrel
