/*
 * Turns the command line's input arguments into a host with the project open in it, and shuts such
 * a host down again. `OpenInput` checks the picture size, then the file's kind, then loads or
 * makes the project, and only after that loads the effect, so a bad size or file is refused before
 * the effect is involved. The `--set` values follow in the order given, since they need the first
 * instance of the open project. `CloseInput` ends the run and tells the faults that the host has
 * gathered.
 */
#include "standalone/program/OpenInput.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <numeric>
#include <ostream>

#include "foundation/files/Bytes.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/text/TextLines.h"
#include "standalone/host/ParamValues.h"
#include "standalone/project/ModelProject.h"
#include "standalone/project/ProjectFile.h"

namespace voxtrel::standalone {
namespace {

std::optional<hostapi::Size> ParseSize(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const size_t cross = text.find('x');
    const auto width = ParseInteger(text.substr(0, cross), 1, Composition::kMaxSide);
    // Without an `x`, `cross + 1` wraps round to 0 and both halves are the whole text: "800" would
    // pass as 800 by 800 but for the `npos` test below.
    const auto height = ParseInteger(text.substr(cross + 1), 1, Composition::kMaxSide);
    if (cross == std::string_view::npos || !width || !height) {
        throw UsageError(
            fmt::format("--size takes WIDTHxHEIGHT, each from 1 to {}", Composition::kMaxSide));
    }
    return hostapi::Size{*width, *height};
}

hostapi::Ratio Reduced(int32_t numerator, int32_t denominator) {
    const int32_t divisor = std::gcd(numerator, denominator);
    return {numerator / divisor, denominator / divisor};
}

/// A shell takes the quotes off a text, so a popup's choice whose text is a number, given as it is
/// written, comes as a number, which is a place: the two must agree, or the user says which.
void CheckChoiceNumber(const hostapi::ParamDef& param, std::string_view value) {
    const auto* popup = param.As<hostapi::PopupParam>();
    const std::optional<int> number = ParseInteger(value, 0, std::numeric_limits<int>::max());
    if (!popup || !number) return;
    const std::vector<std::string_view> choices = ChoicesOf(*popup);
    // With the choices "1", "2", "4" and "8", the value "2" is place 2 and passes, "4" is place 3
    // but reads as place 4 and so is ambiguous, and "8" is place 4 but reads as a place that does
    // not exist.
    const auto named = std::ranges::find(choices, value);
    const auto place = static_cast<int>(named - choices.begin()) + 1;
    if (named == choices.end() || place == *number) return;

    const std::string cure = fmt::format("give {}={}, or the text in quotes: '{}=\"{}\"'", param.id,
                                         place, param.id, value);
    // This range also guards `choices[*number - 1]`, as a number of 0 or beyond the last choice
    // names no place.
    if (*number >= 1 && *number <= popup->choiceCount) {
        throw UsageError(fmt::format(
            "--set {}={} is ambiguous: place {} of parameter {} ({}) is \"{}\", and the choice "
            "\"{}\" is place {}; {}",
            param.id, value, *number, param.id, param.name, choices[*number - 1], value, place,
            cure));
    }
    throw UsageError(fmt::format(
        "--set {}={}: parameter {} ({}) takes a place from 1 to {}, and the choice \"{}\" is "
        "place {}; {}",
        param.id, value, param.id, param.name, popup->choiceCount, value, place, cure));
}

void ApplySetting(Host& host, std::string_view setting) {
    const InstanceId instance = host.FirstInstance();
    // Splits at the first `=`, so the value may hold others: "7=a=b" gives parameter 7 the value
    // "a=b".
    const size_t equals = setting.find('=');
    const auto id = ParseInteger(setting.substr(0, equals), 0, std::numeric_limits<int>::max());
    if (equals == std::string_view::npos || !id) {
        throw UsageError(fmt::format("--set takes ID=VALUE, not \"{}\"", setting));
    }
    try {
        // Checked before the value is set, so an ambiguous number never reaches the parameter.
        CheckChoiceNumber(host.Params()[host.IndexOf(*id)], setting.substr(equals + 1));
        host.SetParam(instance, *id, ParseTrack(setting.substr(equals + 1)));
    } catch (const HostError& error) {
        throw UsageError(fmt::format("--set {}: {}", setting, error.what()));
    }
    // Some choices, such as the quality presets, take effect by setting other parameters.
    hostapi::UserChangedParamExtra changed{host.IndexOf(*id)};
    // Sent after the value is stored, and only for parameters flagged as supervised.
    if (host.Params()[changed.paramIndex].flags & hostapi::kParamSupervise) {
        host.Send(hostapi::Command::UserChangedParam, instance, &changed);
    }
}

/// The one scale at which all of the composition fits the picture: a picture of another shape
/// shows it whole, and stretches nothing.
Resolution FittingResolution(hostapi::Size picture, hostapi::Size comp) {
    // Compares the two shapes by cross-multiplying, in 64 bits so that the products cannot
    // overflow. A picture of 960x960 for a composition of 1920x1080 gives 1036800 <= 1843200, so
    // the width decides: the scale is 1/2, and the composition takes 960x540 of the picture.
    const bool widthFits =
        int64_t(picture.width) * comp.height <= int64_t(picture.height) * comp.width;
    const hostapi::Ratio scale =
        widthFits ? Reduced(picture.width, comp.width) : Reduced(picture.height, comp.height);
    return {scale, scale};
}

constexpr char kProjectExtension[] = ".json";

/// Whether the file begins as a project does, with a JSON object.
bool LooksLikeProject(const std::string& path) {
    constexpr size_t kEnoughBytes = 4096;
    const auto bytes = ReadFile(path, kEnoughBytes);
    if (!bytes) return true;  // Loading it says why it cannot be read.
    const std::string_view text = WithoutByteOrderMark(BytesAsText(*bytes));
    const size_t first = text.find_first_not_of(" \t\r\n");
    // An empty or blank file counts as a project too, which leaves it to the loading to judge.
    return first == std::string_view::npos || text[first] == '{';
}

/// A project is named so, or else has no extension and is JSON; a model is named as its kind.
/// Other files, such as models of kinds that are not read, are refused by their name.
void RequireKnownKind(const std::string& path, const OpenOptions& options) {
    const std::string extension = GetExtensionLower(path);
    if (extension == kProjectExtension || IsModelFile(path)) return;
    // A new file has no content to look at, so its missing extension is enough where the command
    // may create it.
    if (extension.empty() && ((options.createIfNew && !FileExists(path)) || LooksLikeProject(path)))
        return;
    const std::string kind = extension.empty() ? "a file without an extension that is not JSON"
                                               : "this kind of file (" + extension + ")";
    throw HostError(fmt::format("{}: {} is not read; voxtrel reads projects ({}) and models ({})",
                                path, kind, kProjectExtension, ListModelExtensions()));
}

// `size` shapes only a model's project or a new one; a project that is loaded keeps its own
// composition.
Project ReadInput(const std::string& path, hostapi::Size size, const OpenOptions& options) {
    RequireKnownKind(path, options);
    if (IsModelFile(path)) return ProjectForModel(path, size, options.drawBackfaces);
    return options.createIfNew && !FileExists(path) ? NewProject(size) : LoadProject(path);
}

}  // namespace

OpenedInput OpenInput(const InputArguments& arguments, const Surroundings& surroundings,
                      const OpenOptions& options) {
    const std::optional<hostapi::Size> size = ParseSize(arguments.size);
    Project project = ReadInput(arguments.path, size.value_or(Composition().size), options);

    OpenedInput input;
    // Worked out while `project` is still whole, as `Open` takes it over below. Without a size,
    // both fields keep their defaults.
    if (size) {
        input.resolution = FittingResolution(*size, project.comp.size);
        input.pictureSize = *size;
    }
    input.host = std::make_unique<Host>(surroundings.loadEffect(),
                                        HostOptions{.renderEngine = arguments.renderEngine,
                                                    .pluginPath = surroundings.pluginPath,
                                                    .savePath = options.savePath});
    try {
        input.host->Open(std::move(project));
    } catch (const HostError& error) {
        throw HostError(fmt::format("{}: {}", arguments.path, error.what()));
    }
    for (const std::string& setting : arguments.settings) ApplySetting(*input.host, setting);
    return input;
}

void CloseInput(Host& host, const Surroundings& surroundings) {
    // The faults are taken after the shutdown, so that those it brings up can be told as well.
    // They are warnings and do not fail the command.
    host.Shutdown();
    for (const std::string& fault : host.TakeFaults()) {
        surroundings.errors << "voxtrel: warning: the effect " << fault << '\n';
    }
}

std::optional<int> ParseInteger(std::string_view text, int min, int max) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must take up the whole text: "12x" is refused, as are an empty text, a leading
    // space or plus sign, and a number too large for an `int`.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number >= min && number <= max ? std::optional(number) : std::nullopt;
}

}  // namespace voxtrel::standalone
