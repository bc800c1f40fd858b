/*
 * Checks the window layer from the outside: each test drives a real call (painting, measuring
 * text, reading RTF, input, drag and drop, opening files, posting tasks) and compares what comes
 * back. Window tests hand a Sink to a Window and replace its handler to record the events they
 * care about. Where a UiDriver or Sink is used, it is declared before the windows, so that it
 * outlives them. The opener test also changes PATH for the whole process and puts it back within
 * each case.
 */
#include <gmock/gmock.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <numeric>
#include <thread>

#include "platform/system/Process.h"
#include "platform/window/Desktop.h"
#include "platform/window/EventLoop.h"
#include "platform/window/Painter.h"
#include "platform/window/text/RtfReader.h"
#include "support/TestFiles.h"
#include "support/ui/UiDriver.h"

namespace voxtrel::platform {
namespace {

using test::UiDriver;
using ::testing::ElementsAre;

// Receives a window's events and passes each one to a replaceable handler, reporting it as
// handled. The default handler does nothing, so a test that only needs a window can leave it
// alone. Handlers here capture locals by reference, so those locals have to outlive the window.
struct Sink : EventSink {
    bool OnEvent(const Event& event) override { return handle(event), true; }
    std::function<void(const Event&)> handle = [](const Event&) {};
};

/// The pixels of a 6 by 4 window that `draw` sets, as rows of "#" and ".".
std::string Drawn(const std::function<void(Painter&)>& draw) {
    Sink sink;
    sink.handle = [&](const Event& event) {
        if (event.type == EventType::Paint) draw(*event.painter);
    };
    // The window is a temporary and is never shown: Snapshot() makes it paint through the sink, so
    // the handler has to be in place before this line.
    const Bitmap picture = Window(sink, {.size = {6, 4}, .popup = true}).Snapshot();
    std::string rows;
    for (int y = 0; y < picture.height; ++y) {
        // Any non-zero value counts as drawn. A space follows every row, the last one included,
        // which is why the expected strings end in a space.
        for (int x = 0; x < picture.width; ++x) rows += *picture.Pixel(x, y) ? '#' : '.';
        rows += ' ';
    }
    return rows;
}

TEST(Painter, LinesCoverBothEndsAndFillsDoNot) {
    const Pen pen{{255, 255, 255}};
    EXPECT_EQ(Drawn([&](Painter& p) {
                  p.DrawLine({1, 1}, {4, 1}, pen);
              }),
              "...... .####. ...... ...... ");
    // An outline is drawn through its far edges: x = 1 with width 3 marks columns 1 to 4, and y =
    // 0 with height 2 marks rows 0 to 2. The fill of the same rectangle below stops one short, at
    // column 3 and row 1.
    EXPECT_EQ(Drawn([&](Painter& p) {
                  p.DrawRect({1, 0, 3, 2}, pen);
              }),
              ".####. .#..#. .####. ...... ");
    EXPECT_EQ(Drawn([&](Painter& p) {
                  p.FillRect({1, 0, 3, 2}, pen.color);
              }),
              ".###.. .###.. ...... ...... ");
    // A clip with a negative width has to hide everything, not be turned round into the columns
    // left of x = 4.
    EXPECT_EQ(Drawn([&](Painter& p) {
                  p.Clip({4, 0, -2, 4});
                  p.FillRect({0, 0, 6, 4}, pen.color);
              }),
              "...... ...... ...... ...... ");
}

TEST(Text, WrapsAndBreaksIntoClusters) {
    const std::string text = "a line of text that is long enough to wrap";
    const TextExtent line = MeasureText(text, {});
    // Two thirds of the full width is too narrow for one line but enough for two, so the height
    // must be exactly double.
    const TextExtent wrapped = MeasureText(text, {}, int(line.width) * 2 / 3);
    EXPECT_EQ(wrapped.height, 2 * line.height);
    // A trailing space counts towards the width.
    EXPECT_GT(MeasureText("a ", {}).width, MeasureText("a", {}).width);
    EXPECT_GT(MeasureText(text, {.family = "No Such Face"}).width, 0);

    // The letter e and the combining accent U+0301 form one cluster of two UTF-16 units, so three
    // code points give two clusters.
    const std::vector<TextCluster> clusters = MeasureClusters("ae\u0301", {});
    ASSERT_EQ(clusters.size(), 2u);
    EXPECT_EQ(clusters[1].utf16Length, 2);
}

TEST(Rtf, ReadsTablesStylesAndEscapes) {
    const std::vector<TextRun> runs = ReadRtf(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Verdana;}}\r\n"
        "{\\colortbl; \\red200\\green100\\blue50; }{\\*\\generator x;}"
        "\\uc1\\pard\\cf1\\fs18 caf\\'e9 \\u8364? \\'93é\\par\r\n{\\b " +
        EscapeRtf("C:\\{a}") + "}\\cf0 end}");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "café € “é\n");
    EXPECT_EQ(runs[0].font, (Font{.family = "Verdana", .pixelSize = 12}));
    EXPECT_EQ(runs[0].color, (Color{200, 100, 50}));
    EXPECT_EQ(runs[1].text, "C:\\{a}");
    EXPECT_EQ(runs[1].font.weight, FontWeight::Bold);
    // Closing the group ends the bold, since RTF formatting is restored at the brace.
    EXPECT_EQ(runs[2].font.weight, FontWeight::Regular);
    EXPECT_FALSE(runs[2].color);
}

