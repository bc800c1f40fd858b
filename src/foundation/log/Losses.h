#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace voxtrel {

/// Marks a line that takes nothing from what is made, such as one that names a font drawn with an
/// installed one in its place. It travels with the lines of what is left out, and a host tells it
/// as a warning: what is made is complete all the same.
inline constexpr std::string_view kWarningMark = "warning: ";

inline bool IsWarning(std::string_view line) {
    return line.starts_with(kWarningMark);
}

/// Lines for the user, one for each thing that a load or a frame left out: in the order they came,
/// and each once.
class LossList {
public:
    void Add(std::string line);
    void Add(const LossList& other);
    void Clear();

    const std::vector<std::string>& Lines() const { return lines_; }
    bool IsEmpty() const { return lines_.empty(); }
    /// Whether a line tells of something left out: one that is not a warning.
    bool HasLosses() const;

private:
    std::vector<std::string> lines_;
    std::unordered_set<std::string> known_;
};

/// Gathers what is noted on its thread while it lives, so that whoever asked for a load can tell
/// the user what the readers passed over. Scopes nest: the lines that one is not asked for pass on
/// to the one around it when it ends.
class LossScope {
public:
    LossScope();
    ~LossScope();
    LossScope(const LossScope&) = delete;
    LossScope& operator=(const LossScope&) = delete;

    /// All that was noted so far. The scope goes on gathering.
    LossList Take();
    /// The same, left in the scope, so that it still passes on to the scope around it.
    const LossList& Noted() const { return lines_; }

private:
    friend void NoteLoss(std::string line);

    LossList lines_;
    LossScope* outer_;
};

/// Logs the line, and adds it to this thread's innermost scope, if there is one.
void NoteLoss(std::string line);

/// Notes `line` as NoteLoss does, marked as a warning.
void NoteWarning(const std::string& line);

/// For the crash filter. A crash that is survived jumps past the scopes that it interrupts without
/// ending them, so the filter takes the innermost scope before and puts it back after one.
LossScope* GetInnermostLossScope();
void RestoreInnermostLossScope(LossScope* scope);

}  // namespace voxtrel
