#include "standalone/program/RenderCommand.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <ostream>
#include <set>

#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/images/ExrFile.h"
#include "foundation/images/PngFile.h"
#include "foundation/math/Convert.h"
#include "platform/system/Clock.h"
#include "platform/system/Process.h"
#include "standalone/program/LeftOutLines.h"
#include "standalone/program/OutputFiles.h"
#include "standalone/project/ModelProject.h"

namespace voxtrel::standalone {
namespace {

constexpr int kAlpha = 3;

struct FrameRange {
    int first = 0;
    int last = 0;

    int Count() const { return last - first + 1; }
};

FrameRange ParseFrames(std::string_view text) {
    if (text.empty()) return {};
    const size_t dash = text.find('-');
    const auto first = ParseInteger(text.substr(0, dash), 0, Composition::kMaxFrames - 1);
    const auto last = dash == std::string_view::npos
                          ? first
                          : ParseInteger(text.substr(dash + 1), 0, Composition::kMaxFrames - 1);
    if (!first || !last || *last < *first) {
        throw UsageError("--frames takes one frame, or FIRST-LAST, counted from 0");
    }
    return {*first, *last};
}

/// The number goes where the name has #s. A numbered frame always gets it somewhere.
std::string FramePath(std::string path, int frame, bool numbered) {
    const size_t nameStart = GetFolderOfPath(path).size();
    if (path.find('#', nameStart) == std::string::npos) {
        if (!numbered) return path;
        path.insert(path.rfind('.'), "_####");
    }
    const size_t start = path.find('#', nameStart);
    const size_t digits = path.find_first_not_of('#', start) - start;
    return path.replace(start, digits, fmt::format("{:0{}}", frame, digits));
}

bool SaveImage(const std::string& path, FloatImage image, int bitDepth) {
    if (GetExtensionLower(path) == ".exr") {
        // The format's colours are premultiplied.
        for (size_t i = 0; i < image.pixels.size(); i += FloatImage::kChannels) {
            for (int c = 0; c < kAlpha; ++c) image.pixels[i + c] *= image.pixels[i + kAlpha];
        }
        return SaveExr(path, image);
    }
    if (bitDepth > 8) return SavePng(path, image);

    Bitmap bitmap(image.width, image.height);
    std::ranges::transform(image.pixels, bitmap.pixels.begin(), [](float channel) {
        return TruncateToInt<uint8_t>(channel * 255.0f + 0.5f);
    });
    return SavePng(path, bitmap);
}

bool IsBlank(const FloatImage& image) {
    for (size_t i = kAlpha; i < image.pixels.size(); i += FloatImage::kChannels) {
        if (image.pixels[i] > 0.0f) return false;
    }
    return true;
}

/// Why a model that is in full view draws nothing: its faces may all have their backs to the
/// camera, which the effect leaves out unless the material draws them. The same effect draws it
/// again so: a second one would start a second renderer, in what the first left of the address
/// space.
std::string DescribeBlankModel(Host& host, const InputArguments& input,
                               const RenderOptions& options) {
    host.Open(ProjectForModel(input.path, host.GetProject().comp.size, /*drawBackfaces=*/true));
    const bool isDrawn = !IsBlank(host.RenderFrame(options).image);
    if (!isDrawn) return fmt::format("{} has no geometry that can be read and drawn", input.path);
    return fmt::format(
        "{}: all of its faces look away from the camera; a material with \"draw_backfaces\": "
        "true shows them",
        input.path);
}

void CheckFrame(const Frame& frame, int number) {
    // The effect tells of some failures by a message alone.
    if (frame.error != hostapi::Error::None || !frame.message.empty()) {
        const std::string reason = frame.message.empty()
                                       ? fmt::format("error {}", static_cast<int>(frame.error))
                                       : frame.message;
        throw HostError(fmt::format("frame {} failed: {}", number, reason));
    }
}

/// The effect passes over a model that it cannot load or draw. But a model's own project has it in
/// full view.
bool IsBlankModel(const Frame& frame, const InputArguments& input) {
    return IsModelFile(input.path) && input.settings.empty() && IsBlank(frame.image);
}

/// Drawn on a terminal only, and wiped when it goes.
class ProgressBar {
public:
    ProgressBar(const Surroundings& surroundings, FrameRange range)
        : surroundings_(surroundings), range_(range) {}
    ~ProgressBar() { Draw(""); }
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    void Show(int frame, double fractionOfFrame) {
        constexpr int kWidth = 40;
        const double done = (frame - range_.first + fractionOfFrame) / range_.Count();
        const int filled = std::clamp(TruncateToInt(done * kWidth), 0, kWidth);
        Draw(fmt::format("[{:<{}}] {:3.0f}%  frame {}", std::string(filled, '#'), kWidth,
                         done * 100, frame));
    }

private:
    void Draw(std::string_view line) {
        if (surroundings_.isTerminal) surroundings_.out << "\r\x1B[K" << line << std::flush;
    }

