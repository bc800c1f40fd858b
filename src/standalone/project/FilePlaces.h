#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "standalone/project/JsonTape.h"

namespace voxtrel::standalone {

/// Where a project's description of a scene names each of its files, so that a line about a file
/// can say which part of the project to mend: "layers[1].effects[0].scene.materials.M.textures.
/// diffuse: Texture …/gone.png left out: it cannot be found.". A file is known by the path that
/// the scene stores, and by that path made absolute, since the lines give either.
class FilePlaces {
public:
    /// The value at `at` names the file; its place is found by `FindIn`, which is cheap only for
    /// all of them at once.
    void Note(std::string path, JsonTape::At at);
    /// Finds the places of what was noted, in one walk of the tape that it was noted from.
    void FindIn(const JsonTape& tape);

    /// The places of the file that the line names, in the order of the description.
    std::vector<std::string> PlacesIn(std::string_view line) const;

private:
    std::vector<std::pair<std::string, JsonTape::At>> noted_;
    std::map<std::string, std::vector<std::string>, std::less<>> places_;
};

/// The line, after the places that name its file, when there are any.
std::string WithPlaces(std::string_view line, const std::vector<std::string>& places);

}  // namespace voxtrel::standalone
