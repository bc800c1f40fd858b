/*
 * Gathers lines about what was left out, per thread, in nested scopes linked from the innermost
 * outwards.
 */
#include "foundation/log/Losses.h"

#include <algorithm>
#include <utility>

#include "foundation/log/Log.h"

namespace voxtrel {
namespace {

thread_local LossScope* innermostScope = nullptr;

}  // namespace

void LossList::Add(std::string line) {
    // The set takes a copy before the line is moved, and refuses a duplicate.
    if (known_.insert(line).second) lines_.push_back(std::move(line));
}

void LossList::Add(const LossList& other) {
    for (const std::string& line : other.lines_) Add(line);
}

bool LossList::HasLosses() const {
    return std::ranges::any_of(lines_, [](const std::string& line) { return !IsWarning(line); });
}

void LossList::Clear() {
    lines_.clear();
    known_.clear();
}

LossScope::LossScope() : outer_(std::exchange(innermostScope, this)) {}

LossScope::~LossScope() {
    // Scopes must end in reverse order of their start, on the same thread, for this link to hold.
    innermostScope = outer_;
    if (outer_) outer_->lines_.Add(lines_);
}

LossList LossScope::Take() {
    // The known lines go too, so a line already taken can be noted again.
    return std::exchange(lines_, {});
}

LossScope* GetInnermostLossScope() {
    return innermostScope;
}

void RestoreInnermostLossScope(LossScope* scope) {
    innermostScope = scope;
}

void NoteLoss(std::string line) {
    // Logged first, since the move below gives the line away.
    LogMessage("%s", line.c_str());
    if (innermostScope) innermostScope->lines_.Add(std::move(line));
}

void NoteWarning(const std::string& line) {
    NoteLoss(std::string(kWarningMark) + line);
}

}  // namespace voxtrel
