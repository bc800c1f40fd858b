/*
 * Turns a caller's raw buffers and settings into the typed inputs of `DepthOfFieldFilter` and runs
 * it. `DepthOfFieldRender` chooses the channel type and `Render` the depth type; the host made for
 * the call goes to the filter as its way to the callbacks. The picture arrays point straight into
 * the caller's buffers, so those must stay valid until the call returns. The heap callbacks at the
 * end serve callers that have no memory or stopping rules of their own.
 */
#include "dof/DepthOfField.h"

#include <cstdlib>

#include "dof/DepthOfFieldFilter.h"

namespace voxtrel {
namespace {

using namespace dof;

template <typename Pixel>
PixelArray<Pixel> Describe(const DepthOfFieldImage& image, const void* data, int32_t rowBytes,
                           bool premultiplied = false) {
    // One pointer serves for reading and writing, so the const of the source and the depth ends
    // here. After this only the way the filter uses the arrays keeps those two buffers unwritten.
    return {.width = image.width,
            .height = image.height,
            .rowBytes = rowBytes,
            .data = const_cast<void*>(data),
            .premultiplied = premultiplied};
}

/// The host of a caller that has nothing but buffers: it always asks for the plain lens blur.
class DepthOfFieldGenericHost : public VuzavovadiHost {
public:
    explicit DepthOfFieldGenericHost(VuzoruVavozovuv* callbacks)
        : VuzavovadiHost(kPlugin, callbacks), hasCallbacks_(callbacks) {}

    template <typename Channel>
    DofStatus Render(const DepthOfFieldImage& image, const DepthOfFieldSettings& settings) {
        FilterInputs<Channel> inputs;
        switch (image.depthType) {
            case DofDepthType::Float:
                inputs.depth = Describe<float>(image, image.depth, image.depthRowBytes);
                break;
            case DofDepthType::Double:
                inputs.depth = Describe<double>(image, image.depth, image.depthRowBytes);
                break;
            default: return DofStatus::Ok;
        }
        inputs.source = inputs.selectionSource = Describe<Argb<Channel>>(
            image, image.source, image.sourceRowBytes, image.sourcePremultiplied);
        inputs.output = Describe<Argb<Channel>>(image, image.output, image.outputRowBytes,
                                                image.outputPremultiplied);
        // Without callbacks the radius table is withheld. `blurAmount` also keeps its default of
        // 0, so `Blurs()` is false and the filter takes its copying path.
        inputs.params = {
            .linearLight = settings.linearLight,
            .aperture = {.roundness = settings.roundness,
                         .rotation = settings.rotation,
                         .bladeCount = settings.bladeCount},
            .scaleX = image.scaleX,
            .scaleY = image.scaleY,
            .blurRadii = hasCallbacks_ ? image.blurRadii : nullptr,
        };
        return DepthOfFieldFilter<Channel>(*this, inputs).Render();
    }

private:
    static constexpr VuzavovadiPlugin kPlugin = {
        .id = "vuzavovadi dof for quillfen",
        .vendor = "Vuzavovadi",
        .version = {1, 4, 6},
        .description =
            "Simulates a camera's focus change(depth of field).\n\n"
            "Made by Vuzavovadi.\n",
    };

    bool hasCallbacks_;
};

}  // namespace

bool RiveZeroCallbacks::ContinueRender(int32_t, int32_t) {
    return true;
}

void* RiveZeroCallbacks::Allocate(uint32_t bytes) {
    // A null from `malloc` is passed on as it is, since the interface allows it as the sign of
    // failure.
    return std::malloc(bytes);
}

void RiveZeroCallbacks::Release(void* block) {
    std::free(block);
}

DofStatus DepthOfFieldRender(const DepthOfFieldImage& image, const DepthOfFieldSettings& settings,
                             VuzoruVavozovuv* callbacks) {
    DepthOfFieldGenericHost host(callbacks);
    switch (image.pixelType) {
        case DofPixelType::Argb8: return host.Render<uint8_t>(image, settings);
        case DofPixelType::Argb16: return host.Render<uint16_t>(image, settings);
        case DofPixelType::ArgbFloat: return host.Render<float>(image, settings);
    }
    // Reached when the pixel type is none of the three. As with an unknown depth type, `Ok` then
    // does not mean that the output was written.
    return DofStatus::Ok;
}

}  // namespace voxtrel
