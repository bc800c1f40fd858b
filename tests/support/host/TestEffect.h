#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

#include "host/command/HostScopes.h"
#include "standalone/host/Host.h"

namespace voxtrel::test {

/// An effect with the real parameters and no renderer, whose handlers a test can replace. As it
/// comes, it renders its input unchanged. One exists at a time.
class TestEffect {
public:
    using Handler = std::function<void(CommandContext&)>;

    TestEffect();
    ~TestEffect();

    static hostapi::Error Main(hostapi::Command command, hostapi::InData* in, hostapi::OutData* out,
                               hostapi::ParamDef* const* params, hostapi::PixelWorld*, void* extra);

    std::map<hostapi::Command, Handler> handlers;
};

/// A host with a `TestEffect` on one layer of 200 x 100 pixels. Any fault that the test has not
/// taken fails it.
class HostedTest : public ::testing::Test {
protected:
    explicit HostedTest(standalone::HostOptions options = {});
    ~HostedTest() override;

    /// Runs `handler` inside a command that comes with the parameter list.
    void InCommand(TestEffect::Handler handler);

    void Set(standalone::ParamKey param, standalone::Value value) {
        host_.SetParam(host_.FirstInstance(), param, std::move(value));
    }
    standalone::Numbers Get(standalone::ParamKey param) {
        return host_.ParamValue(host_.FirstInstance(), param);
    }

    TestEffect effect_;
    standalone::Host host_;
};

}  // namespace voxtrel::test
