#include "platform/window/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTreeView>
#include <optional>

#include "platform/window/EventLoop.h"
#include "platform/window/ScriptedUser.h"
#include "platform/window/internal/Application.h"
#include "platform/window/internal/Conversions.h"
#include "platform/window/internal/Router.h"
#include "platform/window/internal/Surface.h"

namespace voxtrel::platform {
namespace {

/// The time during which a menu or a dialog of Qt's has the devices, and we see none of their
/// events.
class ForeignInput {
public:
    ForeignInput() {
        EnsureApplication();
        Router::Get().BeginForeignInput();
        Router::Get().SetCapture(nullptr);
        Router::Get().SetCursorShape(Cursor::Arrow);
    }
    ~ForeignInput() { Router::Get().ResumeAfterForeignInput(); }
};

void AddItems(QMenu& menu, std::span<const MenuItem> items) {
    for (const MenuItem& item : items) {
        const QString text = ToQt(item.text).replace('&', "&&");
        if (item.separator) {
            menu.addSeparator();
        } else if (!item.children.empty()) {
            QMenu* submenu = menu.addMenu(text);
            submenu->setEnabled(item.enabled);
            AddItems(*submenu, item.children);
        } else {
            QAction* action = menu.addAction(text);
            action->setData(item.id);
            action->setEnabled(item.enabled);
            action->setCheckable(item.checked);
            action->setChecked(item.checked);
        }
    }
}

/// While a menu of a menu bar shows, watches the pointer on its way over the bar: a menu grabs the
/// pointer, so its moves and presses come to the menu, or to its open submenu.
class MenuBarPassage : public QObject {
public:
    explicit MenuBarPassage(MenuBarTitles& bar) : bar_(bar) { qApp->installEventFilter(this); }
    ~MenuBarPassage() override { qApp->removeEventFilter(this); }
    MenuBarPassage(const MenuBarPassage&) = delete;
    MenuBarPassage& operator=(const MenuBarPassage&) = delete;

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        const QEvent::Type type = event->type();
        const bool points = type == QEvent::MouseMove || type == QEvent::MouseButtonPress;
        if (!points || !qobject_cast<QMenu*>(target)) return false;
        const int title = TitleAt(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        // A press on the title whose menu shows closes the menu, as a press anywhere else does.
        if (title < 0 || title == bar_.shown) return false;
        bar_.passedTo = title;
        // The submenus first: each is a popup of its own.
        for (int open = 0; open < kMostOpenMenus; ++open) {
            QWidget* popup = QApplication::activePopupWidget();
            if (!popup) break;
            popup->close();
        }
        return true;
    }

private:
    static constexpr int kMostOpenMenus = 16;

    int TitleAt(QPoint screen) const {
        for (size_t i = 0; i < bar_.titles.size(); ++i) {
            if (bar_.titles[i].Contains(screen.x(), screen.y())) return int(i);
        }
        return -1;
    }

    MenuBarTitles& bar_;
};

/// Qt takes the patterns from the last brackets of a filter's text.
QString ToNameFilter(const FileFilter& filter) {
    const QString name = ToQt(filter.name).section('(', 0, 0).trimmed();
    return name + " (" + ToQt(filter.patterns).replace("*.*", "*").replace(';', ' ') + ")";
}

void SetKind(QFileDialog& box, FileDialog::Kind kind) {
    switch (kind) {
        case FileDialog::Kind::OpenFile: return box.setFileMode(QFileDialog::ExistingFile);
        case FileDialog::Kind::OpenFiles: return box.setFileMode(QFileDialog::ExistingFiles);
        case FileDialog::Kind::SaveFile:
            box.setAcceptMode(QFileDialog::AcceptSave);
            return box.setOption(QFileDialog::DontConfirmOverwrite);
        case FileDialog::Kind::Folder:
            box.setFileMode(QFileDialog::Directory);
            return box.setOption(QFileDialog::ShowDirsOnly);
    }
}

constexpr QSize kFileDialogSize(760, 440);
/// Of the file list in Qt's own dialog: the name, then its size, kind and date.
constexpr int kNameColumn = 0, kLastColumn = 3;

int RunDialog(QDialog& dialog, Window* owner) {
    Surface::KeepAbove(dialog, owner);
    // Without a window manager nothing else would hand it the keyboard.
    QMetaObject::invokeMethod(
        &dialog, [&] { dialog.activateWindow(); }, Qt::QueuedConnection);
    return dialog.exec();
}

}  // namespace

int ShowMenu(Window* owner, Point screen, std::span<const MenuItem> items, MenuBarTitles* bar) {
    if (!CanShowWindows() || items.empty()) return 0;
    const ForeignInput pause;
    if (ScriptedUser* user = CurrentScriptedUser()) return user->AnswerMenu(items);

    QMenu menu;
    // The click that dismisses a menu must not also press what lies under it.
    menu.setAttribute(Qt::WA_NoMouseReplay);
    AddItems(menu, items);
    Surface::KeepAbove(menu, owner);
    std::optional<MenuBarPassage> passage;
    if (bar) passage.emplace(*bar);
    const QAction* chosen = menu.exec(ToQt(screen));
    return chosen ? chosen->data().toInt() : 0;
}

std::vector<std::string> ShowFileDialog(Window* owner, const FileDialog& dialog) {
    if (!CanShowWindows()) return {};
    const ForeignInput pause;
    if (ScriptedUser* user = CurrentScriptedUser()) return user->AnswerFileDialog(dialog);

    QFileDialog box(nullptr, ToQt(dialog.title), ToQt(dialog.folder));
    SetKind(box, dialog.kind);
    QStringList filters;
    for (const FileFilter& filter : dialog.filters) filters << ToNameFilter(filter);
    if (!filters.isEmpty()) box.setNameFilters(filters);
    if (!dialog.fileName.empty()) box.selectFile(ToQt(dialog.fileName));
    box.resize(kFileDialogSize);
    // Qt's own dialog would cut sizes, kinds and dates short; the name takes what is left.
    if (auto* list = box.findChild<QTreeView*>()) {
        QHeaderView& header = *list->header();
        header.setStretchLastSection(false);
        header.setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
        for (int column = kNameColumn + 1; column <= kLastColumn; ++column) {
            header.setSectionResizeMode(column, QHeaderView::ResizeToContents);
        }
    }

    std::vector<std::string> paths;
    if (RunDialog(box, owner) == QDialog::Accepted) {
        for (const QString& path : box.selectedFiles()) paths.push_back(path.toStdString());
    }
    return paths;
}

void ShowMessageBox(Window* owner, const std::string& title, const std::string& text) {
    if (!CanShowWindows()) return;
    const ForeignInput pause;
    if (ScriptedUser* user = CurrentScriptedUser()) return user->SeeMessage(title, text);

    QMessageBox box(QMessageBox::Warning, ToQt(title), ToQt(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    RunDialog(box, owner);
}

}  // namespace voxtrel::platform
