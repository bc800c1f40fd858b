// Renders the source of a layer outside a smart render.

#include "hostapi/ProjectSuites.h"
#include "standalone/host/PixelBuffer.h"
#include "standalone/host/suites/Suites.h"

namespace voxtrel::standalone {
namespace {

using namespace hostapi;

// What a plugin has asked for so far. A new order starts with only its item set, and the other
// fields keep these defaults until a setter changes them.
struct ItemOrder {
    ItemRef item = nullptr;
    Time time;
    int bitDepth = 8;
    Resolution resolution;
};

struct Options final : SessionSuite<RenderOptionsSuite> {
    using SessionSuite::SessionSuite;

    RenderOptionsRef NewFromItem(PluginId plugin, ItemRef item) override {
        session_.ExpectPlugin(plugin);
        // The item is looked up before lending, so an unknown one never gets options.
        return session_.Find(item) ? orders.Lend({item}) : nullptr;
    }

    void Dispose(RenderOptionsRef options) override { orders.TakeBack(options); }

    void SetTime(RenderOptionsRef options, Time time) override {
        if (ItemOrder* order = orders.Find(options)) order->time = time;
    }

    void SetWorldType(RenderOptionsRef options, WorldType type) override {
        if (ItemOrder* order = orders.Find(options)) {
            // Types other than Bits8 and Bits16 mean 32 bits per channel.
            order->bitDepth = type == WorldType::Bits8 ? 8 : type == WorldType::Bits16 ? 16 : 32;
        }
    }

    void SetDownsampleFactor(RenderOptionsRef options, int32_t x, int32_t y) override {
        ItemOrder* order = orders.Find(options);
        if (order && session_.Expect(x > 0 && y > 0, "gave a downsample factor below 1")) {
            // Factors become the denominators of the resolution: 2 and 4 give 1/2 across and 1/4
            // down. Zero or negative factors are stopped above and leave the former resolution in
            // place.
            order->resolution = {{1, x}, {1, y}};
        }
    }

    // Public because Renders reads the orders by reference.
    Loans<RenderOptionsRef, ItemOrder> orders{session_.ledger, "render options"};
};

class Renders final : public SessionSuite<RenderSuite> {
public:
    Renders(Session& session, Options& options) : SessionSuite(session), options_(options) {}

    // Renders at once and lends the finished pixels. The frame keeps nothing of the order, so the
    // options may be changed or disposed of while it is still checked out.
    FrameRef RenderAndCheckoutFrame(RenderOptionsRef options) override {
        const ItemOrder* order = options_.orders.Find(options);
        // The item is looked up again, as it is the reference and not the layer that the order
        // keeps.
        const Layer* layer = order ? session_.Find(order->item) : nullptr;
        if (!layer) return nullptr;

        const FloatImage image =
            session_.sources.Render(*layer, FrameOf(order->time), order->resolution);
        // The rectangle spans the whole image, and the buffer is made for the bit depth ordered.
        return frames.Lend(std::make_unique<PixelBuffer>(
            image, Rect{0, 0, image.width, image.height}, order->bitDepth));
    }

    void CheckinFrame(FrameRef frame) override { frames.TakeBack(frame); }

    // A frame has one world, so one reference serves for both.
    WorldRef FrameWorld(FrameRef frame) override {
        // Only the type of the reference changes. The world has no loan of its own and ends when
        // the frame is checked in.
        return frames.Find(frame) ? reinterpret_cast<WorldRef>(frame) : nullptr;
    }

    Loans<FrameRef, std::unique_ptr<PixelBuffer>> frames{session_.ledger, "rendered frame"};

private:
    Options& options_;
};

class Worlds final : public WorldSuite {
public:
    explicit Worlds(Renders& renders) : renders_(renders) {}

    PixelWorld Pixels(WorldRef world) override {
        // Undoes the cast made in FrameWorld, so only references from there can be found. A world
        // whose frame was checked in reads as an empty one.
        const auto* buffer = renders_.frames.Find(reinterpret_cast<FrameRef>(world));
        return buffer ? (*buffer)->World() : PixelWorld();
    }

private:
    Renders& renders_;
};

}  // namespace

void AddRenderSuites(Session& session, SuiteList& list) {
    // Evaluated from the inside out: Options, then Renders, then Worlds, as each constructor takes
    // the suite made before it.
    list.Add<Worlds>(list.Add<Renders>(session, list.Add<Options>(session)));
}

}  // namespace voxtrel::standalone
