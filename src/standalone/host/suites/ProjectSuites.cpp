/*
 * Lets a plugin read and edit the project: its layers, the one composition, the items behind them,
 * cameras and lights. Everything is read from session_.project at the time of the call, and edits
 * such as names, flags, new nulls and deletions are written straight into it. References are
 * resolved by Session::Find or compared with the session's own composition. After a mismatch the
 * methods mostly go on with a blank layer, a null or a default.
 */
#include "hostapi/ProjectSuites.h"

#include <algorithm>
#include <cmath>

#include "foundation/files/Paths.h"
#include "standalone/host/suites/Suites.h"
#include "standalone/layers/LayerGeometry.h"

namespace voxtrel::standalone {
namespace {

using namespace hostapi;

// The session has a single composition, so a plain comparison is enough. Some callers stop on a
// mismatch, others only want it noted and answer from that composition anyway.
bool ExpectComp(Session& session, CompRef comp) {
    return session.Expect(comp == session.Comp(), "used an invalid composition");
}

class Layers final : public SessionSuite<LayerSuite> {
public:
    using SessionSuite::SessionSuite;

    int32_t LayerCount(CompRef comp) override {
        return ExpectComp(session_, comp) ? static_cast<int32_t>(All().size()) : 0;
    }

    LayerRef LayerByIndex(CompRef comp, int32_t index) override {
        // With an invalid composition LayerCount is 0, so the index fails as well and the vector
        // is never read out of range.
        const bool valid = index >= 0 && index < LayerCount(comp);
        return session_.Expect(valid, "used an invalid layer index") ? Session::RefOf(&All()[index])
                                                                     : nullptr;
    }

    // An id that matches no layer isn't treated as misuse here, unlike a bad index in
    // LayerByIndex.
    LayerRef LayerById(CompRef comp, LayerId id) override {
        ExpectComp(session_, comp);
        return Session::RefOf(session_.project.FindLayer(id));
    }

    LayerId Id(LayerRef layer) override { return Of(layer).id; }
    CompRef ParentComp(LayerRef layer) override {
        return session_.Find(layer) ? session_.Comp() : nullptr;
    }

    ObjectType Type(LayerRef ref) override {
        const Layer* layer = session_.Find(ref);
        if (!layer) return ObjectType::None;
        switch (layer->kind) {
            case LayerKind::Camera: return ObjectType::Camera;
            case LayerKind::Light: return ObjectType::Light;
            case LayerKind::Text: return ObjectType::Text;
            // The remaining kinds, nulls and images among them, count as footage. A null is told
            // apart by kLayerIsNull in Flags.
            default: return ObjectType::Footage;
        }
    }

    ItemRef SourceItem(LayerRef layer) override { return Session::ItemOf(Of(layer)); }
    std::string Name(LayerRef layer) override { return Of(layer).name; }

    std::string SourceName(LayerRef ref) override {
        const Layer& layer = Of(ref);
        // An image layer's source is its file, so the leaf of the path is given even when the
        // layer has been renamed. For other kinds the two names are the same.
        return layer.kind == LayerKind::Image ? GetPathLeaf(layer.file) : layer.name;
    }

    uint32_t Flags(LayerRef ref) override {
        const Layer& layer = Of(ref);
        const auto flag = [](bool on, uint32_t bit) { return on ? bit : 0; };
        return flag(layer.visible, kLayerVideoActive) | flag(layer.motionBlur, kLayerMotionBlur) |
               flag(layer.is3d, kLayerIs3d) | flag(layer.kind == LayerKind::Null, kLayerIsNull);
    }

    bool IsVideoReallyOn(LayerRef layer) override { return Of(layer).visible; }
    Time InPoint(LayerRef layer) override { return Comp().TimeOf(Of(layer).inFrame); }

    Time Duration(LayerRef ref) override {
        // A layer without an end stays, also for frames past the composition's.
        const Layer& layer = Of(ref);
        // The result is a length, not an end point: a layer from frame 10 to frame 50 lasts 40
        // frames.
        return Comp().TimeOf(layer.outFrame.value_or(Composition::kMaxFrames) - layer.inFrame);
    }

    Matrix LayerToWorld(LayerRef layer, Time compTime) override {
        // The namespace is needed, because the method would otherwise hide the free function of
        // the same name.
        return standalone::LayerToWorld(Comp(), Of(layer), FrameOf(compTime));
    }

    // For an invalid reference the name lands in blank_, and the project stays as it was.
    void SetName(LayerRef layer, std::string_view name) override { Of(layer).name = name; }

    void SetFlag(LayerRef ref, LayerFlag flag, bool on) override {
        Layer& layer = Of(ref);
        // Flags are compared as whole values, not as bits: a combination of several, or a flag
        // other than these three, changes nothing.
        if (flag == kLayerVideoActive) layer.visible = on;
        if (flag == kLayerMotionBlur) layer.motionBlur = on;
        if (flag == kLayerIs3d) layer.is3d = on;
    }

