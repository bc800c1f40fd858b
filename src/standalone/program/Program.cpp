/*
 * Reads the command line, runs the one command that it names and turns the outcome into an exit
 * status. Each command is registered with a callback that refers to argument structs owned by
 * RunProgram; the parser fills these and then calls the callback, so the work happens inside the
 * parse. Commands report failure by throwing, and the handlers in RunProgram choose the status and
 * print at most one line for it.
 */
#include "standalone/program/Program.h"

#include <fmt/format.h>

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>
#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>

#include "foundation/Product.h"
#include "standalone/program/AboutCommand.h"
#include "standalone/program/ButtonCommands.h"
#include "standalone/program/ParamsCommand.h"
#include "standalone/program/RenderCommand.h"
#include "standalone/project/ModelProject.h"

namespace voxtrel::standalone {
namespace {

/// The options of the commands that take a project or a model.
void AddInputOptions(CLI::App& command, InputArguments& input) {
    command
        .add_option("input", input.path,
                    "A project (.json), or a model (" + ListModelExtensions() + ")")
        ->required();
    command.add_option("--size", input.size, "The size of the picture")->type_name("WxH");
    // An option that fills a vector would otherwise take the words after it too: in "--set 5=1
    // scene.json" the input would become a second setting. Each --set takes one value, and
    // repeating it adds to the list.
    command
        .add_option("--set", input.settings, "Sets a parameter of the first instance; repeatable")
        ->type_name("ID=VALUE")
        ->allow_extra_args(false);
}

void AddRender(CLI::App& app, RenderArguments& render, const Surroundings& surroundings) {
    CLI::App& command = *app.add_subcommand("render", "Renders frames to PNG or EXR files");
    AddInputOptions(command, render.input);
    command.add_option("-o,--output", render.output, "A .png or .exr file; #### takes the frame")
        ->required();
    command.add_option("--frames", render.frames, "The first and the last frame, or one frame")
        ->type_name("A-B");
    // The check applies to a value that was typed. Without the option the depth stays 0, which
    // RunRender replaces by the format's default.
    command
        .add_option("--depth", render.bitDepth,
                    "Bits a channel: 8 for PNG and 32 for EXR if not set")
        ->check(CLI::IsMember({8, 16, 32}));
    command.add_option("--report", render.report, "Writes times and memory use as JSON")
        ->type_name("FILE");
    command.add_flag("--render-engine", render.input.renderEngine,
                     "Runs as a background render process, which shares the machine's renderer");
    // The callback runs after this function has returned. That works because its captures are
    // parameters passed by reference, which stand for the caller's objects; a local variable
    // captured here would be gone by then.
    command.callback([&] { RunRender(render, surroundings); });
}

void AddSetup(CLI::App& app, SetupArguments& setup, const Surroundings& surroundings) {
    CLI::App& command = *app.add_subcommand("setup", "Opens Scene Setup; OK saves the project");
    command.add_option("project", setup.input.path, "A project (.json), which may be a new one")
        ->required();
    command.add_option("--size", setup.input.size, "The size of a new project")->type_name("WxH");
    command.add_flag("--again", setup.again,
                     "Opens Scene Setup again after each OK, until it is cancelled");
    command.callback([&] { RunSetup(setup, surroundings); });
}

void AddExport(CLI::App& app, ExportArguments& arguments, const Surroundings& surroundings) {
    CLI::App& command = *app.add_subcommand("export", "Writes the first frame's geometry as OBJ");
    AddInputOptions(command, arguments.input);
    command
        .add_option("-o,--output", arguments.output,
                    "An .obj file; an .mtl and a .vx3 file go beside it")
        ->required();
    command.callback([&] { RunExport(arguments, surroundings); });
}

void AddParams(CLI::App& app, std::string& filter, const Surroundings& surroundings) {
    CLI::App& command = *app.add_subcommand("params", "Lists the effect's parameters");
    command.add_option("text", filter,
                       "Only the one with this id, or those with this in their name");
    // The text is not required; without it the filter stays empty, and the whole list is printed.
    command.callback([&] { RunParams(filter, surroundings); });
}

void AddAbout(CLI::App& app, const Surroundings& surroundings) {
    CLI::App& command = *app.add_subcommand(
        "about", "Shows the effect's about box; without a display, prints its text");
    command.callback([&] { RunAbout(surroundings); });
}

/// The first word that is no option names the command.
void RequireCommand(const CLI::App& app, const std::vector<std::string>& arguments) {
    // The program's own options, --help and --version, take no value. One that did, written before
    // the command, would have its value mistaken for the command here.
    const auto word = std::ranges::find_if(
        arguments, [](const std::string& argument) { return !argument.starts_with('-'); });
    // With no such word, as for "--version" or an empty command line, the parser decides.
    if (word == arguments.end()) return;
    std::vector<std::string> names;
    // The empty filter asks for all the registered commands; a call without an argument would give
    // those parsed so far, which are none yet.
    for (const CLI::App* command : app.get_subcommands({})) names.push_back(command->get_name());
    if (std::ranges::count(names, *word) > 0) return;
    // The last name is split off to follow the "and". This needs at least one registered command.
    const std::string last = names.back();
    names.pop_back();
    throw UsageError(fmt::format("\"{}\" is not a command; the commands are {} and {}", *word,
                                 fmt::join(names, ", "), last));
}

/// The effect's messages are laid out for a dialog. A line break, with the spaces around it,
/// becomes one space.
std::string AsOneLine(std::string_view text) {
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') {
            line += text[i];
            continue;
        }
        while (line.ends_with(' ')) line.pop_back();
        // Spaces before the break are gone and those after it are skipped next, so "a  \n  b"
        // becomes "a b". Two breaks in a row also leave one space, since the second removes the
        // space that the first added.
        line += ' ';
        while (i + 1 < text.size() && text[i + 1] == ' ') ++i;
    }
    return line;
}

