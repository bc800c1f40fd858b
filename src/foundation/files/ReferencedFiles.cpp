/*
 * Answers where a named file is, from cheapest to dearest: an earlier answer, the path as named,
 * then a search by leaf name near the referrer. Resolve and Find both go through Ask and differ
 * only in what they make of a miss. The search is shared: SearchNextFolder adds one folder at a
 * time to candidates_, and FindNearby reads that index before it asks for more.
 */
#include "foundation/files/ReferencedFiles.h"

#include <algorithm>
#include <ranges>

#include "foundation/files/Paths.h"
#include "foundation/text/Text.h"

namespace voxtrel {
namespace {

/// The referrer's folder is depth 0.
constexpr int kDeepestSearch = 3;

}  // namespace

// folder_ is empty or ends in "/", so names can be appended to it directly.
ReferencedFiles::ReferencedFiles(std::string_view referrer)
    : folder_(referrer.empty() ? "" : GetFolderOfPath(NormalizePath(referrer))),
      hasReferrer_(!referrer.empty()) {
    pending_.push_back({folder_, 0});
}

std::string ReferencedFiles::Resolve(std::string_view referenced) {
    return Ask(referenced).path;
}

std::string ReferencedFiles::Find(std::string_view referenced) {
    const Answer& answer = Ask(referenced);
    return answer.found ? answer.path : std::string();
}

const ReferencedFiles::Answer& ReferencedFiles::Ask(std::string_view referenced) {
    static const Answer kNone;
    if (referenced.empty() || !hasReferrer_) return kNone;

    std::string path(referenced);
    std::erase_if(path, [](char c) { return c == '\n' || c == '\r'; });
    path = NormalizePath(path);
    if (IsRelativePath(path)) path = folder_ + path;

    // The key is the normalized full path, so "tex\a.png" and "tex/a.png" share one answer. Misses
    // are kept too, and are not searched for again.
    const auto [answer, isNew] = answers_.try_emplace(path);
    if (isNew) {
        std::string found = listings_.FindRegularFile(path);
        if (found.empty()) found = FindNearby(GetPathLeaf(path));
        answer->second = found.empty() ? Answer{path, false} : Answer{std::move(found), true};
    }
    return answer->second;
}

std::string ReferencedFiles::FindNearby(const std::string& name) {
    const std::string folded = ToLower(name);
    // Counts candidates already rejected; later folders only append to the list, so the next round
    // resumes there.
    size_t examined = 0;
    do {
        const auto found = candidates_.find(folded);
        // In a do-while, `continue` goes on to the condition, so the next folder is still
        // searched.
        if (found == candidates_.end()) continue;
        const std::vector<Candidate>& list = found->second;
        while (examined < list.size()) {
            // Within one folder the exact spelling comes before any other. A folder of the name,
            // such as one called TEX.PNG beside tex.png, holds no file.
            const uint32_t folder = list[examined].folder;
            const Candidate* chosen = nullptr;
            // A folder's entries are added in one go, so its candidates are adjacent.
            for (; examined < list.size() && list[examined].folder == folder; ++examined) {
                const Candidate& candidate = list[examined];
                if (!candidate.entry->info.isRegularFile) continue;
                if (!chosen || candidate.entry->name == name) chosen = &candidate;
            }
            if (chosen) return searched_[folder] + chosen->entry->name;
        }
    } while (SearchNextFolder());
    return {};
}

bool ReferencedFiles::SearchNextFolder() {
    if (pending_.empty()) return false;
    PendingFolder next = std::move(pending_.back());
    pending_.pop_back();

    // The index that next.path is about to get in searched_, which FindNearby uses to rebuild the
    // full path.
    const auto number = static_cast<uint32_t>(searched_.size());
    searched_.push_back(next.path);
    const FolderListings::Listing& listing = listings_.Of(next.path);
    for (const platform::FolderEntry& entry : listing.entries) {
        // The pointer leads into the listing, which listings_ has to keep in place.
        candidates_[ToLower(entry.name)].push_back({number, &entry});
    }
    if (next.depth < kDeepestSearch) {
        // pending_ is a stack: for subfolders a and b, b is pushed first, so a and all below it
        // are searched before b.
        for (const platform::FolderEntry& entry : std::views::reverse(listing.entries)) {
            if (entry.info.isFolder)
                pending_.push_back({next.path + entry.name + '/', next.depth + 1});
        }
    }
    return true;
}

}  // namespace voxtrel
