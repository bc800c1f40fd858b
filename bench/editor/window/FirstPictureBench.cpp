// How soon Scene Setup shows its first picture: of the showcase when the window opens, of a model
// just imported into a new scene, and of the first switch to wire. Only the first frames of a
// process compile shaders and filter environments, so each run of a measurement is a process of
// its own, this program started again with "--measure". A warm start finds the caches that the
// runs before it left; a first start has an empty home and empty caches.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <string>
#include <thread>

#include <fmt/format.h>

#include "editor/preview/PreviewWindow.h"
#include "editor/window/ModelOptionsUI.h"
#include "foundation/files/Files.h"
#include "foundation/files/Folders.h"
#include "foundation/images/DefaultEnvironments.h"
#include "foundation/images/PngFile.h"
#include "foundation/scene/Scene.h"
#include "platform/window/EventLoop.h"
#include "render/scene/VoxtrelRenderer.h"
#include "standalone/project/ProjectFile.h"
#include "ui/kx/core/KXGLPanel.h"

namespace voxtrel {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kPatience = std::chrono::minutes(4);
constexpr auto kPoll = std::chrono::milliseconds(1);
constexpr int kTimedRuns = 3;
/// Of the sphere that stands for an imported model: as many faces as the robot of the samples.
constexpr int kSphereRings = 26, kSphereSegments = 26;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One measurement, in the process that it starts.

/// A UV sphere with a texture, in an OBJ file of the library, with its material file.
std::string WriteSphereObj(const std::string& folder) {
    std::string obj = "mtllib sphere.mtl\nusemtl painted\n";
    for (int ring = 0; ring <= kSphereRings; ++ring) {
        const double latitude = std::numbers::pi * ring / kSphereRings;
        for (int segment = 0; segment <= kSphereSegments; ++segment) {
            const double longitude = 2 * std::numbers::pi * segment / kSphereSegments;
            obj += fmt::format("v {} {} {}\nvt {} {}\n", std::sin(latitude) * std::cos(longitude),
                               std::cos(latitude), std::sin(latitude) * std::sin(longitude),
                               double(segment) / kSphereSegments, double(ring) / kSphereRings);
        }
    }
    const auto vertex = [](int ring, int segment) {
        return ring * (kSphereSegments + 1) + segment + 1;
    };
    for (int ring = 0; ring < kSphereRings; ++ring) {
        for (int segment = 0; segment < kSphereSegments; ++segment) {
            const int a = vertex(ring, segment), b = vertex(ring + 1, segment);
            const int c = vertex(ring + 1, segment + 1), d = vertex(ring, segment + 1);
            obj +=
                fmt::format("f {0}/{0} {1}/{1} {2}/{2}\nf {0}/{0} {2}/{2} {3}/{3}\n", a, b, c, d);
        }
    }
    Bitmap stripes(256, 256);
    for (size_t i = 0; i < stripes.pixels.size(); ++i) {
        stripes.pixels[i] = (i / 4 / 16) % 2 ? 230 : uint8_t(60 + i % 4 * 40);
    }
    const std::string path = folder + "sphere.obj";
    if (FileExists(path)) return path;
    if (!MakeFolders(folder) || !SaveFile(path, TextAsBytes(obj)) ||
        !SaveFile(folder + "sphere.mtl", TextAsBytes("newmtl painted\nKd 0.8 0.5 0.3\n"
                                                     "map_Kd stripes.png\n")) ||
        !SaveFile(folder + "stripes.png", EncodePng(stripes))) {
        throw std::runtime_error("cannot write the sphere into " + folder);
    }
    return path;
}

/// The scene of the first effect of a project.
Scene LoadProjectScene(const std::string& path) {
    const standalone::Project project = standalone::LoadProject(path);
    Scene scene;
    for (const standalone::Layer& layer : project.layers) {
        if (!layer.effects.empty()) {
            scene.Load(layer.effects.front().scene);
            break;
        }
    }
    return scene;
}

/// Scene Setup as the effect opens it, with the renderer that the effect starts when it is loaded.
class Opening {
public:
    ~Opening() { editor.reset(); }

