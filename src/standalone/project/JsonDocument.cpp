#include "standalone/project/JsonDocument.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

#include "standalone/project/Excerpt.h"
#include "standalone/project/Project.h"

namespace voxtrel::standalone {
namespace {

/// An object of more members than this finds a member written twice through an index.
constexpr size_t kIndexedFrom = 16;
/// A list of more items than this keeps the rest in runs of this many while it is read, and is
/// made whole at its end, to its exact size.
constexpr size_t kRunItems = 4096;

/// Builds the document from the parser's events. Each value is put in its place once: a member is
/// appended to its object, and one written twice is found by an index in a large object, so that
/// no container is searched or scanned again as the document grows.
class DocumentBuilder final : public JsonEvents {
public:
    Json Take() { return std::move(root_); }

    bool null() override { return Add(nullptr); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(number_integer_t value) override { return Add(value); }
    bool number_unsigned(number_unsigned_t value) override { return Add(value); }
    bool number_float(number_float_t value, const string_t&) override { return Add(value); }
    bool string(string_t& value) override { return Add(std::move(value)); }
    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& name) override;

private:
    struct Container {
        Json* json;
        /// Where each member is, once the object has enough of them to need it.
        std::unordered_map<std::string, size_t> index;
        /// The items of a long list past its first `kRunItems`.
        std::vector<Json::array_t> runs;
    };

    Json& Place(Json&& value);
    void MakeWhole(Container& list);
    bool Add(Json&& value);
    bool Open(Json&& container);
    bool Close();

    Json root_;
    std::vector<Container> containers_;
    Json* member_ = nullptr;  ///< The value of the member whose name came last.
};

bool DocumentBuilder::key(string_t& name) {
    Container& object = containers_.back();
    // The members as the list that they are: the map's own lookups search it from the start.
    auto& members =
        static_cast<Json::object_t::Container&>(object.json->get_ref<Json::object_t&>());
    if (members.size() >= kIndexedFrom && object.index.empty()) {
        for (size_t i = 0; i < members.size(); ++i) object.index.emplace(members[i].first, i);
    }
    // A member written twice keeps its first place and takes its last value.
    size_t found = members.size();
    if (!object.index.empty()) {
        if (const auto at = object.index.find(name); at != object.index.end()) found = at->second;
    } else {
        const auto named = [&](const auto& member) { return member.first == name; };
        found = size_t(std::ranges::find_if(members, named) - members.begin());
    }
    if (found < members.size()) {
        member_ = &members[found].second;
        *member_ = nullptr;
        return true;
    }
    if (!object.index.empty()) object.index.emplace(name, members.size());
    members.emplace_back(std::move(name), nullptr);
    member_ = &members.back().second;
    return true;
}

Json& DocumentBuilder::Place(Json&& value) {
    if (containers_.empty()) return root_ = std::move(value);
    Container& parent = containers_.back();
    if (parent.json->is_object()) return *member_ = std::move(value);
    // A list's storage never grows to twice what it holds, nor is it copied as it grows.
    Json::array_t* items = &parent.json->get_ref<Json::array_t&>();
    if (items->size() >= kRunItems) {
        if (parent.runs.empty() || parent.runs.back().size() == kRunItems) {
            parent.runs.emplace_back().reserve(kRunItems);
        }
        items = &parent.runs.back();
    }
    items->push_back(std::move(value));
    return items->back();
}

void DocumentBuilder::MakeWhole(Container& list) {
    if (list.runs.empty()) return;
    auto& items = list.json->get_ref<Json::array_t&>();
    size_t count = items.size();
    for (const Json::array_t& run : list.runs) count += run.size();
    items.reserve(count);
    for (Json::array_t& run : list.runs) {
        std::ranges::move(run, std::back_inserter(items));
        run = {};
    }
    list.runs.clear();
}

bool DocumentBuilder::Add(Json&& value) {
    Place(std::move(value));
    return true;
}

bool DocumentBuilder::Open(Json&& container) {
    CheckDepth(containers_.size());
    containers_.push_back({&Place(std::move(container)), {}, {}});
    return true;
}

bool DocumentBuilder::Close() {
    MakeWhole(containers_.back());
    containers_.pop_back();
    return true;
}

/// The library's error for a number that a double cannot hold.
constexpr int kNumberOverflow = 406;

/// Leaves out the library's tag, and its quotation of what may be binary data.
std::string MessageOf(const nlohmann::detail::exception& error) {
    std::string_view message = error.what();
    message.remove_prefix(message.find("] ") + 2);
    return std::string(message.substr(0, message.find("; last read")));
}

/// Walks the text for the parser, and leaves where it has got to for the handler of its events.
class TextCursor {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TextCursor(const char* at, const char** read) : at_(at), read_(read) {}

    reference operator*() const { return *at_; }
    TextCursor& operator++() {
        *read_ = ++at_;
        return *this;
    }
    TextCursor operator++(int) {
        TextCursor before = *this;
        ++*this;
        return before;
    }
    bool operator==(const TextCursor& other) const { return at_ == other.at_; }

private:
    const char* at_;
    const char** read_;
};

}  // namespace

bool JsonEvents::parse_error(std::size_t offset, const std::string& token,
                             const nlohmann::detail::exception& error) {
    // The library says where a fault of the syntax is, but not where a number too large for a
    // double is.
    if (error.id == kNumberOverflow && token.size() <= offset) {
        FailAt(
            offset - token.size(),
            fmt::format("{} is too large a number: the largest is about 1.8e308", Excerpt(token)));
    }
    throw HostError(MessageOf(error));
}

void JsonEvents::FailAt(size_t offset, std::string_view problem) const {
    const std::string_view before = text_.substr(0, offset);
    const size_t lineStart = before.rfind('\n') + 1;  // 0 when there is none
    const auto line = 1 + std::ranges::count(before, '\n');
    throw HostError(fmt::format("{} (line {}, column {})", problem, line, offset - lineStart + 1));
}

void JsonEvents::CheckDepth(size_t open) const {
    if (open < kDeepestJson) return;
    FailAt(size_t(read_ - text_.data()) - 1,
           fmt::format("lists and objects are nested more than {} deep", kDeepestJson));
}

size_t JsonEvents::TextStart() const {
    // Back from the closing quote to the first that no backslash escapes.
    size_t at = size_t(read_ - text_.data()) - 1;
    while (at > 0) {
        --at;
        if (text_[at] != '"') continue;
        size_t slashes = 0;
        while (slashes < at && text_[at - 1 - slashes] == '\\') ++slashes;
        if (slashes % 2 == 0) return at;
    }
    return at;
}

void ReadJsonEvents(std::string_view text, JsonEvents& events) {
    events.text_ = text;
    events.read_ = text.data();
    try {
        Json::sax_parse(TextCursor(text.data(), &events.read_),
                        TextCursor(text.data() + text.size(), &events.read_), &events);
    } catch (const Json::exception& error) {
        throw HostError(MessageOf(error));
    }
}

Json ParseJson(std::string_view text) {
    DocumentBuilder builder;
    ReadJsonEvents(text, builder);
    return builder.Take();
}

}  // namespace voxtrel::standalone
