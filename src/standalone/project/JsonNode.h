#pragma once

#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "standalone/project/JsonTape.h"
#include "standalone/project/Track.h"

namespace voxtrel::standalone {

/// A place in a JSON document, which must outlive it. Whatever is not as the reader expects throws
/// a `HostError` that names the place, as in "layers[2].zoom: expected a number". The name is
/// found in the document when it is needed, so that a node costs nothing to make.
class JsonNode {
public:
    using Kind = JsonTape::Kind;

    /// Well inside what a float holds.
    static constexpr double kLargest = 1e9;
    /// A list or an object weighs the memory left each time it has visited so many items.
    static constexpr size_t kWeighItems = 4096;

    explicit JsonNode(const JsonTape& tape, JsonTape::At at = JsonTape::kRoot)
        : tape_(&tape), at_(at) {}

    [[noreturn]] void Fail(std::string_view problem) const;
    bool Is(Kind kind) const { return tape_->KindOf(at_) == kind; }
    /// The value as compact JSON.
    std::string Dump() const { return tape_->Dump(at_); }
    /// Where the value lies in its document, whose place it is.
    const JsonTape& Tape() const { return *tape_; }
    JsonTape::At Where() const { return at_; }

    /// true or false, or 1 or 0.
    bool Switch() const;
    double Number(double min = -kLargest, double max = kLargest) const;
    int Integer(int min, int max) const;
    std::string Text() const;
    /// The text as the document holds it: for a long one that is read but not kept.
    std::string_view TextView() const;
    /// Which of the names the text is, whatever its case.
    int Choice(std::span<const std::string_view> names) const;
    /// A list of exactly `count` numbers.
    Numbers List(int count) const;
    /// Red, green and blue from 0 to 255, written as a list or as "#rrggbb".
    Numbers Color() const;
    /// A value of the kind, kept as it is written.
    Value ValueOf(ValueKind kind) const;
    /// The same, or keyframes of it.
    Track TrackOf(ValueKind kind) const;

    /// For short lists, of at most `most` items: a long one is read through `ForEachItem`, which
    /// holds one item at a time.
    std::vector<JsonNode> Items(size_t most) const;
    template <typename Visit>
    void ForEachItem(Visit visit) const;
    size_t ItemCount() const;
    /// Calls `visit` with the name and the value of each member in turn.
    template <typename Visit>
    void ForEachMember(Visit visit) const;

    /// Fails, naming the list and what its items would take, unless so many `items` of
    /// `bytesEach` fit in the memory left.
    void WeighItems(size_t count, size_t bytesEach, std::string_view items) const;
    /// Makes room for the items of this list, once they are weighed, so that storage for many
    /// neither grows past what is left nor takes twice what they need as it grows.
    template <typename Item>
    void ReserveFor(std::vector<Item>& storage, std::string_view items) const;

    /// A member of an object. One that is missing, where the object has a member whose key
    /// misspells it, fails at that member.
    std::optional<JsonNode> Find(std::string_view key);
    JsonNode Require(std::string_view key);
    /// Fails on a member that nobody asked for, which is most likely misspelt, with the key that
    /// it misspells where one that was asked for is near it.
    void RejectOthers() const;
    /// Fails on a member that nobody asked for and that misspells one of `keys`, before the
    /// object fails for lacking them all.
    void RejectMisspelt(std::span<const std::string_view> keys) const;

private:
    [[noreturn]] void FailAsUnknown(std::string_view key,
                                    std::span<const std::string_view> known) const;
    void CheckKind(Kind kind, std::string_view expected) const;
    /// A switch written as 1 or 0.
    double SwitchNumber() const;
    Value ColorValue() const;

    const JsonTape* tape_;
    JsonTape::At at_;
    std::set<std::string, std::less<>> asked_;
};

template <typename Visit>
void JsonNode::ForEachItem(Visit visit) const {
    CheckKind(Kind::List, "expected a list");
    size_t count = 0;
    for (JsonTape::At item = JsonTape::First(at_); item < tape_->End(at_);
         item = tape_->Next(item)) {
        // What is read from a long list grows with it.
        if (++count % kWeighItems == 0) tape_->CheckMemoryLeft();
        visit(JsonNode(*tape_, item));
    }
}

template <typename Visit>
void JsonNode::ForEachMember(Visit visit) const {
    CheckKind(Kind::Object, "expected an object");
    size_t count = 0;
    for (JsonTape::At name = JsonTape::First(at_); name < tape_->End(at_);
         name = tape_->Next(name + 1)) {
        if (++count % kWeighItems == 0) tape_->CheckMemoryLeft();
        visit(std::string(tape_->Text(name)), JsonNode(*tape_, name + 1));
    }
}

template <typename Item>
void JsonNode::ReserveFor(std::vector<Item>& storage, std::string_view items) const {
    const size_t count = ItemCount();
    WeighItems(count, sizeof(Item), items);
    storage.reserve(storage.size() + count);
}

}  // namespace voxtrel::standalone
