#include "models/c4d/C4DFileModel.h"

#include "c4d/DocumentReader.h"
#include "foundation/log/Log.h"
#include "models/c4d/ReaderHooks.h"

namespace voxtrel {

bool C4DFileModel::Load(const std::string& path, bool importMaterials, bool importAnimation) {
    path_ = path;
    if (!c4d::IsDocumentFile(path)) return false;

    C4DStore store(contents_);
    SceneConverter converter(store, importMaterials, importAnimation);
    AlienBaseDocument document(converter);
    if (!c4d::ReadDocument(path, document, AlienNodeFactory(converter))) return false;
    document.ExecuteScene();

    if (contents_.vertices.empty()) {
        LogMessage("%s has no polygons: generators count only when saved with their geometry",
                   path.c_str());
    }
    return true;
}

}  // namespace voxtrel
