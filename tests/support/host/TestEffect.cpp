/*
 * Provides a stand-alone effect and a fixture that hosts it. The host calls the static Main, which
 * wraps the arguments in a CommandContext and looks the command up in the handlers of the current
 * TestEffect. The default handlers register the effect, manage its scene parameter and copy input
 * pixels to output. HostedTest opens a project around it and can lend the Event command to a
 * test's own code.
 */
#include "support/host/TestEffect.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>

#include "foundation/scene/Scene.h"
#include "host/params/ParamTable.h"
#include "hostapi/PluginDescriptor.h"

namespace voxtrel::test {
namespace {

using namespace hostapi;

// Main is static and gets no object, so the constructor leaves the live effect here for it.
TestEffect* current = nullptr;
// Stays 0 until GlobalSetup registers the effect; Main then passes it to each later context.
PluginId pluginId = 0;

void GlobalSetup(CommandContext& context) {
    context.out.version = kVoxtrelDescriptor.effectVersion;
    context.out.flags = kVoxtrelDescriptor.outFlags;
    context.out.flags2 = kVoxtrelDescriptor.outFlags2;
    pluginId = context.Suite<UtilitySuite>().RegisterPlugin("Test");
}

// The handle is raw memory, so the scene is constructed in place. Arbitrary's Dispose case must
// destroy it before the handle goes.
Handle NewScene(CommandContext& context, const Scene& scene) {
    const Handle handle = context.Host().NewHandle(sizeof(Scene));
    std::construct_at(LockedHandle<Scene>(context, handle).Get(), scene);
    return handle;
}

void Arbitrary(CommandContext& context) {
    auto& extra = context.Extra<ArbitraryExtra>();
    Scene scene;
    // Without a source the scene keeps its defaults, so the default case below yields either a
    // copy or a fresh scene.
    if (const LockedHandle<Scene> source(context, extra.source); source) scene = *source;
    switch (extra.function) {
        case ArbitraryFunction::Dispose:
            std::destroy_at(LockedHandle<Scene>(context, extra.source).Get());
            return context.Host().DisposeHandle(extra.source);
        case ArbitraryFunction::FlatSize: extra.flatSize = scene.Save().size(); return;
        case ArbitraryFunction::Flatten:
            std::ranges::copy(scene.Save(), extra.flatData.begin());
            return;
        // Loads the flat data over the scene, then falls through to return it in a new handle.
        case ArbitraryFunction::Unflatten: scene.Load(extra.flatData); [[fallthrough]];
        default: extra.result = NewScene(context, scene);
    }
}

void PreRender(CommandContext& context) {
    auto& extra = context.Extra<PreRenderExtra>();
    CheckoutResult input;
    extra.callbacks->CheckoutLayer(0, 0, extra.request, context.in.Now(), 1, input);
    extra.resultRect = input.resultRect;
    extra.maxResultRect = input.maxResultRect;
}

void CopyInput(CommandContext& context) {
    const auto& extra = context.Extra<SmartRenderExtra>();
    const PixelWorld *input = nullptr, *output = nullptr;
    extra.callbacks->CheckoutLayerPixels(0, input);
    extra.callbacks->CheckoutOutput(output);
    for (int y = 0; y < output->height; ++y) {
        // Rows are copied one by one because the two worlds may differ in rowBytes. At 16 bits, a
        // row of 200 pixels takes 200 * 4 * 16 / 8 = 1600 bytes.
        std::memcpy(static_cast<char*>(output->pixels) + y * output->rowBytes,
                    static_cast<char*>(input->pixels) + y * input->rowBytes,
                    output->width * 4 * extra.bitDepth / 8);
    }
}

}  // namespace

TestEffect::TestEffect() {
    current = this;
    handlers = {
        {Command::GlobalSetup, GlobalSetup},
        {Command::ParamsSetup,
         [](CommandContext& context) {
             context.out.paramCount = 1;
             ParamsSetup(context, NewScene(context, {}));
         }},
        {Command::SequenceSetup,
         [](CommandContext& context) { context.out.sequenceData = context.Host().NewHandle(4); }},
        {Command::SequenceSetdown,
         [](CommandContext& context) { context.Host().DisposeHandle(context.in.sequenceData); }},
        {Command::Arbitrary, Arbitrary},
        {Command::SmartPreRender, PreRender},
        {Command::SmartRender, CopyInput},
    };
}

TestEffect::~TestEffect() {
    current = nullptr;
}

Error TestEffect::Main(Command command, InData* in, OutData* out, ParamDef* const* params,
                       PixelWorld*, void* extra) {
    CommandContext context(*in, *out, params, extra, pluginId);
    // A command without a handler gets an empty function from the map and is passed over.
    if (const Handler& handler = current->handlers[command]) handler(context);
    return context.result;
}

// effect_ is declared before host_, so Main has its effect before the host exists and until after
// it is destroyed.
HostedTest::HostedTest(standalone::HostOptions options)
    : host_(TestEffect::Main, std::move(options)) {
    host_.Open(standalone::NewProject({200, 100}));
}

HostedTest::~HostedTest() {
    // Shutting down first lets faults from that phase count too.
    host_.Shutdown();
    EXPECT_THAT(host_.TakeFaults(), ::testing::IsEmpty());
}

void HostedTest::InCommand(TestEffect::Handler handler) {
    effect_.handlers[Command::Event] = std::move(handler);
    host_.Send(Command::Event, host_.FirstInstance());
    effect_.handlers.erase(Command::Event);
}

}  // namespace voxtrel::test
