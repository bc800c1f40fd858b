#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "c4d/math/C4DMatrix.h"

namespace c4d {
class BaseObject;
class PolygonObject;
}  // namespace c4d

namespace voxtrel {

/// One object on the way from an instance down to what it shows, and whether it is a reference
/// that an instance shows in its own place.
struct ShownStep {
    const c4d::BaseObject* object = nullptr;
    bool replaced = false;
};

/// The way from an instance down to a part that it shows, outermost first, in pieces that the
/// parts taking the same way share: an instance of an instance adds one piece in front of each
/// part of the one that it shows, and copies none.
struct ShownWay {
    std::shared_ptr<const std::vector<ShownStep>> steps;
    std::shared_ptr<const ShownWay> inner;
};

/// One part of what an instance shows, as it stands within the instance, with what it takes from
/// the objects on the way to it: enough to draw it in the place of any instance that shows it,
/// without climbing that way again.
struct ShownPart {
    enum class Kind : uint8_t {
        Mesh,       ///< a polygon object
        EmptyMesh,  ///< a polygon object without valid polygons: its mesh is added, and stays empty
        Gate,       ///< an instance on the way, which is named if what is above hides it
        /// All that another instance shows, which is too much to copy: its parts stand where
        /// this one puts them, and take what this one gives as though they had been copied.
        Showing,
    };
    Kind kind = Kind::Mesh;
    const c4d::PolygonObject* polygons = nullptr;
    const struct InstanceShowing* showing = nullptr;
    /// The part is the reference itself, which stands where its instance puts it.
    bool replaced = false;
    /// Something on the way has animation tracks.
    bool moves = false;
    /// In the instance's axes.
    c4d::C4DMatrix place = c4d::kIdentityMatrix;
    /// Of its mesh; none for the instance's own name. For a showing, the name that its parts
    /// without one take.
    std::optional<std::string> name;
    /// The object that is named as hidden from rendering when what is above the instance hides
    /// it, and that name (none for the instance's own); none when an object on the way decides.
    const c4d::BaseObject* hiddenAs = nullptr;
    std::optional<std::string> hiddenName;
    /// The objects on the way whose texture tags or mirror images reach the part, outermost
    /// first: the others leave it as it is.
    std::vector<const c4d::BaseObject*> painters;
    /// Every object on the way, which animating the part needs. Kept only for an animated load.
    std::shared_ptr<const ShownWay> way;
};

/// What an instance shows, worked out once for the load, and copied into each instance that shows
/// that instance.
struct InstanceShowing {
    std::vector<ShownPart> parts;
    size_t meshes = 0;   ///< parts with polygons
    size_t chosen = 0;   ///< objects left out wherever it is shown, by their author's choice
    bool named = false;  ///< it leads into a loop, which was named
    std::string referenceName;
};

}  // namespace voxtrel
