#include "platform/window/Desktop.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QUrl>

#include "platform/window/ScriptedUser.h"
#include "platform/window/internal/Application.h"
#include "platform/window/internal/Conversions.h"

namespace voxtrel::platform {
namespace {

/// The opener hands the target to its program and ends; one that ends within this time with an
/// error has found no program for it. One that takes longer is taken to be showing it.
constexpr int kOpenerVerdictMs = 1000;

/// `target` is an address or an absolute path, so it cannot be taken for an option, and no shell
/// sees it.
bool Launch(const QString& target) {
    if (ScriptedUser* user = CurrentScriptedUser()) {
        user->SeeOpened(target.toStdString());
        return true;
    }
    if (!HasDisplay()) return false;
    // Owned by the application until it ends, so that an opener which goes on is not killed.
    auto* opener = new QProcess(QCoreApplication::instance());
    QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
    QObject::connect(opener, &QProcess::errorOccurred, opener, &QObject::deleteLater);
    opener->start("xdg-open", {target});
    if (!opener->waitForStarted()) return false;
    if (!opener->waitForFinished(kOpenerVerdictMs)) return true;
    return opener->exitStatus() == QProcess::NormalExit && opener->exitCode() == 0;
}

/// Only the session's file manager service can open a folder with one file selected.
bool SelectInFileManager(const QString& path) {
    const QString address = "file://" + QUrl::toPercentEncoding(path, "/");
    QProcess call;
    call.start("dbus-send",
               {"--session", "--print-reply", "--reply-timeout=2000",
                "--dest=org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                "org.freedesktop.FileManager1.ShowItems", "array:string:" + address, "string:"});
    return call.waitForFinished() && call.exitStatus() == QProcess::NormalExit &&
           call.exitCode() == 0;
}

}  // namespace

bool ShellOpen(const std::string& target) {
    const QUrl address(ToQt(target));
    if (address.isValid() && (address.scheme() == "http" || address.scheme() == "https")) {
        return Launch(address.toString(QUrl::FullyEncoded));
    }
    const QFileInfo file(ToQt(target));
    return file.exists() && Launch(file.absoluteFilePath());
}

bool ShowInExplorer(const std::string& path) {
    const QFileInfo file(ToQt(path));
    if (!file.exists()) return false;
    if (CurrentScriptedUser()) return Launch(file.absoluteFilePath());
    if (!HasDisplay()) return false;
    return SelectInFileManager(file.absoluteFilePath()) || Launch(file.absolutePath());
}

bool MoveToTrash(const std::string& path) {
    return !path.empty() && QFile::moveToTrash(ToQt(path));
}

std::string ClipboardText() {
    EnsureApplication();
    return QGuiApplication::clipboard()->text().toStdString();
}

void SetClipboardText(std::string_view text) {
    EnsureApplication();
    QGuiApplication::clipboard()->setText(ToQt(text));
}

void Beep() {
    EnsureApplication();
    QApplication::beep();
}

std::string InputLanguage() {
    EnsureApplication();
    return QLocale::languageToCode(QGuiApplication::inputMethod()->locale().language())
        .toStdString();
}

}  // namespace voxtrel::platform
