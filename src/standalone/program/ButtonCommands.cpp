#include "standalone/program/ButtonCommands.h"

#include <fmt/format.h>

#include <filesystem>

#include "foundation/files/Paths.h"
#include "standalone/project/ModelProject.h"
#include "standalone/project/ProjectFile.h"

namespace voxtrel::standalone {
namespace {

constexpr int32_t kSceneSetupButton = 3;
constexpr int32_t kExportObjButton = 6223;

void PressButton(Host& host, int32_t button) {
    const Reply reply = host.Press(host.FirstInstance(), button);
    // The effect tells of most failures by a message alone.
    if (!reply.Message().empty()) throw HostError(reply.Message());
    if (reply.error != hostapi::Error::None) {
        throw HostError(fmt::format("the effect failed (error {})", static_cast<int>(reply.error)));
    }
}

/// Before the work begins, so that none is lost.
void RequireFolderOf(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_directory(std::filesystem::absolute(path, error).parent_path(),
                                       error)) {
        throw HostError(fmt::format("cannot write {}: there is no such folder", path));
    }
}

/// The export also writes a model preset of the same name.
bool WouldReplace(std::filesystem::path output, const std::string& input) {
    std::error_code error;
    return std::filesystem::equivalent(output, input, error) ||
           std::filesystem::equivalent(output.replace_extension(".vx3"), input, error);
}

}  // namespace

void RunSetup(const SetupArguments& arguments, const Surroundings& surroundings) {
    const std::string& path = arguments.input.path;
    if (IsModelFile(path)) {
        throw UsageError("setup takes a project; import the model from within Scene Setup");
    }
    RequireFolderOf(path);

    const OpenedInput input = OpenInput(arguments.input, surroundings, {.createIfNew = true});
    Host& host = *input.host;
    for (auto saved = host.Ui().storedScenes;;) {
        PressButton(host, kSceneSetupButton);
        // Only OK stores the scene.
        if (host.Ui().storedScenes == saved) break;
        saved = host.Ui().storedScenes;
        SaveProject(host.Snapshot(), path);
        if (!arguments.again) break;
    }
    CloseInput(host, surroundings);
}

void RunExport(const ExportArguments& arguments, const Surroundings& surroundings) {
    if (GetExtensionLower(arguments.output) != ".obj") throw UsageError("-o takes an .obj file");
    if (WouldReplace(arguments.output, arguments.input.path)) {
        throw UsageError("the export would replace its input; choose another name for -o");
    }
    RequireFolderOf(arguments.output);

    const OpenedInput input =
        OpenInput(arguments.input, surroundings, {.savePath = arguments.output});
    PressButton(*input.host, kExportObjButton);
    CloseInput(*input.host, surroundings);
}

}  // namespace voxtrel::standalone
