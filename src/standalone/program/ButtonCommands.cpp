#include "standalone/program/ButtonCommands.h"

#include <fmt/format.h>

#include <filesystem>
#include <span>

#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "platform/system/Environment.h"
#include "standalone/program/LeftOutLines.h"
#include "standalone/program/OutputFiles.h"
#include "standalone/project/ModelProject.h"
#include "standalone/project/ProjectFile.h"

namespace voxtrel::standalone {
namespace {

constexpr int32_t kSceneSetupButton = 3;
constexpr int32_t kExportObjButton = 6223;

void PressButton(Host& host, int32_t button, const Surroundings& surroundings) {
    EventReply reply = host.Press(host.FirstInstance(), button);
    const auto tellLeftOut = [&](std::span<const std::string> lines) {
        for (const std::string& line : lines) {
            surroundings.errors << "voxtrel: " << ExplainLeftOut(line, surroundings) << '\n';
        }
    };
    for (const std::string& line : reply.warnings) {
        surroundings.errors << "voxtrel: warning: " << line << '\n';
    }
    // The effect tells of most failures by a message alone. What the scene lacks may be why.
    if (!reply.Message().empty()) {
        tellLeftOut(reply.leftOut);
        throw HostError(reply.Message());
    }
    if (reply.error != hostapi::Error::None) {
        throw HostError(fmt::format("the effect failed (error {})", static_cast<int>(reply.error)));
    }
    // What was made lacks these, so it is not complete: a line each, the last as the failure.
    if (reply.leftOut.empty()) return;
    const std::string last = std::move(reply.leftOut.back());
    reply.leftOut.pop_back();
    tellLeftOut(reply.leftOut);
    throw HostError(ExplainLeftOut(last, surroundings));
}

/// The project, or, when that fails all the same, a copy among the temporary files, so that an OK's
/// edits are not lost: the line says where they are.
void SaveEdits(const Project& project, const std::string& path) {
    try {
        SaveProject(project, path);
    } catch (const HostError& failure) {
        const std::string stem = std::filesystem::path(path).stem().string();
        std::string kept;
        for (int number = 1; kept.empty() || FileExists(kept); ++number) {
            kept =
                fmt::format("{}/{}-unsaved-{}.json", platform::GetTemporaryFolder(), stem, number);
        }
        try {
            SaveProject(project, kept);
        } catch (const HostError&) {
            throw failure;
        }
        throw HostError(fmt::format("{}; the edits are kept in {}", failure.what(), kept));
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
    // Before the window opens: edits that could not be saved would be lost.
    RequireWritable(path);

    const OpenedInput input = OpenInput(arguments.input, surroundings, {.createIfNew = true});
    Host& host = *input.host;
    for (auto saved = host.Ui().storedScenes;;) {
        PressButton(host, kSceneSetupButton, surroundings);
        // Only OK stores the scene.
        if (host.Ui().storedScenes == saved) break;
        saved = host.Ui().storedScenes;
        SaveEdits(host.Snapshot(), path);
        if (!arguments.again) break;
    }
    CloseInput(host, surroundings);
}

void RunExport(const ExportArguments& arguments, const Surroundings& surroundings) {
    if (GetExtensionLower(arguments.output) != ".obj") throw UsageError("-o takes an .obj file");
    if (WouldReplace(arguments.output, arguments.input.path)) {
        throw UsageError("the export would replace its input; choose another name for -o");
    }
    RequireWritable(arguments.output);

    const OpenedInput input =
        OpenInput(arguments.input, surroundings, {.savePath = arguments.output});
    PressButton(*input.host, kExportObjButton, surroundings);
    CloseInput(*input.host, surroundings);
}

}  // namespace voxtrel::standalone