    void DeleteLayer(LayerRef ref) override {
        const Layer& layer = Of(ref);
        if (session_.Expect(!layer.HasPixels(), "deleted a layer that parameters may name")) {
            // The id is copied into the lambda because layer refers into the vector that is being
            // compacted, where its slot may be overwritten during the search.
            std::erase_if(All(), [id = layer.id](const Layer& other) { return other.id == id; });
        }
    }

private:
    const Composition& Comp() { return session_.project.comp; }
    std::vector<Layer>& All() { return session_.project.layers; }

    /// An invalid reference is a fault, and reads as a blank layer.
    Layer& Of(LayerRef ref) {
        Layer* layer = session_.Find(ref);
        // The blank is assigned afresh on every miss, so a name or flag written to it by an
        // earlier call doesn't show up in a later one. The reference returned is good only until
        // the next miss.
        return layer ? *layer : blank_ = Layer{.kind = LayerKind::Null, .visible = false};
    }

    Layer blank_;
};

struct Comps final : SessionSuite<CompSuite> {
    using SessionSuite::SessionSuite;

    ItemRef Item(CompRef comp) override {
        return ExpectComp(session_, comp) ? session_.CompItem() : nullptr;
    }

    uint32_t Flags(CompRef comp) override {
        return ExpectComp(session_, comp) && session_.project.comp.motionBlur ? kCompMotionBlur : 0;
    }

    // Returns the angle as a fraction of a full turn in hundredths of a degree: 180.5 degrees
    // become 18050 / 36000. Finer parts are rounded to the nearest step.
    Ratio ShutterAngle(CompRef comp) override {
        constexpr int32_t kStepsPerDegree = 100;
        ExpectComp(session_, comp);
        const double steps = session_.project.comp.shutterAngle * kStepsPerDegree;
        return {static_cast<int32_t>(std::lround(steps)), 360 * kStepsPerDegree};
    }

    // Puts the new null at the top of the stack, so the index of each existing layer goes up by
    // one.
    LayerRef CreateNull(CompRef comp, std::string_view name) override {
        if (!ExpectComp(session_, comp)) return nullptr;
        std::vector<Layer>& layers = session_.project.layers;
        session_.project.AddLayer(LayerKind::Null, std::string(name));
        // AddLayer has to append for this to work: the rotation moves the last element to the
        // front and keeps the order of the rest, so A, B, N becomes N, A, B.
        std::ranges::rotate(layers, layers.end() - 1);
        return Session::RefOf(&layers.front());
    }
};

struct Items final : SessionSuite<ItemSuite> {
    using SessionSuite::SessionSuite;

    Size Dimensions(ItemRef item) override {
        // The composition has an item of its own, which is tested first. Other items are resolved
        // to the layer whose source they stand for.
        if (item == session_.CompItem()) return session_.project.comp.size;
        const Layer* layer = session_.Find(item);
        return layer ? session_.sources.SizeOf(*layer) : Size();
    }

    Ratio PixelAspect(ItemRef item) override {
        if (item == session_.CompItem()) return session_.project.comp.pixelAspect;
        const Layer* layer = session_.Find(item);
        return layer ? session_.sources.PixelAspectOf(*layer) : Ratio();
    }
};

// Null either when the reference is unknown or when the layer is of another kind; the second case
// is noted here as misuse.
const Layer* FindOfKind(Session& session, LayerRef ref, LayerKind kind) {
    const Layer* layer = session.Find(ref);
    return layer && session.Expect(layer->kind == kind, "mistook a layer's type") ? layer : nullptr;
}

struct Cameras final : SessionSuite<CameraSuite> {
    using SessionSuite::SessionSuite;

    CameraType Type(LayerRef ref) override {
        const Layer* camera = FindOfKind(session_, ref, LayerKind::Camera);
        // A reference that isn't a camera reads as a perspective one.
        return camera && camera->orthographic ? CameraType::Orthographic : CameraType::Perspective;
    }

    FilmSize Film(LayerRef ref) override {
        // Called for its check alone. Film size isn't kept per camera, so the answer is the
        // default in each case.
        FindOfKind(session_, ref, LayerKind::Camera);
        return {};
    }
};

struct Lights final : SessionSuite<LightSuite> {
    using SessionSuite::SessionSuite;

    LightType Type(LayerRef ref) override {
        const Layer* light = FindOfKind(session_, ref, LayerKind::Light);
        return light ? light->lightType : LightType::Ambient;
    }
};

}  // namespace

void AddProjectSuites(Session& session, SuiteList& list) {
    list.AddSince<Layers>(11, session);
    list.Add<Comps>(session);
    list.Add<Items>(session);
    list.Add<Cameras>(session);
    list.Add<Lights>(session);
}

}  // namespace voxtrel::standalone
