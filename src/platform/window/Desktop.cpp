#include "platform/window/Desktop.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QUrl>
#include <memory>
#include <string>

#include "platform/window/ScriptedUser.h"
#include "platform/window/internal/Application.h"
#include "platform/window/internal/Conversions.h"

namespace voxtrel::platform {
namespace {

/// The opener hands the target to its program and ends; one that ends within this time with an
/// error has found no program for it. One that takes longer is taken to be showing it.
constexpr int kOpenerVerdictMs = 1000;
constexpr char kOpener[] = "xdg-open";

/// What the opener's statuses mean.
enum OpenerStatus { kSyntax = 1, kNoSuchFile = 2, kNoProgram = 3, kProgramFailed = 4 };

/// The last line that the opener wrote on its error output, if any.
QString LastErrorLine(QProcess& opener) {
    const QStringList lines =
        QString::fromLocal8Bit(opener.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.last().trimmed();
}

std::string DescribeOpenerEnd(QProcess& opener) {
    if (opener.exitStatus() != QProcess::NormalExit) return "xdg-open ended abnormally";
    std::string failure;
    switch (opener.exitCode()) {
        case kNoProgram:
            failure =
                "xdg-open found no program for it: no web browser, or no program for its "
                "kind of file, is installed or set as the default";
            break;
        case kProgramFailed:
            failure = "xdg-open started a program for it, and that program ended with an error";
            break;
        case kNoSuchFile: failure = "xdg-open found no such file"; break;
        default: failure = "xdg-open ended with status " + std::to_string(opener.exitCode()); break;
    }
    if (const QString said = LastErrorLine(opener); !said.isEmpty()) {
        failure += " (" + said.toStdString() + ")";
    }
    return failure;
}

/// `target` is an address or an absolute path, so it cannot be taken for an option, and no shell
/// sees it.
OpenOutcome Launch(const QString& target) {
    if (ScriptedUser* user = CurrentScriptedUser()) {
        user->SeeOpened(target.toStdString());
        return {.opened = true};
    }
    if (!HasDisplay()) return {.failure = "there is no display"};
    EnsureApplication();
    auto opener = std::make_unique<QProcess>();
    opener->start(kOpener, {target});
    if (!opener->waitForStarted()) {
        return {.failure = opener->error() == QProcess::FailedToStart
                               ? "the system's opener, xdg-open, is not installed"
                               : "the system's opener, xdg-open, could not be started: " +
                                     opener->errorString().toStdString()};
    }
    if (!opener->waitForFinished(kOpenerVerdictMs)) {
        // An opener that goes on is handed to the application until it ends, so that it is not
        // killed; one that has ended is ours, and goes here.
        QProcess* goesOn = opener.release();
        goesOn->setParent(QCoreApplication::instance());
        QObject::connect(goesOn, &QProcess::finished, goesOn, &QObject::deleteLater);
        return {.opened = true};
    }
    if (opener->exitStatus() == QProcess::NormalExit && opener->exitCode() == 0) {
        return {.opened = true};
    }
    return {.failure = DescribeOpenerEnd(*opener)};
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

OpenOutcome ShellOpen(const std::string& target) {
    const QUrl address(ToQt(target));
    if (address.isValid() && (address.scheme() == "http" || address.scheme() == "https")) {
        return Launch(address.toString(QUrl::FullyEncoded));
    }
    const QFileInfo file(ToQt(target));
    if (!file.exists()) return {.failure = "there is no such file or web address"};
    return Launch(file.absoluteFilePath());
}

bool ShowInExplorer(const std::string& path) {
    const QFileInfo file(ToQt(path));
    if (!file.exists()) return false;
    if (CurrentScriptedUser()) return Launch(file.absoluteFilePath()).opened;
    if (!HasDisplay()) return false;
    return SelectInFileManager(file.absoluteFilePath()) || Launch(file.absolutePath()).opened;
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