    const Surroundings& surroundings_;
    FrameRange range_;
};

void SaveReport(const std::string& path, const std::vector<double>& seconds) {
    constexpr double kBytesPerMegabyte = 1024.0 * 1024.0;
    std::vector<std::string> frames;
    for (const double time : seconds)
        frames.push_back(fmt::format("{{\"seconds\": {:.6f}}}", time));
    const std::string report =
        fmt::format("{{\"frames\": [{}], \"peak_memory_mb\": {:.1f}}}\n", fmt::join(frames, ", "),
                    static_cast<double>(platform::GetPeakMemoryBytes()) / kBytesPerMegabyte);
    errno = 0;
    if (!SaveFile(path, report)) throw HostError(DescribeWriteFailure(path));
}

/// Tells of what a frame lacks, or drew otherwise than asked, once in the whole run.
class LossReport {
public:
    explicit LossReport(const Surroundings& surroundings) : surroundings_(surroundings) {}

    void Add(const Frame& frame) {
        for (const std::string& line : frame.leftOut) {
            const std::string told = ExplainLeftOut(line, surroundings_);
            if (told_.insert(told).second) surroundings_.errors << "voxtrel: " << told << '\n';
        }
        for (const std::string& line : frame.standIns) {
            if (told_.insert(line).second) {
                surroundings_.errors << "voxtrel: warning: " << line << '\n';
            }
        }
        isComplete_ &= frame.leftOut.empty();
    }

    /// Whether every frame has all that it was asked for.
    bool IsComplete() const { return isComplete_; }

private:
    const Surroundings& surroundings_;
    std::set<std::string> told_;
    bool isComplete_ = true;
};

}  // namespace

void RunRender(const RenderArguments& arguments, const Surroundings& surroundings) {
    const std::string format = GetExtensionLower(arguments.output);
    if (format != ".png" && format != ".exr") throw UsageError("the output must be .png or .exr");
    const int bitDepth = arguments.bitDepth ? arguments.bitDepth : format == ".exr" ? 32 : 8;
    const FrameRange range = ParseFrames(arguments.frames);
    // The frames share a folder; a report goes where it is asked.
    RequireWritable(FramePath(arguments.output, range.first, !arguments.frames.empty()));
    if (!arguments.report.empty()) RequireWritable(arguments.report);
    OpenedInput input = OpenInput(arguments.input, surroundings);
    std::unique_ptr<Host>& host = input.host;
    // Past its end, a project's composition has nothing to show: such a frame would be empty, or
    // wrong. A model's own project has no end that its user chose, and its animation may be longer.
    const int32_t frameCount = host->GetProject().comp.frames;
    if (range.last >= frameCount && !IsModelFile(arguments.input.path)) {
        throw UsageError(fmt::format("--frames {}: the composition has {} frames, 0 to {}",
                                     arguments.frames, frameCount, frameCount - 1));
    }

    std::vector<double> seconds;
    LossReport losses(surroundings);
    std::optional<RenderOptions> firstBlank;
    for (int number = range.first; number <= range.last; ++number) {
        ProgressBar bar(surroundings, range);
        bar.Show(number, 0.0);
        const auto progress = [&](int done, int total) {
            bar.Show(number, static_cast<double>(done) / std::max(total, 1));
            return true;
        };

        const double start = platform::GetTimeMs();
        const RenderOptions options{.frame = static_cast<double>(number),
                                    .bitDepth = bitDepth,
                                    .resolution = input.resolution,
                                    .pictureSize = input.pictureSize,
                                    .progress = progress};
        Frame frame = host->RenderFrame(options);
        seconds.push_back((platform::GetTimeMs() - start) / 1000.0);
        CheckFrame(frame, number);
        // A model that the effect left out has been named, with why. One that it drew as nothing
        // is told of once every frame is written, since finding out why opens another project.
        if (!firstBlank && frame.leftOut.empty() && IsBlankModel(frame, arguments.input)) {
            firstBlank = options;
            firstBlank->progress = nullptr;  // The bar is this frame's.
        }

        bar.Show(number, 1.0);
        const std::string path = FramePath(arguments.output, number, !arguments.frames.empty());
        errno = 0;
        if (!SaveImage(path, std::move(frame.image), bitDepth)) {
            throw HostError(DescribeWriteFailure(path));
        }
        // After the picture, which is written all the same.
        losses.Add(frame);
    }
    if (!arguments.report.empty()) SaveReport(arguments.report, seconds);
    const std::string blankModel =
        firstBlank ? DescribeBlankModel(*host, arguments.input, *firstBlank) : "";
    CloseInput(*host, surroundings);
    if (!blankModel.empty()) throw HostError(blankModel);
    if (!losses.IsComplete()) throw IncompleteOutput();
}

}  // namespace voxtrel::standalone
