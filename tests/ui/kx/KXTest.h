#pragma once

#include <gmock/gmock.h>

#include "support/ui/UiDriver.h"
#include "ui/kx/controls/KXControl.h"

namespace voxtrel::test {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// An empty window on the screen, and somebody in front of it.
class KXTest : public ::testing::Test {
protected:
    KXTest() { window.Show(true); }

    /// Collects the control's reports in `phases`, as numbers.
    void Watch(KXControl& control) {
        control.SetNotify([this](KXPhase phase) { phases.push_back(int(phase)); });
    }
    std::vector<int> TakePhases() { return std::exchange(phases, {}); }

    UiDriver ui;
    std::vector<int> phases;
    KXWindow window{nullptr, {20, 20}, {600, 600}, "Test"};
};

}  // namespace voxtrel::test
