#pragma once

// The host's books. Whatever it lends to the effect is written down, so that it can tell when
// something is not given back, given back twice, or used afterwards. Safe on any thread.

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace voxtrel::standalone {

/// How long the effect may keep what it borrows.
enum class Term { Command, Session };

class Ledger {
public:
    /// One kind of thing that is lent. It must outlive every call of `Settle`.
    class Account {
    public:
        virtual ~Account() = default;
        /// Reports and forgets whatever is still out, when its term has ended.
        virtual void Settle(Term ended, std::string_view occasion) = 0;
    };

    void Open(Account& account) { accounts_.push_back(&account); }
    void Settle(Term ended, std::string_view occasion);

    /// Notes that the effect broke a rule. The same fault is noted once.
    void Fault(std::string text);
    void Leak(size_t count, std::string_view what, std::string_view occasion);
    std::vector<std::string> TakeFaults();

    /// A reference that has never been handed out.
    uintptr_t NewToken();

private:
    std::mutex mutex_;
    std::vector<Account*> accounts_;
    std::vector<std::string> faults_;
    uintptr_t lastToken_ = 0;
};

/// The objects behind one kind of opaque reference. They never move.
template <typename Ref, typename Object>
class Loans : public Ledger::Account {
public:
    Loans(Ledger& ledger, std::string what, Term term = Term::Command)
        : ledger_(ledger), what_(std::move(what)), term_(term) {
        ledger.Open(*this);
    }

    Ref Lend(Object object) {
        const auto ref = reinterpret_cast<Ref>(ledger_.NewToken());
        const std::lock_guard lock(mutex_);
        objects_.emplace(ref, std::move(object));
        return ref;
    }

    /// Null, and a fault, for a reference that is not out.
    Object* Find(Ref ref) {
        const std::lock_guard lock(mutex_);
        const auto found = objects_.find(ref);
        if (found != objects_.end()) return &found->second;
        ledger_.Fault("used an invalid " + what_);
        return nullptr;
    }

    void TakeBack(Ref ref) {
        const std::lock_guard lock(mutex_);
        if (objects_.erase(ref) == 0) ledger_.Fault("gave back an invalid " + what_);
    }

    template <typename Visitor>
    void ForEach(Visitor visit) {
        const std::lock_guard lock(mutex_);
        for (auto& entry : objects_) visit(entry.second);
    }

    void Settle(Term ended, std::string_view occasion) override {
        if (ended != term_) return;
        const std::lock_guard lock(mutex_);
        ledger_.Leak(objects_.size(), what_, occasion);
        objects_.clear();
    }

private:
    Ledger& ledger_;
    std::string what_;
    Term term_;
    std::mutex mutex_;
    std::unordered_map<Ref, Object> objects_;
};

}  // namespace voxtrel::standalone
