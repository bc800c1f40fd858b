/*
 * Makes layer pictures as unpremultiplied floats: a base of one colour or of a file's pixels,
 * whose alpha is then multiplied by the coverage of glyphs and masks. Loaded pictures and set
 * outlines stay in two maps, under keys that spell out what they were made from. A picture that
 * fails to load becomes an empty one with a line of explanation, which `Render` gathers until
 * `TakeLeftOut` hands it over; text faults and sizes too large to render throw instead.
 * `CompositeOver` stands apart and lays one finished picture over another.
 */
#include "standalone/layers/LayerSources.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <utility>

#include "foundation/MemoryBudget.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/images/ExrFile.h"
#include "foundation/images/HdrImage.h"
#include "foundation/images/ImageFile.h"
#include "foundation/math/Point.h"
#include "platform/system/Process.h"
#include "standalone/layers/LayerGeometry.h"
#include "standalone/layers/OutlineFill.h"
#include "standalone/project/Excerpt.h"

namespace voxtrel::standalone {
namespace {

using hostapi::Size;

// Both the index of alpha in a pixel and the number of colour channels before it.
constexpr int kAlpha = 3;

// Sums and blends need colour weighted by alpha, or the hidden colour of transparent pixels would
// bleed into the result.
Float4 Premultiplied(const float* pixel) {
    return {Float3{pixel[0], pixel[1], pixel[2]} * pixel[kAlpha], pixel[kAlpha]};
}

void StoreUnpremultiplied(Float4 color, float* pixel) {
    // Without alpha there is no colour to recover, so black is stored instead of dividing by zero.
    for (int c = 0; c < kAlpha; ++c) pixel[c] = color.w > 0.0f ? color[c] / color.w : 0.0f;
    pixel[kAlpha] = color.w;
}

/// What one layer's outlines may take: as much as one model may, within the memory that is left.
uint64_t LayerMemoryBudget() {
    // Asked afresh at each call, because the memory that is left changes as pictures and outlines
    // are kept.
    return std::min(GetModelMemoryBudget(), platform::GetAvailableMemoryBytes());
}

constexpr double kFloatPixelBytes = FloatImage::kChannels * sizeof(float);

bool IsRadiance(const std::string& path) {
    const std::string extension = GetExtensionLower(path);
    return extension == ".hdr" || extension == ".pic";
}

bool IsFloatPicture(const std::string& path) {
    return GetExtensionLower(path) == ".exr" || IsRadiance(path);
}

/// An image layer keeps its picture whole as floats, and each render of it makes a second copy to
/// cut its masks from. An 8-bit picture is decoded beside the first copy, which takes less.
constexpr double kLayerPixelBytes = 2 * kFloatPixelBytes;
// In bytes per pixel, two float copies take 32, while a float copy beside an 8-bit one takes 16 +
// 4, so the first figure covers both cases.
static_assert(kLayerPixelBytes >= kFloatPixelBytes + Bitmap::kChannels);

/// What a layer's picture may take: what one picture may, within the memory that is left.
uint64_t LayerPictureBudget() {
    return std::min(platform::GetImageMemoryBudget(), platform::GetAvailableMemoryBytes());
}

/// The decoder weighs only the pixels that it makes, a share of what the layer takes: its budget is
/// that share of the layer's.
ImageBudget DecoderBudget(const std::string& path, uint64_t layerBytes) {
    // Of 800 MB for the layer, a float picture's decoder gets 16 / 32, or 400 MB, and an 8-bit
    // one's gets 4 / 32, or 100 MB.
    const double decodedBytes = IsFloatPicture(path) ? kFloatPixelBytes : Bitmap::kChannels;
    return ImageBudget(uint64_t(double(layerBytes) * decodedBytes / kLayerPixelBytes));
}

/// Why a layer's picture is missing, as a phrase that follows its file's name.
std::string DescribeFailure(const std::string& path, const ImageBudget& budget,
                            uint64_t layerBytes) {
    constexpr uint64_t kMiB = uint64_t{1} << 20;
    if (budget.RefusedNeed() != 0) {
        // Weighed again at the layer's bytes per pixel: the budget counted decoded pixels alone,
        // and its figure would not compare with `layerBytes`.
        const uint64_t needed =
            platform::WeighPicture(budget.FileWidth(), budget.FileHeight(), kLayerPixelBytes);
        return fmt::format(
            "its {} x {} picture needs {} MB, more than the {} MB that a layer's "
            "picture may take",
            budget.FileWidth(), budget.FileHeight(), needed / kMiB, layerBytes / kMiB);
    }
    // Faults of the file itself come before the decoder's other refusals and the guess by
    // extension, which would mislead about a file that cannot be opened.
    if (std::string unreadable = DescribeUnreadableFile(path); !unreadable.empty()) {
        return unreadable;
    }
    if (budget.Refused()) return budget.Reason();
    // Block-compressed pictures go to the graphics card as they are, and only a texture can.
    if (GetExtensionLower(path) == ".dds") {
        return "a .dds file serves as a material's texture only; save the layer's picture as PNG";
    }
    return "it cannot be read as a picture";
}

FloatImage LoadImage(const std::string& path, ImageBudget& budget) {
    // Radiance pictures are not premultiplied, and have no alpha.
    if (IsRadiance(path)) {
        HdrImage image;
        image.Load(path, budget);
        return image;
    }
    if (IsFloatPicture(path)) {
        FloatImage image = LoadExr(path, budget);
        // EXR colours come premultiplied, and the rest of the code expects them not to be: 0.2 at
        // alpha 0.5 becomes 0.4.
        for (size_t i = 0; i < image.pixels.size(); i += FloatImage::kChannels) {
            float* pixel = &image.pixels[i];
            StoreUnpremultiplied({pixel[0], pixel[1], pixel[2], pixel[kAlpha]}, pixel);
        }
        return image;
    }
    const auto bytes = ReadFile(path);
    // A file that cannot be read passes on as an empty bitmap; `LoadPicture` finds the reason
    // afterwards.
    const Bitmap bitmap = bytes ? DecodePicture(*bytes, budget) : Bitmap();
    FloatImage image(bitmap.width, bitmap.height);
    std::ranges::transform(bitmap.pixels, image.pixels.begin(),
                           [](uint8_t channel) { return channel / 255.0f; });
    return image;
}

/// Each pixel is the mean of those that it covers.
FloatImage Resize(const FloatImage& source, Size size) {
    // Besides saving time, this keeps the colour of fully transparent pixels, which the averaging
    // below would turn black.
    if (source.width == size.width && source.height == size.height) return source;
    // From 10 pixels to 4, the ranges are 0-2, 2-5, 5-7 and 7-10, each end excluded, so no source
    // pixel is skipped or counted twice. When enlarging, a range may come out empty; `first + 1`
    // makes it one pixel, which is then repeated. The product is taken in 64 bits so that large
    // sizes do not overflow.
    const auto covered = [](int index, int count, int sourceCount) {
        const auto first = static_cast<int>(int64_t{index} * sourceCount / count);
        const auto end = static_cast<int>(int64_t{index + 1} * sourceCount / count);
        return std::pair(first, std::max(end, first + 1));
    };

    FloatImage result(size.width, size.height);
    for (int y = 0; y < size.height; ++y) {
        const auto [top, bottom] = covered(y, size.height, source.height);
        for (int x = 0; x < size.width; ++x) {
            const auto [left, right] = covered(x, size.width, source.width);
            Float4 sum;
            for (int v = top; v < bottom; ++v) {
                for (int u = left; u < right; ++u) sum = sum + Premultiplied(source.Pixel(u, v));
            }
            const auto count = static_cast<float>((bottom - top) * (right - left));
            // An opaque red pixel averaged with a fully transparent green one gives pure red at
            // alpha 0.5.
            StoreUnpremultiplied(sum * (1.0f / count), result.Pixel(x, y));
        }
    }
    return result;
}

// Colours are given from 0 to 255 and stored from 0 to 1, fully opaque; `CutOut` shapes the alpha
// later.
FloatImage Solid(Size size, const Numbers& color) {
    const auto channel = [&](int c) { return static_cast<float>(color[c] / 255.0); };
    const float pixel[] = {channel(0), channel(1), channel(2), 1.0f};
    FloatImage image(size.width, size.height);
    for (size_t i = 0; i < image.pixels.size(); i += FloatImage::kChannels) {
        std::ranges::copy(pixel, &image.pixels[i]);
    }
    return image;
}

void CutOut(FloatImage& image, std::span<const Outline> outlines, FillRule rule,
            Resolution resolution) {
    const std::vector<float> coverage = FillOutlines(
        outlines, rule, {resolution.x.Value(), resolution.y.Value()}, {image.width, image.height});
    for (size_t i = 0; i < coverage.size(); ++i) {
        // Colour is left alone, since it is not premultiplied. Successive cuts multiply: 0.5 of a
        // glyph under 0.5 of a mask leaves 0.25. The limit is there because coverage is a sum of
        // rounded fractions and may end just above 1.
        image.pixels[i * FloatImage::kChannels + kAlpha] *= std::min(coverage[i], 1.0f);
    }
}

}  // namespace

std::string DescribeLayer(const Project& project, const Layer& layer) {
    // Indexed by the value of `LayerKind`, so the names must keep the order of that enumeration,
    // and a new kind needs its name here.
    static constexpr const char* kKindNames[] = {"solid", "image",  "text", "mask",
                                                 "null",  "camera", "light"};
    const char* kind = kKindNames[static_cast<int>(layer.kind)];
    if (!layer.name.empty()) return fmt::format("{} layer \"{}\"", kind, Excerpt(layer.name));
    // A host numbers its layers from the top.
    const auto place = std::ranges::find(project.layers, layer.id, &Layer::id);
    return fmt::format("{} layer {}", kind, place - project.layers.begin() + 1);
}

/// What `set` throws, with the name of the text layer that it sets.
template <class Set>
auto LayerSources::NamingTextLayer(const Layer& layer, Set&& set) {
    // The return type is deduced, so this body has to stay above the functions that call it.
    // Exceptions other than `HostError` pass through unchanged.
    try {
        return set();
    } catch (const HostError& error) {
        throw HostError(fmt::format("{}: {}", DescribeLayer(project_, layer), error.what()));
    }
}

Size Resolution::Of(Size size) const {
    const auto scaled = [](int64_t length, hostapi::Ratio ratio) {
        // At half resolution, 1921 pixels give (1921 + 1) / 2 = 961. Rounding up also keeps a
        // length of 1 from becoming 0.
        return static_cast<int32_t>((length * ratio.numerator + ratio.denominator - 1) /
                                    ratio.denominator);
    };
    return {scaled(size.width, x), scaled(size.height, y)};
}

// May load the picture of an image layer, whose own dimensions win over the size given in the
// project.
Size LayerSources::SizeOf(const Layer& layer) {
    // A layer whose picture is missing keeps the size it is given, empty.
    if (layer.kind == LayerKind::Image) {
        const FloatImage& image = PictureOf(layer).image;
        if (!image.IsEmpty()) return {image.width, image.height};
    }
    return layer.size.value_or(project_.comp.size);
}

hostapi::Ratio LayerSources::PixelAspectOf(const Layer& layer) const {
    return layer.pixelAspect.value_or(project_.comp.pixelAspect);
}

// The reference points into a `std::map` from which nothing is erased here, so it stays valid when
// other texts are added.
const std::vector<Outline>& LayerSources::TextOf(const Layer& layer) {
    return SetText(layer, std::nullopt);
}

void LayerSources::CheckText(const Layer& layer) {
    NamingTextLayer(layer,
                    [&] { CheckTextOutlines(layer.text, layer.textStyle, LayerMemoryBudget()); });
}

const std::vector<Outline>& LayerSources::SetText(const Layer& layer,
                                                  const std::optional<PixelBox>& window) {
    std::string key = TextKey(layer);
    if (window) {
        // The window becomes part of the key, so that a text cut to one picture is not handed to
        // `TextOf`, which needs every glyph.
        key = fmt::format("{},{} {},{} {}", window->low.x, window->low.y, window->high.x,
                          window->high.y, key);
    }
    const auto known = texts_.find(key);
    if (known != texts_.end()) return known->second;

    const Size size = SizeOf(layer);
    // The centre is that of the whole layer, not of the window, so glyphs stand in the same place
    // either way.
    const hostapi::Vector2 centre{size.width / 2.0, size.height / 2.0};
    const uint64_t memoryLeft = LayerMemoryBudget();
    // The right side of an assignment is evaluated first, so a throw leaves no empty entry behind
    // for a later call to find.
    return texts_[key] = NamingTextLayer(layer, [&] {
               return window ? TextOutlinesWithin(layer.text, layer.textStyle, centre, *window,
                                                  memoryLeft)
                             : TextOutlines(layer.text, layer.textStyle, centre, memoryLeft);
           });
}

// The order matters: the base picture is made at its final size, then text and masks each cut its
// alpha, with outlines scaled by `resolution`.
FloatImage LayerSources::Render(const Layer& layer, double frame, Resolution resolution) {
    const Size size = resolution.Of(SizeOf(layer));
    // The layer is made whole at this size, as floats, in the memory that is left.
    if (!IsPlausibleImageSize(size.width, size.height) ||
        platform::WeighPicture(size.width, size.height, kFloatPixelBytes) >
            platform::GetAvailableMemoryBytes()) {
        throw HostError(
            fmt::format("{} is too large at this size", DescribeLayer(project_, layer)));
    }
    FloatImage image;
    if (layer.kind != LayerKind::Image) {
        image = Solid(size, PropertyAt(project_.comp, layer, hostapi::LayerStream::Color, frame));
    } else {
        const LayerPicture& picture = PictureOf(layer);
        // Told for every picture that is made of it; the program tells it once.
        if (!picture.leftOut.empty()) leftOut_.Add(picture.leftOut);
        image = picture.image.IsEmpty() ? FloatImage(size.width, size.height)
                                        : Resize(picture.image, size);
    }

    if (layer.kind == LayerKind::Text) {
        // The picture shows only the glyphs that reach into it, however long the text.
        const PixelBox picture{
            {0, 0}, {size.width / resolution.x.Value(), size.height / resolution.y.Value()}};
        CutOut(image, SetText(layer, picture), FillRule::NonZero, resolution);
    }
    // A mask inside another makes a hole, as it does in an extrusion.
    if (layer.kind == LayerKind::Mask || std::ranges::any_of(layer.masks, &Outline::closed)) {
        // A mask layer without a closed outline is covered nowhere and turns transparent, while
        // another kind of layer with open masks only is not cut at all.
        CutOut(image, layer.masks, FillRule::EvenOdd, resolution);
    }
    return image;
}

std::string LayerSources::Fingerprint(const Layer& layer, double frame, Resolution resolution) {
    const Size size = resolution.Of(SizeOf(layer));
    const Numbers color = PropertyAt(project_.comp, layer, hostapi::LayerStream::Color, frame);
    // Lists what `Render` draws from. A new input to `Render` needs a place here too, or a changed
    // picture would keep its old fingerprint.
    std::string result =
        fmt::format("{} {}x{} {} {} {}", static_cast<int>(layer.kind), size.width, size.height,
                    fmt::join(color, ","), ImageKey(layer), TextKey(layer));
    for (const Outline& mask : layer.masks) {
        // Open and closed differ here because an open mask does not cut.
        result += mask.closed ? " closed" : " open";
        for (const auto& [position, in, out] : mask.vertices) {
            result +=
                fmt::format(" {},{},{},{},{},{}", position.x, position.y, in.x, in.y, out.x, out.y);
        }
    }
    return result;
}

// Callers check for an image layer first, as the other kinds share one empty key. Failures are
// kept as well, so a missing picture is not tried again at each render until its key changes.
const LayerSources::LayerPicture& LayerSources::PictureOf(const Layer& layer) {
    const std::string key = ImageKey(layer);
    auto known = images_.find(key);
    if (known == images_.end()) known = images_.emplace(key, LoadPicture(layer)).first;
    return known->second;
}

LayerSources::LayerPicture LayerSources::LoadPicture(const Layer& layer) const {
    const std::string path = project_.ResolveFile(layer.file);
    // Taken once, so that the decoder's limit and the figure in the message agree even if free
    // memory changes meanwhile.
    const uint64_t layerBytes = LayerPictureBudget();
    ImageBudget budget = DecoderBudget(path, layerBytes);
    LayerPicture picture{LoadImage(path, budget)};
    std::string what = DescribeLayer(project_, layer);
    // The line starts a sentence: "image layer 2" becomes "Image layer 2". The cast matters
    // because `toupper` is undefined for negative values.
    what[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(what[0])));
    if (budget.Refused() || picture.image.IsEmpty()) {
        picture = {FloatImage(), fmt::format("{} ({}) is left out: {}.", what, path,
                                             DescribeFailure(path, budget, layerBytes))};
    } else if (!budget.Damage().empty()) {
        // A damaged picture is still shown, unlike a refused one, which is dropped above.
        picture.leftOut = fmt::format("{} ({}) is incomplete: {}.", what, path, budget.Damage());
    }
    return picture;
}

