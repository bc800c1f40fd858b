#pragma once

#include <deque>
#include <string>

namespace voxtrel::kxsdk::ui {

/// The latest states of a text that starts out empty, for undo and redo.
class TextHistory {
public:
    /// Drops what could have been redone.
    void Push(const std::u16string& text) {
        snapshots_.resize(current_ + 1);
        snapshots_.push_back(text);
        if (snapshots_.size() > kCapacity) snapshots_.pop_front();
        current_ = snapshots_.size() - 1;
    }

    /// These give the text to go to, or null when there is none.
    const std::u16string* Undo() { return current_ > 0 ? &snapshots_[--current_] : nullptr; }
    const std::u16string* Redo() {
        return current_ + 1 < snapshots_.size() ? &snapshots_[++current_] : nullptr;
    }

private:
    static constexpr size_t kCapacity = 20;

    std::deque<std::u16string> snapshots_{std::u16string()};
    size_t current_ = 0;
};

}  // namespace voxtrel::kxsdk::ui
