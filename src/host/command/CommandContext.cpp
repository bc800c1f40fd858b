/*
 * Asks the host's suites for the time, layer, composition and item behind the command's instance,
 * afresh at each call; CompItem builds on Comp, and Comp on EffectLayer.
 */
#include "host/command/CommandContext.h"

#include "hostapi/ProjectSuites.h"

namespace voxtrel {

using namespace hostapi;

Time CommandContext::CompTime() {
    return Suite<InterfaceSuite>().ConvertToCompTime(in.instance, in.Now());
}

LayerRef CommandContext::EffectLayer() {
    return Suite<InterfaceSuite>().EffectLayer(in.instance);
}

CompRef CommandContext::Comp() {
    return Suite<LayerSuite>().ParentComp(EffectLayer());
}

ItemRef CommandContext::CompItem() {
    return Suite<CompSuite>().Item(Comp());
}

}  // namespace voxtrel
