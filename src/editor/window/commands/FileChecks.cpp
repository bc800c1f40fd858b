/*
 * Looks after the files a scene refers to: one part relinks paths and offers a dialog for the
 * rest, the other warns about textures above the size limit. The public size checks differ in what
 * they look through, but come down to the same test of a single path and the same dialog. That
 * dialog can switch off the preference which the test reads, and so silence later checks.
 */
#include "editor/window/commands/FileChecks.h"

#include <algorithm>

#include "editor/relink/RelinkCommands.h"
#include "foundation/log/Log.h"
#include "foundation/text/Format.h"
#include "platform/system/Clock.h"
#include "render/gpumodel/TextureSizes.h"
#include "render/scene/VoxtrelRenderer.h"
#include "ui/kx/dialogs/KXPopupDialog.h"

namespace voxtrel {
namespace {

constexpr int kSmallestSizeLimit = 1024;

constexpr char kAdviceForMany[] =
    "Textures will be downscaled to fit.\n\n"
    "Note: You can change textures size limit in Preferences.";
constexpr char kAdviceForOne[] =
    "Texture will be downscaled to fit.\n\n"
    "Note: You can change size limit in Preferences.";

}  // namespace

void CheckMissingFiles(EditorContext& editor) {
    const double startMs = platform::GetTimeMs();
    Scene& scene = editor.GetScene();
    LibraryPaths& library = editor.GetRenderer().GetLibrary();
    // Paths in the models, the materials and the environment are relinked in place before the
    // offer, so that the dialog is left with what could not be found this way.
    for (SceneModel* model : scene.CollectModels()) library.RelinkModelFiles(*model);
    for (const auto& material : scene.materials) library.RelinkMaterialTextures(material.get());
    library.RelinkPath(scene.environment.path);

    OfferToRelinkMissingFiles(editor);
    LogMessage("Relink Check: %.2fms", platform::GetTimeMs() - startMs);
}

// Each level doubles the limit: level 0 gives 1024 and level 2 gives 4096. It is worked out once,
// so an object made before the preference changes keeps the old limit.
TextureSizeCheck::TextureSizeCheck(EditorContext& editor, KXObject& owner)
    : editor_(editor),
      owner_(owner),
      limit_(kSmallestSizeLimit << editor.GetRenderer().GetRenderer().GetPrefs().textureSizeLevel) {
}

void TextureSizeCheck::CheckModelTextureSizes(const SceneModel& model) const {
    const auto isOversized = [this](const MaterialSlot& slot) {
        return slot.material && ShouldWarn(*slot.material);
    };
    // Stops at the first oversized material, so a model brings up one warning however many of its
    // textures are too large. Slots without a material are passed over.
    if (std::ranges::any_of(model.materialSlots, isOversized)) {
        ShowTextureSizeWarning("Model has materials with textures", kAdviceForMany);
    }
}

void TextureSizeCheck::CheckMaterialTextureSizes(const SceneMaterial& material) const {
    if (ShouldWarn(material)) ShowTextureSizeWarning("Material has textures", kAdviceForMany);
}

void TextureSizeCheck::CheckTextureSize(const std::string& path) const {
    if (ShouldWarn(path)) ShowTextureSizeWarning("Texture is", kAdviceForOne);
}

// An empty path or a switched-off warning returns before the image file is looked at.
bool TextureSizeCheck::ShouldWarn(const std::string& path) const {
    if (path.empty() || !editor_.GetPreferences().showLargeMapWarning) return false;
    VoxtrelRenderer& renderer = editor_.GetRenderer();
    const TextureSize size = GetImageFileSize(renderer.GetLibrary().GetAbsolutePath(path),
                                              renderer.GetRenderer().GetTextureManager());
    // One side is enough, and a side equal to the limit passes: with a limit of 2048, 2048x2048 is
    // accepted and 2049x16 is not.
    return size.width > limit_ || size.height > limit_;
}

bool TextureSizeCheck::ShouldWarn(const SceneMaterial& material) const {
    return std::ranges::any_of(material.channels, [this](const TextureChannel& channel) {
        return ShouldWarn(channel.path);
    });
}

void TextureSizeCheck::ShowTextureSizeWarning(const char* subject, const char* advice) const {
    KXPopupDialog warning(&owner_, "Texture Size Warning",
                          FormatText("%s larger than %dx%d.\n%s", subject, limit_, limit_, advice),
                          KXPopupDialog::Buttons::Ok, /*offerDontShowAgain=*/true);
    warning.DoModal();
    if (warning.DontShowAgain()) editor_.GetPreferences().showLargeMapWarning = false;
}

}  // namespace voxtrel
