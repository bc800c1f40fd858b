/*
 * Shows one library model as a grid item and turns clicks, drags and menu choices into requests to
 * the editor. On construction a model file looks for its thumbnail in the UI cache, and on a miss
 * queues a render whose result comes back through OnRenderFinished and is stored for the next
 * time. The render job holds a plain pointer to the item, so OnDestroy has to cancel it.
 */
#include "editor/library/models/ModelObject.h"

#include "editor/context/FileManager.h"
#include "editor/context/UIModel.h"
#include "editor/library/catalog/FileThumbnails.h"
#include "editor/library/common/ThumbnailSettings.h"
#include "render/scene/VoxtrelRenderer.h"
#include "ui/kx/dialogs/KXPopupMenu.h"

namespace voxtrel {
namespace {

enum Command { kShowInExplorer = 1, kReplace };

constexpr KXPoint kItemSize(105, 84);

}  // namespace

ModelObject::ModelObject(KXObject* parent, EditorContext& editor, LibraryModel model)
    : LibraryItem(parent, editor, kItemSize), model_(std::move(model)) {
    // A preset keeps the thumbnail that came with its LibraryModel, so it neither reads the cache
    // nor queues a render.
    if (model_.isPreset) return;
    model_.thumbnail = FindModelThumbnail(editor.GetUICache(), model_.path, GetFile());
    if (model_.thumbnail.IsEmpty()) RequestThumbnail();
}

void ModelObject::OnDestroy() {
    editor_.GetRenderThread().CancelJobs(*this);
}

std::string ModelObject::GetFile() const {
    return editor_.GetRenderer().GetLibrary().GetAbsolutePath(model_.path);
}

void ModelObject::RequestThumbnail() {
    const auto model = std::make_shared<SceneModel>(SourceType::LibraryFile);
    model->path = model_.path;
    model->normalizeSize = true;

    RenderQueue& queue = editor_.GetRenderThread();
    queue.QueueRender(
        {.model = std::make_shared<UIModel>(queue, SelectionSet::InitWithItem(model.get())),
         .callback = this,
         .size = kModelThumbnailSize,
         .settings = GetModelThumbnailSettings(editor_.GetScene())});
    AwaitThumbnail();
}

void ModelObject::OnRenderFinished(UIModel*, Bitmap pixels, intptr_t) {
    // An empty picture is not stored, so the cache gets no blank entry, but the arrival is still
    // reported, because RequestThumbnail has announced a wait.
    if (!pixels.IsEmpty()) {
        model_.thumbnail = std::move(pixels);
        StoreModelThumbnail(editor_.GetUICache(), model_.path, GetFile(), model_.thumbnail);
    }
    OnThumbnailArrived();
}

void ModelObject::OnPaint(KXPaintContext& context) {
    PaintFramed(context, kModelThumbnailSize.y, HexColor(0xff959595));
}

std::optional<DraggedItem> ModelObject::GetDraggedItem() const {
    return DraggedItem{
        .kind = LibraryDrag::ModelFile, .path = model_.path, .packPath = model_.packPath};
}

void ModelObject::OnClick() {
    const auto options = editor_.ChooseImportOptions(model_.path, /*sequence=*/false);
    if (!options) return;
    editor_.AddModel({.path = model_.GetReference(),
                      .sourceType = SourceType::LibraryFile,
                      .options = *options});
}

void ModelObject::ShowMenu() {
    KXPopupMenu menu(this);
    // Replacing needs one definite target, so the entry is disabled with nothing or several things
    // selected.
    menu.AddItem(kReplace, "Replace Current Model", /*ticked=*/false,
                 /*enabled=*/editor_.GetSelection().GetEntries().size() == 1);
    // The entry is left out for a model that has a pack path.
    if (model_.packPath.empty()) {
        menu.AddSeparator();
        menu.AddItem(kShowInExplorer, "Show in Explorer");
    }

    const int choice = menu.ShowAtCursor();
    if (choice == kShowInExplorer) ShowFileInManager(*this, GetFile());
    if (choice != kReplace) return;
    // Unlike OnClick, this asks for no import options and leaves that field at its default.
    editor_.AddModel({.path = model_.GetReference(),
                      .sourceType = SourceType::LibraryFile,
                      .replaceSelected = true});
}

}  // namespace voxtrel
