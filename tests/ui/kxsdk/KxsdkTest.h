/*
 * Gives each test a driver, a white window of 400 by 400 and helpers that turn widget points into
 * places to click and events into words.
 */
#pragma once

#include <gtest/gtest.h>

#include "support/ui/UiDriver.h"
#include "ui/kxsdk/core/Input.h"
#include "ui/kxsdk/core/window.h"

namespace voxtrel::kxsdk::ui {

/// A shown white window with the pointer in its far corner, and a log of events.
class KxsdkTest : public ::testing::Test {
protected:
    KxsdkTest() {
        root.Subscribe(event_id::paint, [this] {
            // Lets a test prove that an idle window stops painting.
            ++paintCount;
            root.GetPainter().FillRect(root.LocalRect(), kWhite);
        });
        surface.Show(true);
        driver.MoveTo(At(root, 399, 399));
    }

    test::Spot At(const widget& target, int x = 2, int y = 2) {
        // The small default offset of 2 keeps the point just inside the widget's corner.
        const Point point = target.ClientOrigin() + Point{x, y};
        return {surface, KXPoint(point.x, point.y)};
    }

    void Log(event_object& sender, event_id id, std::string word) {
        sender.Subscribe(id, [this, word] { log += word + ' '; });
    }
    std::string TakeLog() { return std::exchange(log, {}); }

    int RedAt(int x, int y) { return surface.Snapshot().Pixel(x, y)[0]; }

    test::UiDriver driver;
    std::string log;
    int paintCount = 0;
    // The two references below are taken from this window, so it has to be declared before them.
    window dialog{nullptr, "Test", {20, 20, 400, 400}};
    widget& root = dialog.GetRoot();
    platform::Window& surface = dialog.GetNative().GetSurface();
};

}  // namespace voxtrel::kxsdk::ui
