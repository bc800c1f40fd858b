#pragma once

#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "standalone/project/JsonDocument.h"
#include "standalone/project/Track.h"

namespace voxtrel::standalone {

/// A place in a JSON document, which must outlive it. Whatever is not as the reader expects throws
/// a `HostError` that names the place, as in "layers[2].zoom: expected a number".
class JsonNode {
public:
    /// Well inside what a float holds.
    static constexpr double kLargest = 1e9;

    explicit JsonNode(const Json& json, std::string place = {})
        : json_(json), place_(std::move(place)) {}

    [[noreturn]] void Fail(std::string_view problem) const;
    const Json& Raw() const { return json_; }

    bool Switch() const;
    double Number(double min = -kLargest, double max = kLargest) const;
    int Integer(int min, int max) const;
    std::string Text() const;
    /// Which of the names the text is, whatever its case.
    int Choice(std::span<const std::string_view> names) const;
    /// A list of exactly `count` numbers.
    Numbers List(int count) const;
    /// Red, green and blue from 0 to 255, written as a list or as "#rrggbb".
    Numbers Color() const;
    Value AnyValue() const;
    Track AnyTrack() const;

    std::vector<JsonNode> Items() const;
    /// Calls `visit` with each item of a list in turn: a long list costs no node for each item
    /// at once.
    template <typename Visit>
    void ForEachItem(Visit visit) const;
    size_t ItemCount() const;
    std::vector<std::pair<std::string, JsonNode>> Members() const;

    /// A member of an object.
    std::optional<JsonNode> Find(std::string_view key);
    JsonNode Require(std::string_view key);
    /// Fails on a member that nobody asked for, which is most likely misspelt.
    void RejectOthers() const;

private:
    std::string PlaceOf(std::string_view key) const;
    std::string ItemPlace(size_t index) const;

    const Json& json_;
    std::string place_;
    std::set<std::string, std::less<>> asked_;
};

template <typename Visit>
void JsonNode::ForEachItem(Visit visit) const {
    const size_t count = ItemCount();
    for (size_t i = 0; i < count; ++i) visit(JsonNode(json_[i], ItemPlace(i)));
}

inline constexpr std::string_view kInterpolationNames[] = {"linear", "ease", "hold"};

}  // namespace voxtrel::standalone
