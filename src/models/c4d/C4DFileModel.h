#pragma once

#include "models/FileModel.h"

namespace voxtrel {

/// Reads the polygon objects of a C4D document, with their materials and keyframes. Generators are
/// not evaluated: they count as far as the document has stored their geometry. Loads share no
/// state, so several may run at once.
class C4DFileModel final : public FileModel {
public:
    bool Load(const std::string& path, bool importMaterials, bool importAnimation) override;
};

}  // namespace voxtrel
