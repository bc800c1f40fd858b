#include "standalone/project/JsonDocument.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <unordered_map>

#include "foundation/text/Text.h"
#include "standalone/project/JsonNode.h"
#include "standalone/project/Project.h"

namespace voxtrel::standalone {
namespace {

// Copying and printing a document recurse through it.
constexpr int kDeepest = 64;

// A list of keyframes is read as it is parsed, into records of a byte for the kind of value and
// the interpolation, the frame, and the numbers or the text, behind the count of records. A key
// costs about its own length in place of a value for each of its parts.
constexpr uint8_t kKeyRecords = 'k';
enum KeyKind : uint8_t { kOff, kOn, kText, kNumbers /* and on, by the count of numbers */ };
constexpr int kInterpolationShift = 4;

/// An object of more members than this finds a member written twice through an index.
constexpr size_t kIndexedFrom = 16;
/// A list of more items than this keeps the rest in runs of this many while it is read, and is
/// made whole at its end, to its exact size.
constexpr size_t kRunItems = 4096;

template <typename T>
void Put(std::vector<uint8_t>& bytes, const T& item) {
    const auto* first = reinterpret_cast<const uint8_t*>(&item);
    bytes.insert(bytes.end(), first, first + sizeof(T));
}

template <typename T>
T Take(const uint8_t*& at) {
    T item;
    std::memcpy(&item, at, sizeof(T));
    at += sizeof(T);
    return item;
}

bool IsNumber(const Json& json) {
    return json.is_number() && std::abs(json.get<double>()) <= JsonNode::kLargest;
}

int InterpolationOf(const Json& json) {
    if (!json.is_string()) return -1;
    const auto& word = json.get_ref<const std::string&>();
    const auto found = std::ranges::find_if(
        kInterpolationNames, [&](std::string_view name) { return EqualsIgnoringCase(word, name); });
    return found == std::end(kInterpolationNames)
               ? -1
               : static_cast<int>(found - std::begin(kInterpolationNames));
}

/// Appends a key as a record, unless it is one that `JsonNode::AnyTrack` would refuse.
bool PutKey(const Json& key, std::vector<uint8_t>& bytes) {
    if (!key.is_array() || key.size() < 2 || key.size() > 3 || !IsNumber(key[0])) return false;
    const Json& value = key[1];
    const int interpolation = key.size() == 3 ? InterpolationOf(key[2]) : 0;
    if (interpolation < 0) return false;

    int kind = 0;
    if (value.is_boolean()) {
        kind = value.get<bool>() ? kOn : kOff;
    } else if (value.is_string()) {
        kind = kText;
    } else if (IsNumber(value)) {
        kind = kNumbers;
    } else if (value.is_array() && !value.empty() && value.size() <= Numbers{}.size() &&
               std::ranges::all_of(value, IsNumber)) {
        kind = kNumbers + static_cast<int>(value.size()) - 1;
    } else {
        return false;
    }
    bytes.push_back(static_cast<uint8_t>(kind | interpolation << kInterpolationShift));
    Put(bytes, key[0].get<double>());
    if (kind == kText) {
        const auto& text = value.get_ref<const std::string&>();
        Put(bytes, text.size());
        bytes.insert(bytes.end(), text.begin(), text.end());
    } else if (value.is_number()) {
        Put(bytes, value.get<double>());
    } else if (value.is_array()) {
        for (const Json& number : value) Put(bytes, number.get<double>());
    }
    return true;
}

std::vector<Keyframe> TakeKeys(const Json::binary_t& records) {
    const uint8_t* at = records.data();
    std::vector<Keyframe> keys(Take<uint64_t>(at));
    for (Keyframe& key : keys) {
        const uint8_t head = *at++;
        const int kind = head & ((1 << kInterpolationShift) - 1);
        key.toNext = Interpolation{head >> kInterpolationShift};
        key.frame = Take<double>(at);
        if (kind == kOff || kind == kOn) {
            key.value = Value(kind == kOn);
        } else if (kind == kText) {
            const auto size = Take<size_t>(at);
            key.value = Value(std::string(reinterpret_cast<const char*>(at), size));
            at += size;
        } else {
            key.value.count = kind - kNumbers + 1;
            for (int i = 0; i < key.value.count; ++i) key.value.numbers[i] = Take<double>(at);
        }
    }
    return keys;
}

bool IsKeyRecords(const Json& json) {
    return json.is_binary() && json.get_binary().has_subtype() &&
           json.get_binary().subtype() == kKeyRecords;
}

/// Builds the document from the parser's events. Each value is put in its place once: a member is
/// appended to its object, and one written twice is found by an index in a large object, so that
/// no container is searched or scanned again as the document grows.
class DocumentBuilder final : public nlohmann::json_sax<Json> {
public:
    explicit DocumentBuilder(bool packKeys) : packKeys_(packKeys) {}

    Json Take() { return std::move(root_); }