TEST(Rtf, SurvivesBeingCutAnywhere) {
    const std::string document = R"({\rtf1}}{\cf-9\fs99999999999\u-10179?\u-8704?\'z\'4\uc9\u1 \)";
    for (size_t length = 0; length <= document.size(); ++length) {
        EXPECT_LE(ReadRtf(document.substr(0, length)).size(), 2u);
    }
}

TEST(Input, ACompositionArrivesWholeAndADeadKeyAsACharacter) {
    UiDriver ui;
    Sink sink;
    std::vector<std::string> heard;
    sink.handle = [&](const Event& event) {
        if (event.type == EventType::Composition)
            heard.push_back("so far " + std::string(event.text));
        if (event.type == EventType::CompositionEnd)
            heard.push_back("end " + std::string(event.text));
        if (event.type == EventType::Character) heard.push_back(std::to_string(event.value));
    };
    Window window(sink, {.size = {50, 50}});
    window.Show(true);
    ui.ComposeText("ni");
    ui.ComposeText("", "你");
    // No composition is open at this point, so the committed é arrives as a plain character with
    // the value 233, U+00E9, and not as the end of a composition.
    ui.ComposeText("", "é");
    EXPECT_THAT(heard, ElementsAre("so far ni", "end 你", "233"));
}

TEST(Window, IsCenteredOnItsOwnerButKeptOnTheScreen) {
    UiDriver ui;
    Sink sink;
    Window owner(sink, {.position = {-300, 100}, .size = {400, 400}, .popup = true});
    Window dialog(sink, {.owner = &owner, .size = {200, 100}, .popup = true});
    dialog.CenterOnOwner();
    // The owner's centre is at x = -300 + 200 = -100, which would put the dialog's left edge at
    // -200, off the screen, so x is moved to 1. The vertical place needs no correction: 100 + 200
    // - 50 = 250.
    EXPECT_EQ(dialog.Position(), (Point{1, 250}));
}

// Qt's own events, as a file manager's drag brings them: a move would let it delete the file.
TEST(Window, TakesDroppedFilesOnlyAsACopy) {
    const test::TempFolder folder;
    const std::string file = folder.Write("wood.png", "");
    Sink sink;
    std::vector<std::string> dropped;
    sink.handle = [&](const Event& event) {
        if (event.type == EventType::Drop) dropped.assign(event.paths.begin(), event.paths.end());
    };
    Window window(sink, {.size = {60, 60}, .title = "Drop here", .popup = true});
    window.AcceptDrops();
    window.Show(true);
    ProcessEvents();
    QWidget* widget = nullptr;
    // The title is how the test finds the Qt widget behind the window, so no other top-level
    // widget may carry it.
    for (QWidget* shown : QApplication::topLevelWidgets()) {
        if (shown->windowTitle() == "Drop here") widget = shown;
    }
    ASSERT_NE(widget, nullptr);

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(file))});
    const QPoint middle(30, 30);
    for (const Qt::DropActions offered :
         {Qt::CopyAction | Qt::MoveAction, Qt::DropActions(Qt::MoveAction)}) {
        const bool copies = offered.testFlag(Qt::CopyAction);
        QDragEnterEvent enter(middle, offered, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &enter);
        EXPECT_EQ(enter.isAccepted(), copies);
        if (copies) {
            EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
        }

        // The drop is sent even when the enter event was refused, so the drop handler has to
        // refuse a move by itself.
        QDropEvent drop(middle, offered, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &drop);
        EXPECT_EQ(drop.isAccepted(), copies);
        EXPECT_EQ(dropped, copies ? std::vector{file} : std::vector<std::string>());
        // Without this, the path from the copy round would still be there when the move round
        // expects nothing.
        dropped.clear();
    }
}

