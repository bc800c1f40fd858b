/*
 * Lets a plugin read and write parameters, layer properties and mask outlines through one kind of
 * handle, the stream. Streams opens a stream, hands out values from it and takes them back, and
 * its variant decides which part of the project a read or write goes to. Values may own a scene
 * copy or an outline loan, so each must be disposed of, and before its stream. DynamicStreams
 * shares the same loans in order to hide parameters.
 */
#include "hostapi/StreamSuites.h"

#include <cmath>
#include <utility>
#include <variant>

#include "foundation/math/Convert.h"
#include "standalone/host/suites/Suites.h"
#include "standalone/layers/LayerGeometry.h"
#include "standalone/project/ProjectNames.h"

namespace voxtrel::standalone {
namespace {

using namespace hostapi;

// The index is checked when the stream is opened, and later reads and writes use it on
// session_.params without another check.
struct ParamStream {
    Instance* instance;
    int32_t index;
};

// Keeps the reference instead of a pointer, so the layer is looked up again for each read and
// write and may have been deleted in between.
struct PropertyStream {
    LayerRef layer;
    LayerStream which;
};

// An Outline is stored by value, so a mask stream goes on showing the mask as it was when lent.
// openValues counts the values handed out and not yet disposed of.
struct Stream {
    std::variant<ParamStream, PropertyStream, Outline> source;
    int openValues = 0;
};

// A project's colours run to 255, and a stream's to 1.
StreamNumbers ToStreamColor(const Numbers& color) {
    // Divides by 255 and adds a full alpha, which the project's colours lack: 255, 51, 0 becomes
    // 1, 0.2, 0, 1.
    return {color[0] / 255.0, color[1] / 255.0, color[2] / 255.0, 1.0};
}

// Rounds to whole steps, so that a colour which was read and written back unchanged comes out the
// same despite floating point error. 0.5 gives 127.5 and so 128; alpha is dropped.
Numbers FromStreamColor(const StreamNumbers& color) {
    return {std::round(color[0] * 255.0), std::round(color[1] * 255.0),
            std::round(color[2] * 255.0)};
}

class Streams final : public SessionSuite<StreamSuite> {
public:
    using SessionSuite::SessionSuite;

    StreamRef NewEffectStream(PluginId plugin, EffectRef effect, int32_t paramIndex) override {
        session_.ExpectPlugin(plugin);
        Instance** instance = session_.effects.Find(effect);
        if (!instance || !session_.ExpectParamIndex(paramIndex)) return nullptr;
        // The instance pointer is copied out of the effect's loan, so the effect reference may be
        // disposed of while the stream is in use.
        return streams_.Lend({ParamStream{*instance, paramIndex}});
    }

    StreamRef NewLayerStream(PluginId plugin, LayerRef layer, LayerStream which) override {
        session_.ExpectPlugin(plugin);
        // A property that this kind of layer lacks is refused here, before there is a stream for
        // it.
        return FindWithProperty(layer, which) ? streams_.Lend({PropertyStream{layer, which}})
                                              : nullptr;
    }

    // The kind of mask stream isn't looked at; the outline is what each of them gives.
    StreamRef NewMaskStream(PluginId plugin, MaskRef mask, MaskStream) override {
        session_.ExpectPlugin(plugin);
        const Outline* outline = session_.masks.Find(mask);
        return outline ? streams_.Lend({*outline}) : nullptr;
    }

    void DisposeStream(StreamRef ref) override {
        const Stream* stream = streams_.Find(ref);
        if (!stream) return;
        // The stream goes back even if values are still open. DisposeValue finds a value's stream
        // first and does nothing without it, which is why the values have to go before.
        session_.Expect(stream->openValues == 0, "disposed of a stream before its values");
        streams_.TakeBack(ref);
    }

