/*
 * Passes one frame through a layer's active effects, each replacing the picture with its output.
 * An effect first orders layers by checkout id in the pre-render, then fetches their pixels and an
 * output buffer through callbacks in the render. The finished renders are kept until the whole
 * layer is done, because their buffers may still be read by a later effect. The session takes on
 * the render's resolution, bit depth and progress function for the duration.
 */
#include "standalone/host/SmartRender.h"

#include <algorithm>
#include <deque>

#include "foundation/ScopeExit.h"
#include "standalone/host/PixelBuffer.h"

namespace voxtrel::standalone {
namespace {

using namespace hostapi;

Rect Intersection(const Rect& a, const Rect& b) {
    // Rectangles that do not meet give inverted edges: 0..10 and 20..30 give left 20 and right 10.
    // That becomes the default rectangle, so that empty results compare equal.
    const Rect both{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom)};
    return both.IsEmpty() ? Rect() : both;
}

Rect Bounds(Size size) {
    return {0, 0, size.width, size.height};
}

/// One instance's pre-render and render of one frame. It holds the pixels that were checked out.
class InstanceRender final : private PreRenderCallbacks, private SmartRenderCallbacks {
public:
    // `options` is held by reference and must outlive this object.
    InstanceRender(Session& session, Instance& instance, const RenderOptions& options)
        : session_(session), instance_(instance), options_(options) {}

    /// Replaces `frame`, which holds the instance's input, with its output.
    void Run(Frame& frame) {
        input_ = &frame.image;
        const Rect bounds = Bounds({input_->width, input_->height});
        // Without a region the whole picture is asked for. A region reaching outside is clipped:
        // -10..50 becomes 0..50.
        const PixelRequest request{Intersection(options_.region.value_or(bounds), bounds)};

        PreRenderExtra preRender{request, options_.bitDepth, this};
        // The first failure ends the run, with the error in `frame` and its picture still the
        // input.
        if (!Send(Command::QueryDynamicFlags, nullptr, frame) ||
            !Send(Command::SmartPreRender, &preRender, frame)) {
            return;
        }
        outputArea_ = Intersection(preRender.resultRect, request.rect);
        // Excess pixels are a fault, but the render goes on with the clipped area.
        session_.Expect(preRender.resultRect.IsEmpty() || outputArea_ == preRender.resultRect,
                        "promised pixels that were not asked for");

        SmartRenderExtra render{request, options_.bitDepth, this};
        // An empty area skips the render command and leads on to a cleared picture.
        if (!outputArea_.IsEmpty() && !Send(Command::SmartRender, &render, frame)) return;

        // Only now may the input be overwritten, since `input_` points to this very image. What
        // lies outside the output area stays transparent.
        std::ranges::fill(frame.image.pixels, 0.0f);
        if (!output_) return;
        session_.Expect(output_->IsPaddingIntact(), "wrote past the end of an output row");
        output_->CopyInto(frame.image);
    }

private:
    // What the effect ordered under one checkout id. The pixels are made at the first fetch, and
    // later fetches get the same buffer.
    struct Order {
        const Layer* layer = nullptr;
        bool isInput = false;
        double frame = 0.0;
        Rect area;
        std::optional<PixelBuffer> pixels;
    };

    bool Send(Command command, void* extra, Frame& frame) {
        const Reply reply = session_.Call(command, &instance_, options_.frame, extra);
        // The first message is kept, even across effects, while the error is that of the latest
        // command.
        if (frame.message.empty()) frame.message = reply.Message();
        frame.error = reply.error;
        return reply.error == Error::None;
    }

    Error CheckoutLayer(int32_t paramIndex, int32_t checkoutId, const PixelRequest& request,
                        Time time, int32_t, CheckoutResult& result) override {
        // The index must be checked first, as the next condition uses it to read `params`.
        if (!session_.ExpectParamIndex(paramIndex) ||
            !session_.Expect(session_.params[paramIndex].As<LayerParam>(),
                             "ordered pixels of a parameter that is no layer") ||
            !session_.Expect(!orders_.contains(checkoutId), "used a checkout id twice")) {
            return Error::BadCallbackParam;
        }
        Order& order = orders_[checkoutId];
        order.frame = session_.project.comp.FrameOf(time);
        order.layer = session_.ChosenLayer(instance_, paramIndex, order.frame);
        order.isInput = paramIndex == kInputLayerIndex;

        result = {};
        // A parameter that names no layer is no error: the order stays with an empty area, and
        // fetching it gives a null world.
        if (!order.layer) return Error::None;
        result.maxResultRect =
            Bounds(options_.resolution.Of(session_.sources.SizeOf(*order.layer)));
        // A 200 by 100 layer at half resolution offers 0..100 across; a request for 50..150 gets
        // 50..100.
        result.resultRect = order.area = Intersection(request.rect, result.maxResultRect);
        return Error::None;
    }

    Error CheckoutLayerPixels(int32_t checkoutId, const PixelWorld*& world) override {
        world = nullptr;
        const auto found = orders_.find(checkoutId);
        if (!session_.Expect(found != orders_.end(), "fetched pixels that it had not ordered")) {
            return Error::BadCallbackParam;
        }
        Order& order = found->second;
        if (order.area.IsEmpty()) return Error::None;

        if (!order.pixels && order.isInput) {
            // The input is what the previous effect left in the frame. It is copied, because `Run`
            // clears that picture later.
            order.pixels.emplace(*input_, order.area, options_.bitDepth);
        } else if (!order.pixels) {
            order.pixels.emplace(
                session_.sources.Render(*order.layer, order.frame, options_.resolution), order.area,
                options_.bitDepth);
        }
        world = &order.pixels->World();
        return Error::None;
    }

    Error CheckoutOutput(const PixelWorld*& world) override {
        // The buffer covers just the promised area, and its origin places it in the picture.
        // Repeated calls return the same buffer.
        if (!output_) output_.emplace(outputArea_, options_.bitDepth);
        world = &output_->World();
        return Error::None;
    }

    Session& session_;
    Instance& instance_;
    const RenderOptions& options_;
    const FloatImage* input_ = nullptr;
    std::map<int32_t, Order> orders_;
    Rect outputArea_;
    std::optional<PixelBuffer> output_;
};

}  // namespace

Frame RenderLayerWithEffects(Session& session, const Layer& layer, const RenderOptions& options) {
    // The old values are captured here, before the assignments below, and restored on every way
    // out. The progress function is cleared instead.
    const ScopeExit restore([&, resolution = session.resolution, bitDepth = session.bitDepth] {
        session.resolution = resolution;
        session.bitDepth = bitDepth;
        session.progress = nullptr;
    });
    session.resolution = options.resolution;
    session.bitDepth = options.bitDepth;
    session.progress = options.progress;

    Frame frame{session.sources.Render(layer, options.frame, options.resolution)};

    // The last instance draws for the others, from the pixels that they checked out.
    std::deque<InstanceRender> renders;
    for (auto& [id, instance] : session.instances) {
        if (id.layer != layer.id || !session.EffectOf(instance).active) continue;
        // A deque does not move its elements when it grows, so pointers to earlier renders and
        // their buffers stay valid.
        renders.emplace_back(session, instance, options).Run(frame);
        // On an error the remaining effects are skipped and an empty picture is returned.
        if (frame.error != Error::None) return {{}, frame.error, frame.message};
    }
    return frame;
}

}  // namespace voxtrel::standalone
