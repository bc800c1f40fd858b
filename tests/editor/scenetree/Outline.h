/*
 * Converts between scenes and short strings, so that a test can state a whole tree before and
 * after an action in a few characters. FillScene builds from a string, and GetOutline writes one
 * from a list of models.
 */
#pragma once

#include <string>
#include <string_view>

#include "foundation/scene/Scene.h"

/// Scenes written as the tree shows them, from the top down: "CB(ED)A". A letter is a box, and one
/// with brackets an expanded folder.
namespace voxtrel::test {

// Each item is attached at place 0, in front of those before it, so "CBA" is stored as A, B, C.
// The brackets have to match, since a closing one steps up to the parent.
inline void FillScene(Scene& scene, std::string_view outline) {
    SceneModel* folder = nullptr;
    for (size_t i = 0; i < outline.size(); ++i) {
        if (outline[i] == ')') {
            folder = folder->parent;
            continue;
        }
        const bool opens = outline.substr(i + 1).starts_with('(');
        const auto item =
            std::make_shared<SceneModel>(opens ? SourceType::GroupFolder : SourceType::Parametric);
        item->name = std::string(1, outline[i]);
        item->parametric.kind = ParametricKind::Box;
        item->expanded = opens;
        scene.AttachModel(folder, item, KeepPlace::InParent, 0);
        if (opens) folder = item.get();
        // Skips the bracket that was already taken into account.
        i += opens;
    }
}

inline std::string GetOutline(const std::vector<std::shared_ptr<SceneModel>>& list) {
    std::string outline;
    // Read backwards, because the last model of a list is the top row.
    for (auto item = list.rbegin(); item != list.rend(); ++item) {
        outline += (*item)->name.front();
        if ((*item)->IsGroupFolder()) outline += '(' + GetOutline((*item)->children) + ')';
    }
    return outline;
}

// Returns the first model whose name begins with the letter, or null.
inline SceneModel* FindItem(const Scene& scene, char name) {
    for (SceneModel* item : scene.CollectModels()) {
        if (item->name.front() == name) return item;
    }
    return nullptr;
}

}  // namespace voxtrel::test
