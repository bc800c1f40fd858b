#include "standalone/project/FilePlaces.h"

#include <fmt/format.h>

#include <algorithm>
#include <span>

namespace voxtrel::standalone {
namespace {

using At = JsonTape::At;

struct Target {
    At at;
    size_t noted;  ///< Which of the noted files.
};

/// Gives each target that lies inside `container` its place, in one pass over the items that hold
/// them: the targets are sorted, so that every item is passed once.
void FindPlaces(const JsonTape& tape, At container, const std::string& place,
                std::span<const Target> targets, std::vector<std::string>& found) {
    const bool isObject = tape.KindOf(container) == JsonTape::Kind::Object;
    At item = JsonTape::First(container);
    for (size_t index = 0; !targets.empty(); ++index) {
        const At value = isObject ? item + 1 : item;
        const At next = tape.Next(value);
        const auto inside =
            std::ranges::find_if(targets, [&](const Target& t) { return t.at >= next; });
        const std::span<const Target> held(targets.begin(), inside);
        targets = std::span<const Target>(inside, targets.end());
        if (!held.empty()) {
            const std::string itemPlace =
                isObject ? (place.empty() ? "" : place + ".") + std::string(tape.Text(item))
                         : fmt::format("{}[{}]", place, index);
            const auto deeper =
                std::ranges::find_if(held, [&](const Target& t) { return t.at != value; });
            for (auto t = held.begin(); t != deeper; ++t) found[t->noted] = itemPlace;
            if (deeper != held.end()) {
                FindPlaces(tape, value, itemPlace, std::span(deeper, held.end()), found);
            }
        }
        item = next;
    }
}

/// A line gives a path as a word of its own: at its start ("…/a.c4d has nothing to draw"), after a
/// blank or a parenthesis, and before one, a colon, or the full stop that ends the line. A path may
/// hold blanks itself.
bool MayStartPath(std::string_view line, size_t at) {
    return at == 0 || (at < line.size() && (line[at - 1] == ' ' || line[at - 1] == '('));
}

bool MayEndPath(std::string_view line, size_t end) {
    return end == line.size() || line[end] == ' ' || line[end] == ':' || line[end] == ')' ||
           (line[end] == '.' && end + 1 == line.size());
}

}  // namespace

void FilePlaces::Note(std::string path, JsonTape::At at) {
    noted_.emplace_back(std::move(path), at);
}

void FilePlaces::FindIn(const JsonTape& tape) {
    std::vector<Target> targets;
    targets.reserve(noted_.size());
    for (size_t i = 0; i < noted_.size(); ++i) targets.push_back({noted_[i].second, i});
    std::ranges::sort(targets, {}, &Target::at);
    std::vector<std::string> found(noted_.size());
    if (!targets.empty()) FindPlaces(tape, JsonTape::kRoot, "", targets, found);

    for (const Target& target : targets) {
        std::vector<std::string>& places = places_[noted_[target.noted].first];
        const std::string& place = found[target.noted];
        if (!place.empty() && std::ranges::find(places, place) == places.end()) {
            places.push_back(place);
        }
    }
    noted_.clear();
}

// Each word that may be a path is looked up, so that a line costs the same however many files the
// scene names.
std::vector<std::string> FilePlaces::PlacesIn(std::string_view line) const {
    std::vector<std::string> places;
    for (size_t start = 0; start < line.size(); ++start) {
        if (!MayStartPath(line, start)) continue;
        for (size_t end = start + 1; end <= line.size(); ++end) {
            if (!MayEndPath(line, end)) continue;
            const auto found = places_.find(line.substr(start, end - start));
            if (found == places_.end()) continue;
            for (const std::string& place : found->second) {
                if (std::ranges::find(places, place) == places.end()) places.push_back(place);
            }
        }
    }
    return places;
}

std::string WithPlaces(std::string_view line, const std::vector<std::string>& places) {
    if (places.empty()) return std::string(line);
    return fmt::format("{}: {}", fmt::join(places, ", "), line);
}

}  // namespace voxtrel::standalone