TEST(Desktop, OpensOnlyWebAddressesAndExistingPaths) {
    UiDriver ui;
    const test::TempFolder folder;
    const std::string odd = folder.Write("-a \"b\"; c.png", "");
    // An option, a foreign scheme, a file URL and a missing path are all refused, as is empty
    // text.
    for (const char* refused : {"", "--help", "ssh://host", "file:///bin/sh", "/no/such/file"}) {
        EXPECT_FALSE(ShellOpen(refused).opened) << refused;
    }
    EXPECT_TRUE(ShellOpen("https://example.com/a").opened);
    EXPECT_TRUE(ShowInExplorer(odd));
    // The list holds the two accepted requests in order, so nothing refused got through, and the
    // name with quotes, spaces and a semicolon arrived unchanged.
    EXPECT_THAT(ui.Opened(), ElementsAre("https://example.com/a", odd));
}

// On a screen, with stand-ins for the system's opener; `opener-under-xvfb` runs it there.
TEST(Desktop, SaysHowTheOpenerFailed) {
    if (!CanShowWindows()) GTEST_SKIP() << "needs a display";
    const test::TempFolder folder;
    const std::string page = folder.Write("index.html", "<p>Help</p>");
    struct Case {
        const char* opener;   ///< Its script; null for none at all.
        const char* failure;  ///< Empty where the page opens.
    };
    // The failure is compared as a prefix, because the first message with output goes on with the
    // page's path. An opener that is still running, as with "sleep 3", counts as success.
    const Case cases[] = {
        {nullptr, "the system's opener, xdg-open, is not installed"},
        {"echo \"xdg-open: no method available for opening '$1'\" >&2; exit 3",
         "xdg-open found no program for it: no web browser, or no program for its kind of file, "
         "is installed or set as the default (xdg-open: no method available for opening '"},
        {"exit 4", "xdg-open started a program for it, and that program ended with an error"},
        {"exit 9", "xdg-open ended with status 9"},
        {"kill -KILL $$", "xdg-open ended abnormally"},
        {"exit 0", ""},
        {"sleep 3", ""},
    };
    // A copy, because the text that getenv returns may change with the setenv calls below.
    const std::string path = std::getenv("PATH");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener ? c.opener : "none");
        const test::TempFolder bin;
        if (c.opener) {
            const std::string script = bin.Write("xdg-open", "#!/bin/sh\n" + std::string(c.opener));
            std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        }
        // The system's own folders hold the real opener.
        setenv("PATH", (c.opener ? bin.Path() + ":/bin:/usr/bin" : bin.Path()).c_str(), 1);
        const OpenOutcome outcome = ShellOpen(page);
        setenv("PATH", path.c_str(), 1);
        EXPECT_EQ(outcome.opened, *c.failure == '\0');
        EXPECT_THAT(outcome.failure, ::testing::StartsWith(c.failure));
    }
}

TEST(Desktop, TheTrashKeepsTheFile) {
    const test::TempFolder folder;
    const std::string path = folder.Write("unused.png", "pixels");
    ASSERT_TRUE(MoveToTrash(path));
    EXPECT_FALSE(std::filesystem::exists(path));
    // The lookup relies on XDG_DATA_HOME being set for the test run.
    EXPECT_EQ(test::ReadText(std::getenv("XDG_DATA_HOME") + std::string("/Trash/files/unused.png")),
              "pixels");
    EXPECT_FALSE(MoveToTrash(path));
}

// A task runs on the UI thread, in its turn. Under ThreadSanitizer this is also the test that the
// posting orders what the task captured: the poster is not joined first, and the UI thread spins,
// so that it often finds a task before Qt's wake-up, which the sanitizer would see, has come.
TEST(EventLoop, TasksFromAnotherThreadRunInTurnOnTheUiThread) {
    constexpr int kTasks = 40;
    constexpr auto kPause = std::chrono::microseconds(300);
    constexpr auto kPatience = std::chrono::seconds(30);
    UiDriver ui;
    const std::thread::id uiThread = std::this_thread::get_id();
    std::vector<int> ran;
    const std::jthread poster([&] {
        for (int i = 0; i < kTasks; ++i) {
            // The number lives on the heap, so the task reads memory that the posting thread
            // wrote; that is the access whose ordering is under test. The list itself needs no
            // lock, as only the UI thread adds to it. A task run elsewhere adds nothing and shows
            // up as a missing number.
            PostTask([&, value = std::make_shared<int>(i)] {
                if (std::this_thread::get_id() == uiThread) ran.push_back(*value);
            });
            std::this_thread::sleep_for(kPause);
        }
    });
    // The deadline turns a lost task into a failed comparison instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (ran.size() < kTasks && std::chrono::steady_clock::now() < deadline) ProcessEvents();

    std::vector<int> inTurn(kTasks);
    std::iota(inTurn.begin(), inTurn.end(), 0);
    EXPECT_EQ(ran, inTurn);
}

TEST(Desktop, NoticesReachTheMessageBox) {
    UiDriver ui;
    NotifyUser("Debug", "A notice");
    EXPECT_THAT(ui.Messages(), ElementsAre("A notice"));
}

}  // namespace
}  // namespace voxtrel::platform