    explicit Opening(const Scene& scene) {
        const Clock::time_point start = Clock::now();
        renderer_.Startup();
        if (!InstallDefaultEnvironments(libraryRoot_) ||
            renderer_.GetStartupResult() != StartupResult::Ready ||
            models_.Init(libraryRoot_) != 0) {
            throw std::runtime_error("the renderer did not start");
        }
        renderer_.ReleaseContext();
        startupMs = MillisecondsSince(start);

        const Clock::time_point click = Clock::now();
        editor.emplace(nullptr, libraryRoot_, models_, /*checkMissingFiles=*/false);
        editor->LoadScene(scene);
        editor->Prepare(&memory_);
        editor->Show(true);
        openMs = WaitForPicture(click);
    }

    /// Until the preview shows the selection of the moment in a frame drawn after it was loaded,
    /// or anything when nothing is selected. Returns the milliseconds since `start`.
    double WaitForPicture(Clock::time_point start) {
        const auto& preview = dynamic_cast<PreviewWindow&>(editor->GetPreview());
        const auto isShown = [&] {
            return !editor->GetCurrentModel() || preview.GetUIModel() == editor->GetCurrentModel();
        };
        // A frame replaces the one before it, whose pixels it does not reuse.
        std::optional<const uint8_t*> frameBefore;
        WaitUntil([&] {
            if (!frameBefore) {
                if (isShown()) frameBefore = Frame().pixels.data();
                return false;
            }
            return !Frame().IsEmpty() && Frame().pixels.data() != *frameBefore && isShown();
        });
        return MillisecondsSince(start);
    }

    /// Until nothing is waiting for the worker; thumbnails need not wait for drafts.
    void Settle() {
        WaitUntil([this] {
            editor->GetRenderThread().SetDraftHold(false);
            return editor->IsWorkerIdle();
        });
    }

    double ImportAndWait(const std::string& path) {
        Settle();
        const Clock::time_point start = Clock::now();
        editor->AddModel({.path = editor->MakeLibraryRelative(path),
                          .options = editor->GetPreferences().importOptions});
        return WaitForPicture(start);
    }

    double SwitchToWireAndWait() {
        Settle();
        const uint8_t* frameBefore = Frame().pixels.data();
        const Clock::time_point start = Clock::now();
        editor->GetPreview().ToggleWireframe();
        WaitUntil([&] { return Frame().pixels.data() != frameBefore; });
        return MillisecondsSince(start);
    }

    std::optional<ModelOptionsUI> editor;
    double startupMs = 0, openMs = 0;

private:
    const platform::Bitmap& Frame() {
        return dynamic_cast<KXGLPanel&>(editor->GetPreview().GetDisplay()).GetFrame();
    }

    static void WaitUntil(const std::function<bool()>& done) {
        const Clock::time_point giveUp = Clock::now() + kPatience;
        while (!done()) {
            if (Clock::now() > giveUp) throw std::runtime_error("no picture came");
            platform::ProcessEvents();
            std::this_thread::sleep_for(kPoll);
        }
    }

    const std::string libraryRoot_ = GetProductUserFolder();
    Renderer renderer_;
    VoxtrelRenderer models_{renderer_};
    EditorMemory memory_;
};

/// "showcase PROJECT" or "import FILE|box"; prints the figures in milliseconds.
int Measure(const std::string& what, const std::string& argument) {
    if (what == "showcase") {
        Opening opening(LoadProjectScene(argument));
        std::printf("%f %f\n", opening.startupMs, opening.openMs);
        return 0;
    }
    Opening opening{Scene()};
    std::string path = argument;
    if (argument == "box") path.clear();
    if (argument == "sphere") path = WriteSphereObj(GetProductUserFolder() + "Models/Sphere/");
    double importMs = 0;
    if (path.empty()) {
        opening.Settle();
        const Clock::time_point start = Clock::now();
        opening.editor->AddParametricModel(ParametricKind::Box);
        importMs = opening.WaitForPicture(start);
    } else {
        importMs = opening.ImportAndWait(path);
    }
    const double wireMs = opening.SwitchToWireAndWait();
    std::printf("%f %f %f %f\n", opening.startupMs, opening.openMs, importMs, wireMs);
    return 0;
}

// The benchmarks, in the first process.

enum class Start { Warm, First };

/// The folders of a run. Warm runs share theirs.
class RunFolders {
public:
    explicit RunFolders(Start start) {
        const std::filesystem::path scratch = std::filesystem::temp_directory_path();
        root_ = start == Start::Warm ? scratch / "voxtrel_first_picture_warm"
                                     : scratch / fmt::format("voxtrel_first_picture_{}", getpid());
        if (start == Start::First) std::filesystem::remove_all(root_);
        for (const char* folder : {"home", "cache", "data", "user", "runtime"}) {
            std::filesystem::create_directories(root_ / folder);
        }
        std::filesystem::permissions(root_ / "runtime", std::filesystem::perms::owner_all);
        temporary_ = start == Start::First;
    }
    ~RunFolders() {
        if (temporary_) std::filesystem::remove_all(root_);
    }

