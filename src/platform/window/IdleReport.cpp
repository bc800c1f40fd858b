#include "platform/window/IdleReport.h"

#include <QGuiApplication>
#include <algorithm>
#include <vector>

#include "platform/system/Environment.h"
#include "platform/system/FileSystem.h"

namespace voxtrel::platform {
namespace {

constexpr const char* kVariable = "VOXTREL_IDLE_FILE";
constexpr int kPollMs = 20;
/// A question is a number; anything longer was not written by a script of ours.
constexpr size_t kMaxQuestionBytes = 32;
constexpr std::string_view kAnswerPrefix = "idle ";

std::vector<const BusySign*>& Signs() {
    static std::vector<const BusySign*> signs;
    return signs;
}

bool IsAnyoneBusy() {
    return std::ranges::any_of(Signs(), [](const BusySign* sign) { return sign->IsBusy(); });
}

}  // namespace

BusySign::BusySign(std::function<bool()> isBusy) : isBusy_(std::move(isBusy)) {
    Signs().push_back(this);
}

BusySign::~BusySign() {
    std::erase(Signs(), this);
}

IdleReport::IdleReport(std::string path) : path_(std::move(path)) {
    timer_.Start(kPollMs, [this] { Poll(); });
}

void IdleReport::Poll() {
    // Whatever question the file holds is new: our answer takes its place. So a second script
    // that asks the same number as an earlier one is answered too.
    const std::string question = ReadQuestion();
    if (question.empty()) return;
    // An input handled below may open a dialog, whose loop then runs inside this call. Qt never
    // enters a timer's handler twice, so a timer of its own answers from that loop.
    timer_.Start(kPollMs, [this] { Poll(); });
    // Twice: the first brings in and handles what the window system held for us, and the second
    // sees that what it drew has reached the window system, where a script looks.
    for (int round = 0; round < 2; ++round) {
        QGuiApplication::sync();
        // Answered meanwhile by the timer's turn inside a dialog's loop.
        const bool isAnswered = ReadQuestion() != question;
        if (isAnswered || IsAnyoneBusy()) return;  // Busy: asked again at the next turn.
    }
    // An answer that cannot be written leaves the question, which the next turn answers.
    static_cast<void>(SaveFile(path_, std::string(kAnswerPrefix) + question + "\n"));
}

std::string IdleReport::ReadQuestion() const {
    const auto bytes = ReadFile(path_, kMaxQuestionBytes);
    if (!bytes) return {};
    std::string text(bytes->begin(), bytes->end());
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text.starts_with(kAnswerPrefix) ? std::string() : text;
}

void StartIdleReport() {
    // Never destroyed, like the application.
    static IdleReport* report = nullptr;
    const std::optional<std::string> path = GetEnvironmentValue(kVariable);
    if (path && !report) report = new IdleReport(*path);
}

}  // namespace voxtrel::platform
