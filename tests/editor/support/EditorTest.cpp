/*
 * Drives one editor window per test on a renderer that all tests share. The constructor fetches
 * the renderer, Open builds the window from `scene` and `memory`, and SaveAndClose copies both
 * back before deleting it, so a later Open continues from there. Everything that touches `editor`
 * needs Open first; WriteLibraryFile does not, and files written before Open are there for its
 * rescan.
 */
#include "editor/support/EditorTest.h"

#include <optional>

#include "foundation/files/Files.h"
#include "foundation/files/Folders.h"
#include "foundation/files/Paths.h"
#include "foundation/images/DefaultEnvironments.h"
#include "render/scene/VoxtrelRenderer.h"

namespace voxtrel::test {
namespace {

/// The first frame of a run compiles shaders, on a processor that may be busy.
constexpr int kRenderPatienceMs = 240'000;

/// One for all tests, so that each shader is compiled once. Freed while the drivers are loaded.
class SharedRenderer : public ::testing::Environment {
public:
    VoxtrelRenderer& Get(const std::string& libraryRoot) {
        // EXPECT rather than ASSERT, which may only be used in functions that return void.
        EXPECT_TRUE(InstallDefaultEnvironments(libraryRoot));
        if (!models_) {
            EXPECT_EQ(renderer_.emplace().InitGL(), StartupResult::Ready);
            EXPECT_EQ(models_.emplace(*renderer_).Init(libraryRoot), 0);
            // A GL context can be current in only one thread at a time, so this thread gives it up
            // after the set-up.
            renderer_->ReleaseContext();
        }
        models_->GetLibrary().SetRoot(libraryRoot);
        return *models_;
    }

    void TearDown() override {
        // The models were built on the renderer, so they go first.
        models_.reset();
        renderer_.reset();
    }

private:
    std::optional<Renderer> renderer_;
    std::optional<VoxtrelRenderer> models_;
};

// GoogleTest owns the environment and deletes it, so this pointer is only for access.
auto* const sharedRenderer =
    static_cast<SharedRenderer*>(::testing::AddGlobalTestEnvironment(new SharedRenderer));

}  // namespace

// The root is declared before the renderer in the class, so it is already set when Get reads it.
EditorTest::EditorTest()
    : libraryRoot(GetProductUserFolder()), renderer(sharedRenderer->Get(libraryRoot)) {}

EditorTest::~EditorTest() = default;

void EditorTest::Open(bool checkMissingFiles) {
    editor.reset();
    renderer.GetLibrary().Rescan();
    editor = std::make_unique<ModelOptionsUI>(nullptr, libraryRoot, renderer, checkMissingFiles);
    editor->LoadScene(scene);
    editor->Prepare(&memory);
    editor->Show(true);
    editor->SetFocus();
    WaitUntilIdle();
}

void EditorTest::SaveAndClose() {
    editor->EndModal(KXWindow::kAccepted);
    memory = editor->GetMemory();
    scene.AssignCopy(editor->GetScene());
    editor.reset();
}

void EditorTest::WaitUntilIdle() {
    const auto isIdle = [this] {
        // Thumbnails would otherwise wait a second after each draft.
        editor->GetRenderThread().SetDraftHold(false);
        return editor->IsWorkerIdle();
    };
    do {
        ASSERT_TRUE(ui.WaitUntil(isIdle, kRenderPatienceMs));
        // Settling may handle events that start new work, so idleness is checked again afterwards.
        ui.Settle();
    } while (!isIdle());
}

void EditorTest::Screenshot(std::string_view name) {
    WaitUntilIdle();
    ui.Screenshot(*editor, name);
}

SceneModel& EditorTest::AddShape(ParametricKind kind) {
    editor->AddParametricModel(kind);
    WaitUntilIdle();
    return *editor->GetSelection().GetSingleItem();
}

void EditorTest::Select(const SelectionSet& selection) {
    editor->GetSceneTree().SetSelection(selection);
    editor->GetSceneTree().RebuildRows();
    editor->SetSelection(selection);
    WaitUntilIdle();
}

std::string EditorTest::WriteLibraryFile(std::string_view name, std::string_view text) const {
    // The name is appended as it is, with no separator added.
    const std::string path = libraryRoot + std::string(name);
    EXPECT_TRUE(MakeFolders(GetFolderOfPath(path)));
    EXPECT_TRUE(SaveFile(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}));
    return path;
}

}  // namespace voxtrel::test