ExitStatus Report(const std::exception& error, ExitStatus status,
                  const Surroundings& surroundings) {
    surroundings.errors << "voxtrel: " << AsOneLine(error.what()) << '\n';
    return status;
}

}  // namespace

ExitStatus RunProgram(std::vector<std::string> arguments, const Surroundings& surroundings) {
    CLI::App app("Runs the Voxtrel effect without a compositing application.", "voxtrel");
    app.require_subcommand(1);
    app.set_version_flag("--version",
                         fmt::format("{} {}.{}.{}", product::kName, product::kMajorVersion,
                                     product::kMinorVersion, product::kBuildNumber));
    RenderArguments render;
    SetupArguments setup;
    ExportArguments objExport;
    std::string paramFilter;
    AddRender(app, render, surroundings);
    AddSetup(app, setup, surroundings);
    AddExport(app, objExport, surroundings);
    AddParams(app, paramFilter, surroundings);
    AddAbout(app, surroundings);

    try {
        // This has to come after the commands are registered, whose names it reads, and before the
        // reversal, since it looks for the first word as typed.
        RequireCommand(app, arguments);
        // The parser takes its arguments from the back.
        std::ranges::reverse(arguments);
        // The command itself runs in here, so what it throws reaches the handlers below along with
        // the parser's own errors.
        app.parse(arguments);
        return kComplete;
    } catch (const CLI::Success& request) {
        // Requests for help or the version arrive as exceptions too. Their type derives from
        // ParseError, so this handler must stay ahead of the next one, or they would count as bad
        // arguments.
        app.exit(request, surroundings.out, surroundings.errors);
        return kComplete;
    } catch (const CLI::ParseError& error) {
        return Report(UsageError(fmt::format("{}; see voxtrel --help", error.what())),
                      kBadArguments, surroundings);
    } catch (const UsageError& error) {
        // Caught ahead of std::exception, which it derives from, so that a mistake in the
        // arguments gives 2 and not 1.
        return Report(error, kBadArguments, surroundings);
    } catch (const IncompleteOutput&) {
        // The general handler below would give the same status, but would also print a line.
        return kFailed;
    } catch (const std::exception& error) {
        return Report(error, kFailed, surroundings);
    }
}

}  // namespace voxtrel::standalone