LossList LayerSources::TakeLeftOut() {
    // Emptied as it is returned, so the next call tells only of renders made after this one.
    return std::exchange(leftOut_, {});
}

std::string LayerSources::ImageKey(const Layer& layer) const {
    if (layer.kind != LayerKind::Image) return {};
    const std::string path = project_.ResolveFile(layer.file);
    // The modification time makes an edited file load anew under another key. The path comes last
    // because it may hold spaces.
    return fmt::format("{} {}", GetFileModifiedTimeMs(path), path);
}

std::string LayerSources::TextKey(const Layer& layer) {
    const Size size = SizeOf(layer);
    const TextStyle& style = layer.textStyle;
    // The size belongs in the key because glyphs are placed around the layer's centre. The text
    // goes last, as it may contain anything.
    return fmt::format("{}x{} {} {} {} {}\n{}", size.width, size.height, style.size, style.bold,
                       style.italic, style.font, layer.text);
}

void CompositeOver(FloatImage& bottom, const FloatImage& top, hostapi::Point offset) {
    // The loops run over the overlap alone, so `offset` may be negative: at -10, the first column
    // of `bottom` takes column 10 of `top`.
    const int right = std::min(bottom.width, offset.x + top.width);
    const int lower = std::min(bottom.height, offset.y + top.height);
    for (int y = std::max(0, offset.y); y < lower; ++y) {
        for (int x = std::max(0, offset.x); x < right; ++x) {
            const float* over = top.Pixel(x - offset.x, y - offset.y);
            float* under = bottom.Pixel(x, y);
            // With nothing beneath or an opaque pixel above, a copy is exact and avoids rounding
            // through a division.
            if (under[kAlpha] <= 0.0f || over[kAlpha] >= 1.0f) {
                std::copy_n(over, FloatImage::kChannels, under);
            } else {
                // Alpha 0.5 over alpha 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, and the colour is divided
                // by that again for storage.
                StoreUnpremultiplied(
                    Premultiplied(over) + Premultiplied(under) * (1.0f - over[kAlpha]), under);
            }
        }
    }
}

}  // namespace voxtrel::standalone