    StreamValue NewValue(PluginId plugin, StreamRef ref, Time compTime, bool) override {
        session_.ExpectPlugin(plugin);
        Stream* stream = streams_.Find(ref);
        if (!stream) return {};
        // Counted before the value is filled in, so each value from a known stream needs its
        // DisposeValue, even one that holds only numbers.
        ++stream->openValues;

        StreamValue value{ref};
        if (const auto* param = std::get_if<ParamStream>(&stream->source)) {
            ReadParam(*param, FrameOf(compTime), value);
        } else if (const auto* property = std::get_if<PropertyStream>(&stream->source)) {
            value.numbers = LayerStreamValue(property->layer, property->which, compTime);
        } else {
            // Lends a further copy of the outline, which MaskOutlines reads and DisposeValue takes
            // back.
            value.outline = session_.maskOutlines.Lend(std::get<Outline>(stream->source));
        }
        return value;
    }

    void DisposeValue(StreamValue& value) override {
        Stream* stream = streams_.Find(value.stream);
        if (!stream) return;
        --stream->openValues;
        if (value.outline) session_.maskOutlines.TakeBack(value.outline);
        session_.DisposeScene(value.arbitrary);
        // Emptied so that the caller keeps neither the stream reference nor a handle that has just
        // been given back.
        value = {};
    }

    void SetValue(PluginId plugin, StreamRef ref, const StreamValue& value) override {
        session_.ExpectPlugin(plugin);
        const Stream* stream = streams_.Find(ref);
        if (!stream) return;
        if (const auto* param = std::get_if<ParamStream>(&stream->source)) {
            WriteParam(*param, value);
        } else if (const auto* property = std::get_if<PropertyStream>(&stream->source)) {
            WriteProperty(*property, value.numbers);
        } else {
            // Mask streams are for reading only.
            session_.ledger.Fault("set a mask's outline");
        }
    }

    // Reads a property without a stream, and serves NewValue for property streams too. The result
    // is blank if the layer is unknown or lacks the property.
    StreamNumbers LayerStreamValue(LayerRef ref, LayerStream which, Time compTime) override {
        const Layer* layer = FindWithProperty(ref, which);
        if (!layer) return {};
        const Composition& comp = session_.project.comp;
        const double frame = FrameOf(compTime);
        if (which == LayerStream::PointOfInterest) {
            // The point of interest is given as a distance along the third axis: one 1000 away
            // reads as 0, 0, 1000.
            return {0.0, 0.0, DistanceToPointOfInterest(comp, *layer, frame)};
        }
        const Numbers numbers = PropertyAt(comp, *layer, which, frame);
        return which == LayerStream::Color ? ToStreamColor(numbers) : numbers;
    }

    void SetExpression(PluginId plugin, StreamRef stream, std::string_view text) override {
        EditExpression(plugin, stream, [&](Expression& expression) { expression.text = text; });
    }

    void SetExpressionEnabled(PluginId plugin, StreamRef stream, bool enabled) override {
        EditExpression(plugin, stream,
                       [&](Expression& expression) { expression.enabled = enabled; });
    }

    /// Null, and a fault, for any other stream.
    const ParamStream* FindParamStream(StreamRef ref) {
        const Stream* stream = streams_.Find(ref);
        const auto* param = stream ? std::get_if<ParamStream>(&stream->source) : nullptr;
        // The check passes for an unknown reference too, so this message is kept for streams that
        // exist but are of another kind.
        session_.Expect(param || !stream, "mistook a stream for a parameter's");
        return param;
    }

private:
    Layer* FindWithProperty(LayerRef ref, LayerStream which) {
        Layer* layer = session_.Find(ref);
        return layer && session_.Expect(FindLayerProperty(layer->kind, which),
                                        "used a property that the layer does not have")
                   ? layer
                   : nullptr;
    }

    void ReadParam(const ParamStream& stream, double frame, StreamValue& value) {
        const ParamDef& param = session_.params[stream.index];
        const Numbers numbers = session_.ParamAt(*stream.instance, stream.index, frame);
        if (param.As<ArbitraryParam>()) {
            // The caller gets its own copy of the scene, so later writes to the instance don't
            // change it. DisposeValue releases the copy.
            value.arbitrary = session_.CopyScene(stream.instance->scene);
        } else if (param.As<LayerParam>()) {
            // Layer parameters keep the layer's id as their first number, and WriteParam puts it
            // back there.
            value.layerId = TruncateToInt(numbers[0]);
        } else {
            value.numbers = param.As<ColorParam>() ? ToStreamColor(numbers) : numbers;
        }
    }

