/*
 * Drives panels, dialogs, buttons and tips through a simulated user and checks which object
 * receives mouse, key, timer, message and drop events, and in what order. Probe objects record
 * what arrives, and the tests compare those records with exact lists of codes. Modal dialogs block
 * the calling test, so their answers are registered with the driver before DoModal runs. Several
 * tests destroy an object while its own handler or a nested loop is still running.
 */
#include <atomic>
#include <thread>

#include "KXTest.h"
#include "ui/kx/controls/KXButton.h"
#include "ui/kx/core/KXGLPanel.h"
#include "ui/kx/core/KXPaintContext.h"
#include "ui/kx/core/KXTimer.h"
#include "ui/kx/dialogs/KXHelpTip.h"

namespace voxtrel::test {
namespace {

/// Writes down what reaches it.
struct Probe : KXPanel {
    // The default place and the 50 by 50 size leave a gap of 40 pixels before a second probe at
    // {100, 10}, so the pointer is never over both.
    explicit Probe(KXObject* parent, KXPoint position = {10, 10})
        : KXPanel(parent, position, {50, 50}) {}

    void OnMouse(KXMouse code) override { mouse.push_back(int(code)); }
    // The comma operator appends the character first and then returns true, which reports it as
    // handled.
    bool OnChar(int character) override { return text += char(character), true; }
    void OnGlobalInput(KXInputEvent& event) override { hook(event); }
    void OnUserMessage(int value) override { values.push_back(value); }
    void OnTimer(int id) override { values.push_back(id); }
    bool OnDropFile(const std::string& path) override { return text = path, true; }
    // Empties the record as it returns it, so each expectation covers just what arrived since the
    // last call.
    std::vector<int> TakeMouse() { return std::exchange(mouse, {}); }