    bool null() override { return Add(nullptr); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(number_integer_t value) override { return Add(value); }
    bool number_unsigned(number_unsigned_t value) override { return Add(value); }
    bool number_float(number_float_t value, const string_t&) override { return Add(value); }
    bool string(string_t& value) override { return Add(std::move(value)); }
    bool binary(binary_t& value) override { return Add(Json::binary(std::move(value))); }
    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& name) override;

    [[noreturn]] bool parse_error(std::size_t, const std::string&,
                                  const nlohmann::detail::exception& error) override {
        throw error;
    }

private:
    struct Container {
        Json* json;
        /// Where each member is, once the object has enough of them to need it.
        std::unordered_map<std::string, size_t> index;
        /// The items of a long list past its first `kRunItems`.
        std::vector<Json::array_t> runs;
    };

    void CheckDepth() const {
        if (containers_.size() > kDeepest) throw HostError("nested too deeply");
    }
    bool InList() const { return list_ >= 0 && containers_.size() == size_t(list_) + 1; }

    Json& Place(Json&& value);
    void MakeWhole(Container& list);
    bool Add(Json&& value);
    bool Open(Json&& container);
    bool Close();
    void EndKey(Json& key);
    void EndList(Json& list);

    const bool packKeys_;
    Json root_;
    std::vector<Container> containers_;
    Json* member_ = nullptr;  ///< The value of the member whose name came last.

    bool keysNext_ = false;   ///< A "keys" member's value comes next.
    bool sceneNext_ = false;  ///< The same for a "scene".
    int scene_ = -1;          ///< The container of the scene being read, whose lists are its own.
    int list_ = -1;           ///< The container of the list of keys being read.
    bool broken_ = false;
    uint64_t count_ = 0;
    std::vector<uint8_t> records_;
};

bool DocumentBuilder::key(string_t& name) {
    CheckDepth();
    const bool watching = packKeys_ && list_ < 0 && scene_ < 0;
    keysNext_ = watching && name == "keys";
    sceneNext_ = watching && name == "scene";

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
    CheckDepth();
    keysNext_ = sceneNext_ = false;
    Json& placed = Place(std::move(value));
    if (InList()) EndKey(placed);
    return true;
}

bool DocumentBuilder::Open(Json&& container) {
    CheckDepth();
    const bool list = keysNext_ && container.is_array();
    const bool scene = sceneNext_ && container.is_object();
    keysNext_ = sceneNext_ = false;
    containers_.push_back({&Place(std::move(container)), {}});
    const int at = int(containers_.size()) - 1;
    if (scene) scene_ = at;
    if (list) {
        list_ = at;
        broken_ = false;
        count_ = 0;
        records_.assign(sizeof(count_), 0);
    }
    return true;
}

bool DocumentBuilder::Close() {
    keysNext_ = sceneNext_ = false;
    MakeWhole(containers_.back());
    Json& closed = *containers_.back().json;
    const int at = int(containers_.size()) - 1;
    containers_.pop_back();
    if (at == scene_) scene_ = -1;
    if (at == list_) {
        EndList(closed);
    } else if (InList()) {
        EndKey(closed);
    }
    return true;
}

/// A key that reads well leaves the list for the records; the first that does not stays, and so
/// do those after it.
void DocumentBuilder::EndKey(Json& key) {
    if (broken_) return;
    if (!PutKey(key, records_)) {
        broken_ = true;
        return;
    }
    ++count_;
    Container& list = containers_.back();
    (list.runs.empty() ? list.json->get_ref<Json::array_t&>() : list.runs.back()).pop_back();
}

void DocumentBuilder::EndList(Json& list) {
    list_ = -1;
    std::memcpy(records_.data(), &count_, sizeof(count_));
    if (!broken_) {
        list = Json::binary(std::move(records_), kKeyRecords);
    } else if (count_ > 0) {
        auto& items = list.get_ref<Json::array_t&>();
        items.insert(items.begin(), Json::binary(std::move(records_), kKeyRecords));
    }
    records_ = {};
}

Json Parse(std::string_view text, bool packKeys) {
    DocumentBuilder builder(packKeys);
    try {
        Json::sax_parse(text, &builder);
    } catch (const Json::exception& error) {
        // Leave out the library's tag, and its quotation of what may be binary data.
        std::string_view message = error.what();
        message.remove_prefix(message.find("] ") + 2);
        throw HostError(std::string(message.substr(0, message.find("; last read"))));
    }
    return builder.Take();
}

}  // namespace

Json ParseJson(std::string_view text) {
    return Parse(text, false);
}

Json ParseJsonWithTracks(std::string_view text) {
    return Parse(text, true);
}

bool IsPackedKeys(const Json& json) {
    return IsKeyRecords(json) || (json.is_array() && !json.empty() && IsKeyRecords(json[0]));
}

std::vector<Keyframe> UnpackKeys(const Json& json) {
    return TakeKeys((json.is_binary() ? json : json[0]).get_binary());
}

}  // namespace voxtrel::standalone
