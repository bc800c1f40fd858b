#include "support/TestFiles.h"
#include "ui/kxsdk/KxsdkTest.h"
#include "ui/kxsdk/controls/GenericButton.h"
#include "ui/kxsdk/controls/InputBox.h"

namespace voxtrel::kxsdk::ui {
namespace {

using enum event_id;
using KxsdkWindow = KxsdkTest;

TEST(EventBus, HandlersMaySubscribeAndDestroyTheSender) {
    auto sender = std::make_unique<event_object>();
    std::string log;
    EXPECT_FALSE(sender->Raise(clicked));

    sender->Subscribe(clicked, [&] { sender->Subscribe(clicked, [&] { log += "late "; }); });
    EXPECT_TRUE(sender->Raise(clicked));
    EXPECT_EQ(log, "");

    sender->Subscribe(clicked, [&] { sender.reset(); });
    sender->Subscribe(clicked, [&] { log += "last"; });
    sender->Raise(clicked);
    EXPECT_EQ(log, "late last");
}

TEST_F(KxsdkWindow, PointerEventsFindTheirWidgets) {
    widget a, b, inner;
    a.Create(root, {10, 10, 60, 50});
    b.Create(root, {60, 10, 50, 50});
    inner.Create(b, {10, 10, 10, 10});
    EXPECT_EQ(dialog.WidgetAt({65, 15}), &b);
    EXPECT_EQ(dialog.WidgetAt({79, 29}), &inner);
    EXPECT_EQ(dialog.WidgetAt({80, 29}), &b);

    Log(a, mouse_leave, "leave");
    Log(b, mouse_enter, "enter");
    Log(b, mouse_move, "move");
    Log(b, mouse_down, "down");
    driver.MoveTo(At(a));
    driver.MoveTo(At(b));
    EXPECT_EQ(TakeLog(), "leave enter ");
    driver.DoubleClick(At(b, 3, 3));
    EXPECT_EQ(TakeLog(), "move down down ");
    b.SetEnabled(false);
    driver.Click(At(b));
    EXPECT_EQ(TakeLog(), "");

    double turned = 0;
    b.SetEnabled(true);
    root.Subscribe(mouse_wheel,
                   [&](const event_info& event) { turned = event.value.As<double>(); });
    driver.Wheel(At(inner), 1);
    EXPECT_EQ(turned, 60);
}

TEST_F(KxsdkWindow, NothingNamesADestroyedWidget) {
    auto doomed = std::make_unique<GenericButton>("Go");
    doomed->Create(root, {10, 10, 50, 50});
    doomed->StartTimer(1);
    doomed->Subscribe(mouse_down, [&] {
        doomed->CaptureMouse();
        doomed.reset();
    });
    driver.Click(At(*doomed));
    driver.MoveTo(At(root));
    driver.Key(key::kTab);
    driver.Wait(10);
    EXPECT_EQ(widget::Captured(), nullptr);
    EXPECT_EQ(dialog.GetFocusWidget(), &root);
}

TEST_F(KxsdkWindow, EachStartIsATimerOfItsOwn) {
    widget a, b;
    a.Create(root, {10, 10, 10, 10});
    b.Create(root, {30, 10, 10, 10});
    int ticksA = 0, ticksB = 0;
    a.Subscribe(timer, [&] { ++ticksA; });
    b.Subscribe(timer, [&] { ++ticksB; });
    a.StartTimer(1);
    a.StartTimer(1);
    b.StartTimer(1);
    a.StopTimer();
    ASSERT_TRUE(driver.WaitUntil([&] { return ticksA > 0 && ticksB > 0; }));

    a.StopTimer();
    b.StopTimer();
    driver.Settle();
    ticksA = ticksB = 0;
    driver.Wait(20);
    EXPECT_EQ(ticksA + ticksB, 0);
}

TEST_F(KxsdkWindow, AnchorsFollowTheWindow) {
    widget stretched, corner;
    stretched.Create(root, {10, 10, 380, 20});
    stretched.anchors = {.left = 10, .right = 10};
    corner.Create(root, {0, 0, 30, 20});
    corner.anchors = {.bottom = 5, .right = 5};
    surface.SetClientSize({500, 450});
    driver.Settle();
    EXPECT_EQ(stretched.GetRect(), (Rect{10, 10, 480, 20}));
    EXPECT_EQ(corner.GetRect(), (Rect{465, 425, 30, 20}));
}

TEST_F(KxsdkWindow, TabWrapsAndStepsOutOfATextBox) {
    GenericButton first("1"), hiddenOne("2"), last("3");
    InputBox box;
    for (widget* control : std::initializer_list<widget*>{&first, &box, &hiddenOne, &last}) {
        control->Create(root, {0, 0, 50, 20});
    }
    hiddenOne.SetVisible(false);

    for (widget* expected : std::initializer_list<widget*>{&first, &box.GetInside(), &last, &first,
                                                           &box.GetInside()}) {
        driver.Key(key::kTab);
        EXPECT_TRUE(expected->HasFocus());
    }
    driver.Key(key::kTab, {key::kShift});
    EXPECT_TRUE(first.HasFocus());
    EXPECT_EQ(box.GetText(), "");
}

TEST_F(KxsdkWindow, DropsBringOnlyFilesToWidgetsThatWantThem) {
    const test::TempFolder folder;
    const std::vector files{folder.Write("b.png", ""), folder.Write("a.png", "")};
    widget target;
    target.Create(root, {10, 10, 50, 50});
    std::vector<std::string> dropped;
    target.Subscribe(files_dropped, [&](const event_info& event) {
        dropped = *event.value.As<const std::vector<std::string>*>();
    });

    EXPECT_FALSE(driver.Drop(At(root), files));
    EXPECT_TRUE(driver.Drop(At(target), {files[0], folder.Path(), folder.Path("no"), files[1]}));
    EXPECT_EQ(dropped, files);
}

TEST_F(KxsdkWindow, ShadowFadesOutwardOnEverySide) {
    widget card;
    card.Create(root, {100, 100, 100, 100});
    card.shadow = Shadow{};
    EXPECT_EQ(RedAt(150, 150), 0);
    EXPECT_EQ(RedAt(80, 150), 255);
    const int edge = RedAt(99, 150);
    EXPECT_GT(edge, 50);
    EXPECT_LT(edge, RedAt(94, 150));
    for (const Point p : {Point{200, 150}, {150, 99}, {150, 200}}) {
        EXPECT_NEAR(RedAt(p.x, p.y), edge, 3);
    }
    EXPECT_NEAR(RedAt(100, 100), RedAt(199, 199), 3);
    EXPECT_LT(RedAt(100, 100), 230);
}

TEST_F(KxsdkWindow, AModalRunFreesItsOwnerHoweverItEnds) {
    window child(&surface, "Child", {0, 0, 100, 100});
    driver.InNextModal([&](platform::Window& shownWindow) {
        EXPECT_FALSE(surface.IsEnabled());
        driver.CloseWindow(shownWindow);
    });
    child.GetNative().RunModal();
    EXPECT_TRUE(surface.IsEnabled() && surface.HasFocus());

    child.GetRoot().Subscribe(timer, [] { throw std::runtime_error("unable"); });
    driver.InNextModal([&](platform::Window&) { child.GetRoot().StartTimer(1); });
    EXPECT_THROW(child.GetNative().RunModal(), std::runtime_error);
    child.GetRoot().StopTimer();
    EXPECT_TRUE(surface.IsEnabled());
    EXPECT_FALSE(child.GetNative().GetSurface().IsVisible());
}

}  // namespace
}  // namespace voxtrel::kxsdk::ui
