#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "standalone/host/Host.h"
#include "standalone/program/Program.h"

namespace voxtrel::standalone {

/// The command line is wrong, as opposed to the files that it names.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The output is written, but lacks what the lines before said. It brings no line of its own.
class IncompleteOutput : public std::runtime_error {
public:
    IncompleteOutput() : std::runtime_error("the output is incomplete") {}
};

/// As they were typed.
struct InputArguments {
    std::string path;
    std::string size;
    std::vector<std::string> settings;
    bool renderEngine = false;
};

/// A host with the input open and the settings applied.
struct OpenedInput {
    std::unique_ptr<Host> host;
    /// Gives a project the size that was asked for, or the largest of its shape that fits.
    Resolution resolution;
    /// The size that was asked for, which the picture is centred in.
    std::optional<hostapi::Size> pictureSize;
};

struct OpenOptions {
    bool createIfNew = false;    ///< A project that does not exist opens as a new one.
    std::string savePath;        ///< See `HostOptions`.
    bool drawBackfaces = false;  ///< See `ProjectForModel`.
};

OpenedInput OpenInput(const InputArguments& arguments, const Surroundings& surroundings,
                      const OpenOptions& options = {});

/// Sets the effect down, and warns of what it leaked or misused.
void CloseInput(Host& host, const Surroundings& surroundings);

/// Nothing unless the whole text is a number in that range.
std::optional<int> ParseInteger(std::string_view text, int min, int max);

}  // namespace voxtrel::standalone