    // The reverse of ReadParam. A stream value carries no time, so the numbers are set at the
    // frame of the running command.
    void WriteParam(const ParamStream& stream, const StreamValue& value) {
        const ParamDef& param = session_.params[stream.index];
        if (param.As<ArbitraryParam>()) return WriteScene(*stream.instance, value.arbitrary);

        Numbers numbers = value.numbers;
        if (param.As<LayerParam>()) numbers = {static_cast<double>(value.layerId)};
        if (param.As<ColorParam>()) numbers = FromStreamColor(numbers);
        session_.SetParam(*stream.instance, stream.index, session_.CommandFrame(), numbers);
    }

    void WriteScene(Instance& instance, Handle scene) {
        // The new copy is made before the old scene is released, so passing in the handle that the
        // instance already holds works as well.
        session_.DisposeScene(std::exchange(instance.scene, session_.CopyScene(scene)));
        std::vector<uint8_t> flat = session_.FlattenScene(instance.scene);
        Effect& effect = session_.EffectOf(instance);
        // The description, the left-out list and the file places belong to the former bytes. They
        // are dropped only if the scene really differs, so storing an equal one keeps them.
        if (flat != effect.scene) {
            effect.sceneDescription.clear();
            effect.sceneLeftOut.clear();
            effect.filePlaces = {};
        }
        effect.scene = std::move(flat);
        // Counts each write, also one that left the scene as it was.
        ++session_.ui.storedScenes;
    }

    void WriteProperty(const PropertyStream& stream, const StreamNumbers& numbers) {
        Layer* layer = FindWithProperty(stream.layer, stream.which);
        if (!layer) return;
        // Can be dereferenced without a test, because FindWithProperty has just found the same
        // property for this layer.
        const LayerProperty& property = *FindLayerProperty(layer->kind, stream.which);
        // Only as many numbers are kept as the property has, so the alpha slot of a stream colour
        // doesn't get stored.
        Value value(stream.which == LayerStream::Color ? FromStreamColor(numbers) : numbers,
                    property.Count());
        // So that the project writes it as it is read.
        value.isSwitch = property.kind == ValueKind::Switch;
        layer->properties[stream.which].Set(session_.CommandFrame(), value);
    }

    // Applies an edit to the parameter's expression, which is filed under the parameter's id and
    // not its index. An expression without text isn't kept, so the text has to be set before the
    // enabled flag: enabling a parameter that has none makes an entry and erases it again.
    template <typename Edit>
    void EditExpression(PluginId plugin, StreamRef ref, Edit edit) {
        session_.ExpectPlugin(plugin);
        const ParamStream* stream = FindParamStream(ref);
        if (!stream) return;
        auto& expressions = session_.EffectOf(*stream->instance).expressions;
        const int32_t id = session_.params[stream->index].id;
        // The subscript creates an entry if there is none yet, so the edit can always write to
        // one.
        edit(expressions[id]);
        if (expressions[id].text.empty()) expressions.erase(id);
    }

    Loans<StreamRef, Stream> streams_{session_.ledger, "stream"};
};

// Has no session of its own and reaches the instances through the streams that Streams has lent.
class DynamicStreams final : public DynamicStreamSuite {
public:
    explicit DynamicStreams(Streams& streams) : streams_(streams) {}

    // Whichever flag is named, switching it on hides the parameter and switching it off shows it.
    // Streams of layers and masks are refused by FindParamStream.
    void SetFlag(StreamRef ref, DynamicStreamFlag, bool, bool on) override {
        const ParamStream* stream = streams_.FindParamStream(ref);
        if (!stream) return;
        if (on) {
            stream->instance->hiddenParams.insert(stream->index);
        } else {
            stream->instance->hiddenParams.erase(stream->index);
        }
    }

private:
    Streams& streams_;
};

}  // namespace

void AddStreamSuites(Session& session, SuiteList& list) {
    // Streams is made first, since DynamicStreams keeps a reference to it.
    list.Add<DynamicStreams>(list.Add<Streams>(session));
}

}  // namespace voxtrel::standalone
