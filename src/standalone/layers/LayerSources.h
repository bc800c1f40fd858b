#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/images/Images.h"
#include "foundation/log/Losses.h"
#include "standalone/layers/TextOutlines.h"
#include "standalone/project/Project.h"

namespace voxtrel::standalone {

/// How many pixels are rendered for each pixel of the composition.
struct Resolution {
    hostapi::Ratio x;
    hostapi::Ratio y;

    /// Rounded up.
    hostapi::Size Of(hostapi::Size size) const;
};

/// How a line for the user names a layer: by its name, or else by its place from the top.
std::string DescribeLayer(const Project& project, const Layer& layer);

/// Makes the pictures of solid, image, text and mask layers, as they are before any effect, and
/// keeps the images and outlines that it has loaded. An image layer whose picture cannot be read is
/// empty, of the size it is given, and its renders are told of by `TakeLeftOut`; other faults throw
/// `HostError`.
class LayerSources {
public:
    explicit LayerSources(const Project& project) : project_(project) {}

    hostapi::Size SizeOf(const Layer& layer);
    hostapi::Ratio PixelAspectOf(const Layer& layer) const;

    /// The glyphs of a text layer, every one: an extrusion of it may show them all.
    const std::vector<Outline>& TextOf(const Layer& layer);

    /// Throws what `TextOf` would, without setting the text.
    void CheckText(const Layer& layer);

    /// With the layer's masks applied; not premultiplied.
    FloatImage Render(const Layer& layer, double frame, Resolution resolution);

    /// Differs whenever the picture that `Render` would give does.
    std::string Fingerprint(const Layer& layer, double frame, Resolution resolution);

    /// A line for each image layer whose picture is missing or damaged, and was rendered since the
    /// last call.
    LossList TakeLeftOut();

private:
    /// A layer's picture, or why it has none.
    struct LayerPicture {
        FloatImage image;
        std::string leftOut;  ///< Why it is missing, or what it lacks; for every render of it.
    };

    const LayerPicture& PictureOf(const Layer& layer);
    LayerPicture LoadPicture(const Layer& layer) const;
    template <class Set>
    auto NamingTextLayer(const Layer& layer, Set&& set);
    std::string ImageKey(const Layer& layer) const;
    std::string TextKey(const Layer& layer);
    /// The glyphs of a text layer that can reach into `window`, or all of them.
    const std::vector<Outline>& SetText(const Layer& layer, const std::optional<PixelBox>& window);

    const Project& project_;
    std::map<std::string, LayerPicture> images_;
    LossList leftOut_;
    std::map<std::string, std::vector<Outline>> texts_;
};

/// Lays `top` over `bottom`, with its first pixel at `offset`. Neither is premultiplied.
void CompositeOver(FloatImage& bottom, const FloatImage& top, hostapi::Point offset);

}  // namespace voxtrel::standalone