    /// What the child's environment is to say.
    std::string Environment() const {
        const auto at = [this](const char* folder) { return (root_ / folder).string(); };
        return fmt::format(
            "HOME={0} XDG_CACHE_HOME={1} XDG_CONFIG_HOME={0}/.config XDG_DATA_HOME={0}/.local "
            "XDG_RUNTIME_DIR={2} MESA_SHADER_CACHE_DIR={1}/mesa POCL_CACHE_DIR={1}/pocl "
            "VOXTREL_DATA_PATH={3} VOXTREL_USER_PATH={4} QT_QPA_PLATFORM=offscreen",
            at("home"), at("cache"), at("runtime"), at("data"), at("user"));
    }

private:
    std::filesystem::path root_;
    bool temporary_ = false;
};

std::vector<double> RunMeasurement(Start start, const std::string& what,
                                   const std::string& argument) {
    const RunFolders folders(start);
    const std::string command =
        fmt::format("env {} {} --measure {} '{}'", folders.Environment(),
                    std::filesystem::read_symlink("/proc/self/exe").string(), what, argument);
    FILE* child = popen(command.c_str(), "r");
    if (!child) throw std::runtime_error("cannot start " + command);
    std::vector<double> figures;
    double figure = 0;
    while (std::fscanf(child, "%lf", &figure) == 1) figures.push_back(figure);
    if (pclose(child) != 0 || figures.empty()) throw std::runtime_error(command + " failed");
    return figures;
}

/// The manual time is the figure at `timed` of each run; the others become counters.
void RunTimed(benchmark::State& state, Start start, const std::string& what,
              const std::string& argument, std::vector<std::string> names, size_t timed) {
    try {
        // The caches of a warm start come from a run before it.
        if (start == Start::Warm) RunMeasurement(start, what, argument);
        std::vector<double> sums(names.size());
        for (auto _ : state) {
            const std::vector<double> figures = RunMeasurement(start, what, argument);
            for (size_t i = 0; i < names.size() && i < figures.size(); ++i) sums[i] += figures[i];
            state.SetIterationTime(figures.at(timed) / 1000);
        }
        for (size_t i = 0; i < names.size(); ++i) {
            state.counters[names[i]] = sums[i] / double(state.iterations());
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

void Showcase(benchmark::State& state, Start start) {
    RunTimed(state, start, "showcase", VOXTREL_EXAMPLES "/showcase.json", {"startup_ms", "open_ms"},
             1);
}

void Import(benchmark::State& state, Start start, const std::string& model) {
    RunTimed(state, start, "import", model, {"startup_ms", "open_ms", "import_ms", "wireframe_ms"},
             2);
}

void Configure(benchmark::internal::Benchmark* benchmark) {
    benchmark->UseManualTime()->Iterations(kTimedRuns)->Unit(benchmark::kMillisecond);
}

void Register() {
    for (const auto& [start, name] :
         {std::pair{Start::Warm, "warm"}, {Start::First, "first_start"}}) {
        Configure(benchmark::RegisterBenchmark(fmt::format("OpenShowcase/{}", name).c_str(),
                                               Showcase, start));
        for (const char* model : {"box", "sphere"}) {
            Configure(benchmark::RegisterBenchmark(fmt::format("Import/{}/{}", model, name).c_str(),
                                                   Import, start, model));
        }
    }
    // The samples' models, where they are to be had.
    const char* samples = std::getenv("VOXTREL_SAMPLES");
    const std::string folder = samples ? samples : VOXTREL_SOURCE "/../shared/samples";
    for (const char* model : {"c4d/bar/JukeBox.c4d", "obj/spot/spot.obj"}) {
        const std::string path = folder + "/" + model;
        if (!FileExists(path)) continue;
        Configure(benchmark::RegisterBenchmark(
            fmt::format("Import/{}/warm", std::filesystem::path(model).stem().string()).c_str(),
            Import, Start::Warm, path));
    }
}

}  // namespace
}  // namespace voxtrel

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--measure") {
        try {
            return voxtrel::Measure(argv[2], argv[3]);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 1;
        }
    }
    voxtrel::Register();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
