#include "models/c4d/C4DFileModel.h"

#include "c4d/DocumentReader.h"
#include "foundation/files/Files.h"
#include "foundation/log/Log.h"
#include "models/c4d/ReaderHooks.h"

namespace voxtrel {

bool C4DFileModel::Load(const std::string& path, bool importMaterials, bool importAnimation) {
    path_ = path;
    if (!c4d::IsDocumentFile(path)) return false;

    C4DStore store(contents_, static_cast<int64_t>(GetFileSizeByPath(path)));
    SceneConverter converter(store, importMaterials, importAnimation);
    AlienBaseDocument document(converter);
    if (!c4d::ReadDocument(path, document, AlienNodeFactory(converter))) return false;
    try {
        document.ExecuteScene();
    } catch (const C4DStore::OverBudget& refusal) {
        LogMessage("Cannot import C4D document %s: %s", path.c_str(), refusal.what());
        contents_ = {};
        return false;
    }

    if (contents_.vertices.empty()) {
        LogMessage("%s has no polygons: generators count only when saved with their geometry",
                   path.c_str());
    }
    return true;
}

}  // namespace voxtrel
