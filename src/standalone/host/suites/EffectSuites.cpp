/*
 * Serves a plugin's requests about effects: exact point and angle values, parameter states,
 * cameras, the effects on a layer, undo groups and reports. The suites share one Session, which
 * looks up the references passed in and takes note of misuse through Expect. A reference that
 * can't be resolved gives a neutral result such as null, 0 or an error code, so the call still
 * returns. Effect references made by Interface and by Effects come from the same loans,
 * session_.effects, and both go back through Effects::DisposeEffect.
 */
#include "hostapi/EffectSuites.h"

#include <fmt/format.h>

#include <bit>
#include <utility>

#include "hostapi/PluginDescriptor.h"
#include "standalone/host/suites/Suites.h"
#include "standalone/layers/LayerGeometry.h"

namespace voxtrel::standalone {
namespace {

using namespace hostapi;

// Reads the value recorded when the parameter was checked out, so Points and Angles take no time
// of their own. A parameter that has no matching checkout yields default Numbers.
Numbers ExactValue(Session& session, const ParamDef& param) {
    const ParamCheckout* checkout = session.checkouts.Find(param.checkout);
    return checkout ? checkout->exactValue : Numbers();
}

struct Points final : SessionSuite<PointParamSuite> {
    using SessionSuite::SessionSuite;

    Vector2 FloatingPointValue(InstanceRef, const ParamDef& point) override {
        const Numbers value = ExactValue(session_, point);
        return {value[0], value[1]};
    }
};

struct Angles final : SessionSuite<AngleParamSuite> {
    using SessionSuite::SessionSuite;

    double FloatingPointValue(InstanceRef, const ParamDef& angle) override {
        return ExactValue(session_, angle)[0];
    }
};

struct ParamUtils final : SessionSuite<ParamUtilsSuite> {
    using SessionSuite::SessionSuite;

    // Packs two 64-bit hashes into one ParamState, so ParamState must be trivially copyable and 16
    // bytes long. The states can be compared within one run only, since std::hash may give other
    // results in the next.
    ParamState CurrentState(InstanceRef ref, int32_t index, Time compTime) override {
        const Instance* instance = session_.Find(ref);
        if (!instance || !session_.ExpectParamIndex(index)) return {};

        const double frame = FrameOf(compTime);
        const Layer* layer = session_.ChosenLayer(*instance, index, frame);
        // The bit depth is part of the text, so the same numbers at 8 and at 16 bits start with "8
        // " and "16 " and count as different states.
        const std::string value = fmt::format(
            "{} {}", session_.bitDepth, fmt::join(session_.ParamAt(*instance, index, frame), ","));
        // A parameter that names a layer also changes state when that layer's pixels do, though
        // its number stays the same. Without a chosen layer the text is empty, and the second hash
        // is the same each time.
        const std::string pixels =
            layer ? session_.sources.Fingerprint(*layer, frame, session_.resolution) : "";
        const std::hash<std::string> hash;
        return std::bit_cast<ParamState>(std::array<uint64_t, 2>{hash(value), hash(pixels)});
    }
};

struct App final : SessionSuite<AppSuite> {
    using SessionSuite::SessionSuite;

    bool IsRenderEngine() override { return session_.options.renderEngine; }

    void InvalidateRect(EventContextRef context, const Rect& rect) override {
        // The result of the check isn't used: the rectangle is queued either way.
        session_.Expect(context == session_.Window(), "used an invalid event context");
        session_.ui.invalidated.push_back(rect);
    }
};

class Utility final : public SessionSuite<UtilitySuite>, private Ledger::Account {
public:
    // The ledger is given this object itself, to call Settle on later, so the suite must stay at
    // one address.
    explicit Utility(Session& session) : SessionSuite(session) { session.ledger.Open(*this); }

    PluginId RegisterPlugin(std::string_view name) override {
        session_.ui.registeredName = name;
        return Session::kPluginId;
    }

    void StartUndoGroup(std::string_view name) override {
        session_.ui.undoGroups.emplace_back(name);
        ++openGroups_;
    }

    void EndUndoGroup() override {
        // A surplus end must not reach the decrement: openGroups_ is unsigned and would wrap from
        // 0 to its largest value.
        if (session_.Expect(openGroups_ > 0, "ended an undo group that it had not started")) {
            --openGroups_;
        }
    }