    // User messages and timer ids share `values`, so a test that uses both has to give them
    // different numbers.
    std::vector<int> mouse, values;
    std::string text;
    // Calling an empty std::function throws, so a test sets this before it calls
    // AddGlobalInputHook.
    std::function<void(KXInputEvent&)> hook;
};

using Dispatch = KXTest;

// Entering gives 11 and leaving 12. The panel gets both, but the click callback gets neither,
// which is why its list starts with 0 and ends with the wheel's 10.
TEST_F(Dispatch, MouseCodes) {
    Probe panel(&window);
    std::vector<int> called;
    panel.SetClickCallback([&](KXMouse code) { called.push_back(int(code)); });

    ui.MoveTo(panel);
    EXPECT_THAT(panel.TakeMouse(), ElementsAre(11, 0));
    ui.DoubleClick(panel);
    EXPECT_THAT(panel.TakeMouse(), ElementsAre(1, 2, 3));
    EXPECT_TRUE(panel.HasFocus());
    ui.RightClick(panel);
    ui.Wheel(panel, 1);
    ui.MoveTo(window);
    EXPECT_THAT(panel.TakeMouse(), ElementsAre(4, 5, 10, 12));
    EXPECT_THAT(called, ElementsAre(0, 1, 2, 3, 4, 5, 10));
}

// A press belongs to the panel where it began. Leaving suspends it and returning resumes it, so
// the release still reports 2.
TEST_F(Dispatch, APressThatLeavesAndComesBackStillClicks) {
    Probe panel(&window), beside(&window, {100, 10});
    ui.MoveTo(panel);
    ui.Press();
    ui.MoveTo(beside);
    ui.MoveTo(panel);
    panel.TakeMouse();
    ui.Release();
    EXPECT_THAT(panel.TakeMouse(), ElementsAre(2));

    // A release elsewhere ends the press.
    ui.Press();
    ui.MoveTo(beside);
    ui.Release();
    ui.MoveTo(panel);
    panel.TakeMouse();
    // The press already ended over `beside`, so this release has no matching press and the panel
    // hears nothing.
    ui.Release();
    EXPECT_THAT(panel.TakeMouse(), IsEmpty());
}

// Without a capture, `from` gets its leave (12) and no release, and `to` drops the release because
// it saw no press. With a capture, `from` also gets the move and the release made over `to`.
TEST_F(Dispatch, OnlyACaptureFollowsThePointerAndUnmatchedReleasesAreDropped) {
    Probe from(&window), to(&window, {100, 10});
    ui.Drag(from, to, 1);
    EXPECT_THAT(from.TakeMouse(), ElementsAre(11, 0, 1, 12));
    EXPECT_THAT(to.TakeMouse(), ElementsAre(11, 0));

    from.SetClickCallback([&](KXMouse code) {
        if (code == KXMouse::LeftDown) from.CaptureMouse();
        if (code == KXMouse::LeftUp) from.ReleaseMouseCapture();
    });
    ui.Drag(from, to, 1);
    EXPECT_THAT(from.TakeMouse(), ElementsAre(11, 0, 1, 0, 2, 12));
    // The first drag left the pointer over `to`, so the second begins with its leave. It gets no
    // enter, because the pointer does not move again after the capture ends.
    EXPECT_THAT(to.TakeMouse(), ElementsAre(12));
}

// Codes 13, 14 and 15 are key down, character and key up. The newer hook stops 13, so the older
// one first sees 14, yet the character is still produced. Stopping the character itself, as for
// 'x', keeps it out of the text.
TEST_F(Dispatch, HooksRunNewestFirstAndAConsumedKeyStillTypes) {
    Probe older(&window), newer(&window);
    std::string seen;
    older.hook = [&](KXInputEvent& event) { seen += "o" + std::to_string(int(event.code)); };
    newer.hook = [&](KXInputEvent& event) {
        seen += "n" + std::to_string(int(event.code));
        event.proceed = event.code != KXInput::KeyDown && event.value != 'x';
    };
    older.AddGlobalInputHook();
    newer.AddGlobalInputHook();
    older.SetFocus();

    ui.Type("a");
    EXPECT_EQ(seen, "n13n14o14n15o15");
    ui.Type("x");
    EXPECT_EQ(older.text, "a");
}

// While the dialog is modal, clicks, closing and typing aimed at the owner's window are dropped
// before hooks see them. The timer still reaches the panel, which the 7 in `values` proves.
TEST_F(Dispatch, AModalWindowBlocksItsOwnersInputButNotItsTimers) {
    Probe panel(&window);
    panel.hook = [](KXInputEvent&) { ADD_FAILURE(); };
    panel.AddGlobalInputHook();
    KXTimer timer(&panel, 7);
    timer.Start(1, /*oneShot=*/true);

    KXWindow dialog(&panel, {300, 300}, {100, 100}, "Dialog");
    // Registered first because DoModal does not return until the dialog ends, and this handler is
    // what ends it.
    ui.InNextDialog([&](KXWindow&) {
        ui.Click(panel);
        ui.CloseWindow(window);
        ui.Type("a");
        ASSERT_TRUE(ui.WaitUntil([&] { return !timer.IsRunning(); }));
        ui.CloseWindow(dialog);
    });
    EXPECT_EQ(dialog.DoModal(), KXWindow::kCancelled);
    EXPECT_THAT(panel.mouse, IsEmpty());
    EXPECT_THAT(panel.values, ElementsAre(7));
    EXPECT_TRUE(window.IsEnabled());
    EXPECT_TRUE(window.HasFocus());
}

// Delete takes the dialog out of the tree and clears references at once, but the button's memory
// has to last until its handler returns, even across the nested loop that Settle runs.
TEST_F(Dispatch, AButtonMayDeleteItsOwnDialogAndGoOnThroughANestedLoop) {
    auto* dialog = CreateChild<KXWindow>(&window, KXPoint(50, 50), KXPoint(200, 100), "Dialog");
    auto* button = CreateChild<KXSystemButton>(dialog, KXPoint(), KXPoint(80, 30), "Go");
    // The action keeps a copy of this pointer. The count falls back to 1 only when the action, and
    // with it the button, has been freed.
    const auto held = std::make_shared<int>();
    const KXRef<KXObject> watch = button;
    button->SetClickAction([&, held] {
        dialog->Delete();
        EXPECT_FALSE(watch);
        EXPECT_THAT(window.GetChildren(), IsEmpty());
        ui.Settle();
        EXPECT_EQ(button->GetLabel(), "Go");
    });
    dialog->Show(true);
    ui.Click(button);
    EXPECT_EQ(held.use_count(), 1) << "The button was never freed";
}

// Unlike Delete, resetting the pointer runs the destructors immediately, in the middle of the
// click. The dispatcher must not touch the probe or the popup after the handler returns.
TEST_F(Dispatch, AHandlerMayDestroyItsObjectOutright) {
    auto popup =
        std::make_unique<KXWindow>(&window, KXPoint(50, 50), KXPoint(90, 90), "", KXWindow::kPopup);
    CreateChild<Probe>(popup.get())->SetClickAction([&] { popup.reset(); });
    popup->Show(true);
    ui.Click(Find<Probe>(*popup));
    EXPECT_FALSE(popup);
    EXPECT_TRUE(window.HasFocus());
}

// Deleting the owner from inside the modal loop has to end that loop and enable the main window
// again.
TEST_F(Dispatch, ADialogWhoseOwnerGoesIsCancelled) {
    auto* panel = CreateChild<Probe>(&window);
    KXWindow dialog(panel, {}, {100, 100}, "Dialog");
    ui.InNextDialog([&](KXWindow&) { panel->Delete(); });
    EXPECT_EQ(dialog.DoModal(), KXWindow::kCancelled);
    EXPECT_TRUE(window.IsEnabled());
}

TEST_F(Dispatch, WorkersPostAndSendAndNeverWaitForADeadWindow) {
    Probe panel(&window);
    std::atomic<bool> sent = false;
    // SendUserMessage returns after the UI thread has handled the message, so `sent` turns true
    // only if the test keeps the loop running, as WaitUntil does. The posted 1 arrives before the
    // sent 2.
    std::jthread worker([&] {
        panel.PostUserMessage(1);
        panel.SendUserMessage(2);
        sent = true;
    });
    ASSERT_TRUE(ui.WaitUntil([&] { return sent.load(); }));
    EXPECT_THAT(panel.values, ElementsAre(1, 2));

    std::jthread late([&] { panel.SendUserMessage(3); });
    panel.Destroy();
    // The UI thread handles no messages while it joins. The worker can finish only because
    // destroying the panel releases a sender that is waiting, or turns away one that comes later.
    late.join();
    ui.Settle();
    EXPECT_THAT(panel.values, ElementsAre(1, 2));
}

TEST_F(Dispatch, AHandlersExceptionComesOutOfTheLoop) {
    struct Thrower : KXPanel {
        using KXPanel::KXPanel;
        void OnUserMessage(int) override { throw std::runtime_error("failed"); }
    } panel(&window);
    // Posting only queues the message, so the exception appears later, from the loop that delivers
    // it.
    panel.PostUserMessage(0);
    EXPECT_THROW(ui.Settle(), std::runtime_error);
}

// The tip appears at the panel's own corner, yet the panel keeps the focus and still gets its
// enter and move. The long text has to wrap to stay within 330 pixels.
TEST_F(Dispatch, TipsTakeNeitherTheFocusNorThePointer) {
    Probe panel(&window);
    panel.SetFocus();
    KXHelpTip tip(&panel);
    tip.ShowAt(
        panel.ClientToScreen({}), "SMOOTHING:",
        "Adjust the amount of smoothing for the objects in a smoothing group, at some length.");
    ui.MoveTo(panel);
    EXPECT_TRUE(panel.HasFocus());
    EXPECT_THAT(panel.mouse, ElementsAre(11, 0));
    EXPECT_LE(tip.GetSize().x, 330);
    ui.Screenshot(tip, "kx-help-tip");
}

// With no accepting object the drop fails. Once the outer panel accepts, a drop on the inner one
// climbs to it. Returning true for the first path ends the delivery, otherwise `text` would hold
// "/b.png".
TEST_F(Dispatch, DropsReachTheNearestObjectThatAcceptsThem) {
    Probe panel(&window);
    KXPanel inner(&panel, {}, {50, 50});
    EXPECT_FALSE(ui.Drop(inner, {"/a.png"}));
    panel.AcceptDroppedFiles();
    EXPECT_TRUE(ui.Drop(inner, {"/a.png", "/b.png"}));
    EXPECT_EQ(panel.text, "/a.png");
}

// Two freezes need two unfreezes. After the first the panel is still unpainted and reads black.
TEST_F(Dispatch, FreezingNests) {
    KXPanel panel(&window, {}, {10, 10});
    panel.SetBackgroundColor(kWhite);
    panel.FreezeRedraw();
    panel.FreezeRedraw();
    panel.UnfreezeRedraw();
    EXPECT_EQ(ui.PixelAt(panel, {}), kBlack);
    panel.UnfreezeRedraw();
    EXPECT_EQ(ui.PixelAt(panel, {}), kWhite);
}

// Present shows a frame without causing a paint request, so the count stays at 1 until the size
// changes. The single pixel of the frame is stretched over the whole view, so {5, 5} has its
// colour.
TEST_F(Dispatch, AFramePanelAsksForAFrameOnlyAfterResizing) {
    struct View : KXGLPanel {
        using KXGLPanel::KXGLPanel;
        void OnPaint(KXPaintContext&) override { ++requests; }
        int requests = 0;
    } view(&window, {}, {10, 10});
    platform::Bitmap frame(1, 1);
    frame.pixels = {1, 2, 3, 255};
    ui.Settle();
    view.Present(frame);
    EXPECT_EQ(ui.PixelAt(view, {5, 5}), (KXColor{1, 2, 3}));
    EXPECT_EQ(view.requests, 1);
    view.SetSize({20, 20});
    ui.Settle();
    EXPECT_EQ(view.requests, 2);
}

// Uses no fixture and therefore no driver. DoModal has to return by itself, or the test would
// hang.
TEST(Unattended, ADialogThatNobodyCouldAnswerIsCancelled) {
    KXWindow dialog(nullptr, {}, {100, 100}, "Dialog");
    EXPECT_EQ(dialog.DoModal(), KXWindow::kCancelled);
}

}  // namespace
}  // namespace voxtrel::test