    void ReportInfo(PluginId plugin, std::string_view text) override {
        session_.ExpectPlugin(plugin);
        // A text that was reported before is dropped, so reports holds each one once, in the order
        // of first appearance.
        if (std::ranges::find(session_.reports, text) == session_.reports.end()) {
            session_.reports.emplace_back(text);
        }
    }

private:
    // Groups still open count as leaked. The count is reset in the same step, so the next settling
    // doesn't report them again, and an EndUndoGroup that comes after it has no group to end.
    void Settle(Term, std::string_view occasion) override {
        session_.ledger.Leak(std::exchange(openGroups_, 0), "undo group", occasion);
    }

    size_t openGroups_ = 0;
};

struct Interface final : SessionSuite<InterfaceSuite> {
    using SessionSuite::SessionSuite;

    LayerRef EffectLayer(InstanceRef ref) override {
        const Instance* instance = session_.Find(ref);
        return instance ? Session::RefOf(&session_.LayerOf(*instance)) : nullptr;
    }

    // Lends a pointer to the instance, not a copy. The caller ends the loan with
    // Effects::DisposeEffect.
    EffectRef NewEffectForInstance(PluginId plugin, InstanceRef ref) override {
        session_.ExpectPlugin(plugin);
        Instance* instance = session_.Find(ref);
        return instance ? session_.effects.Lend(instance) : nullptr;
    }

    // Layers are neither shifted nor stretched in time.
    Time ConvertToCompTime(InstanceRef, Time layerTime) override { return layerTime; }

    LayerRef EffectCamera(InstanceRef, Time compTime) override {
        return Session::RefOf(ActiveCamera(session_.project, FrameOf(compTime)));
    }

    CameraGeometry EffectCameraGeometry(InstanceRef, Time compTime) override {
        return CameraGeometryAt(session_.project, FrameOf(compTime));
    }
};

struct Effects final : SessionSuite<EffectSuite> {
    using SessionSuite::SessionSuite;

    int32_t EffectCount(LayerRef ref) override {
        const Layer* layer = session_.Find(ref);
        return layer ? static_cast<int32_t>(layer->effects.size()) : 0;
    }

    EffectRef NewEffectByIndex(PluginId plugin, LayerRef ref, int32_t index) override {
        session_.ExpectPlugin(plugin);
        const Layer* layer = session_.Find(ref);
        if (!layer) return nullptr;
        // Instances are keyed by layer id and effect index, so a negative or too large index needs
        // no range check: it is simply not found.
        const auto found = session_.instances.find({layer->id, index});
        if (!session_.Expect(found != session_.instances.end(), "used an invalid effect index")) {
            return nullptr;
        }
        // The loan points into session_.instances, so the entry must outlive it.
        return session_.effects.Lend(&found->second);
    }

    void DisposeEffect(EffectRef effect) override { session_.effects.TakeBack(effect); }

    uint32_t Flags(EffectRef effect) override {
        // Find returns the address of the lent pointer, or null for an unknown reference, hence
        // the two dereferences below.
        Instance** instance = session_.effects.Find(effect);
        return instance && session_.EffectOf(**instance).active ? kEffectActive : 0;
    }

    std::string MatchName(EffectRef effect) override {
        // The descriptor's name serves for every effect, as the instances all belong to the same
        // plugin.
        return std::string(session_.effects.Find(effect) ? kVoxtrelDescriptor.matchName : "");
    }

    // Sends the general command to the instance behind the reference, which may be another than
    // the one now calling. The extra pointer is handed on untouched, and only the error of the
    // outcome is returned.
    Error CallGeneric(PluginId plugin, EffectRef effect, Time compTime, void* extra) override {
        session_.ExpectPlugin(plugin);
        Instance** instance = session_.effects.Find(effect);
        if (!instance) return Error::BadCallbackParam;
        return session_.Call(Command::CompletelyGeneral, *instance, FrameOf(compTime), extra).error;
    }
};

}  // namespace

void AddEffectSuites(Session& session, SuiteList& list) {
    list.Add<Points>(session);
    list.Add<Angles>(session);
    list.Add<ParamUtils>(session);
    list.Add<App>(session);
    list.Add<Utility>(session);
    list.Add<Interface>(session);
    list.AddSince<Effects>(2, session);
}

}  // namespace voxtrel::standalone
