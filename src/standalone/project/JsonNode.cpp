#include "standalone/project/JsonNode.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/text/Text.h"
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

/// Written back as a key of the document, for a list in which a later key is at fault.
Json KeyToJson(const Keyframe& key) {
    Json value;
    if (key.value.isSwitch) {
        value = key.value.numbers[0] != 0.0;
    } else if (!key.value.text.empty() || key.value.count == 0) {
        value = key.value.text.View();
    } else {
        value = Json::array();
        for (int i = 0; i < key.value.count; ++i) value.push_back(key.value.numbers[i]);
    }
    return Json::array(
        {key.frame, std::move(value), kInterpolationNames[static_cast<size_t>(key.toNext)]});
}

/// The parse callback of `ParseJsonWithTracks`. It keeps each key of a list out of the document
/// as the key ends, and at the list's end puts the records in its place. Once a key is at fault,
/// the rest of its list stays as written, and the list is made whole again, so that the reader
/// names the fault as it would.
class KeyListReader {
public:
    bool operator()(int depth, Json::parse_event_t event, Json& parsed) {
        using enum Json::parse_event_t;
        if (depth > kDeepest) throw HostError("nested too deeply");
        if (listDepth_ >= 0) return InList(depth, event, parsed);

        if (event == key) {
            const auto& name = parsed.get_ref<const std::string&>();
            keysAt_ = sceneDepth_ < 0 && name == "keys" ? depth : -1;
            sceneAt_ = sceneDepth_ < 0 && name == "scene" ? depth : -1;
            return true;
        }
        if (event == array_start && depth == keysAt_) {
            listDepth_ = depth;
            broken_ = false;
            records_.assign(sizeof(uint64_t), 0);
            count_ = 0;
        }
        if (event == object_start && depth == sceneAt_) sceneDepth_ = depth;
        if (event == object_end && depth == sceneDepth_) sceneDepth_ = -1;
        keysAt_ = sceneAt_ = -1;
        return true;
    }

private:
    bool InList(int depth, Json::parse_event_t event, Json& parsed) {
        using enum Json::parse_event_t;
        const bool keyEnds = event == array_end || event == object_end || event == value;
        if (depth == listDepth_ + 1 && keyEnds && !broken_) {
            if (PutKey(parsed, records_)) {
                ++count_;
                return false;
            }
            broken_ = true;
        }
        if (depth == listDepth_ && event == array_end) {
            listDepth_ = -1;
            std::memcpy(records_.data(), &count_, sizeof(count_));
            if (broken_) {
                Json whole = Json::array();
                for (const Keyframe& key : TakeKeys(records_)) whole.push_back(KeyToJson(key));
                for (Json& key : parsed) whole.push_back(std::move(key));
                parsed = std::move(whole);
            } else {
                parsed = Json::binary(std::move(records_), kKeyRecords);
            }
            records_ = {};
        }
        return true;
    }

    int keysAt_ = -1;      ///< The depth of a "keys" member whose value comes next.
    int sceneAt_ = -1;     ///< The same for a "scene".
    int sceneDepth_ = -1;  ///< The depth of the scene being parsed, whose lists are its own.
    int listDepth_ = -1;   ///< The depth of the list of keys being parsed.
    bool broken_ = false;
    uint64_t count_ = 0;
    std::vector<uint8_t> records_;
};

template <typename Callback>
Json Parse(std::string_view text, Callback callback) {
    try {
        return Json::parse(text, std::move(callback));
    } catch (const Json::exception& error) {
        // Leave out the library's tag, and its quotation of what may be binary data.
        std::string_view message = error.what();
        message.remove_prefix(message.find("] ") + 2);
        throw HostError(std::string(message.substr(0, message.find("; last read"))));
    }
}

}  // namespace

Json ParseJson(std::string_view text) {
    return Parse(text, [](int depth, Json::parse_event_t, Json&) {
        if (depth > kDeepest) throw HostError("nested too deeply");
        return true;
    });
}

Json ParseJsonWithTracks(std::string_view text) {
    return Parse(text, KeyListReader());
}

void JsonNode::Fail(std::string_view problem) const {
    throw HostError(fmt::format("{}{}{}", place_, place_.empty() ? "" : ": ", problem));
}

bool JsonNode::Switch() const {
    if (!json_.is_boolean()) Fail("expected true or false");
    return json_.get<bool>();
}

double JsonNode::Number(double min, double max) const {
    if (!json_.is_number()) Fail("expected a number");
    const auto number = json_.get<double>();
    if (number < min || number > max) Fail(fmt::format("must be from {} to {}", min, max));
    return number;
}

int JsonNode::Integer(int min, int max) const {
    const double number = Number(min, max);
    if (number != std::floor(number)) Fail("expected a whole number");
    return static_cast<int>(number);
}

std::string JsonNode::Text() const {
    if (!json_.is_string()) Fail("expected a text");
    return json_.get<std::string>();
}

int JsonNode::Choice(std::span<const std::string_view> names) const {
    const std::string text = Text();
    for (size_t i = 0; i < names.size(); ++i) {
        if (EqualsIgnoringCase(text, names[i])) return static_cast<int>(i);
    }
    Fail(fmt::format("\"{}\" is not one of: {}", text, fmt::join(names, ", ")));
}

Numbers JsonNode::List(int count) const {
    if (!json_.is_array() || std::ssize(json_) != count) {
        Fail(fmt::format("expected a list of {} numbers", count));
    }
    return AnyValue().numbers;
}

Numbers JsonNode::Color() const {
    const Value value = AnyValue();
    const auto isChannel = [](double channel) { return channel >= 0 && channel <= 255; };
    if (value.count != 3 || !std::ranges::all_of(value.numbers, isChannel)) {
        Fail("expected \"#rrggbb\" or three numbers from 0 to 255");
    }
    return value.numbers;
}

Value JsonNode::AnyValue() const {
    if (json_.is_boolean()) return Switch();
    if (json_.is_number()) return Number();
    if (json_.is_string()) return Text();

    Value value;
    if (!json_.is_array() || json_.empty() || json_.size() > value.numbers.size()) {
        Fail("expected a number, a list of numbers, true, false or a text");
    }
    for (const JsonNode& item : Items()) value.numbers[value.count++] = item.Number();
    return value;
}

Track JsonNode::AnyTrack() const {
    if (!json_.is_object()) return AnyValue();

    JsonNode track = *this;
    const JsonNode list = track.Require("keys");
    std::vector<Keyframe> keys;
    if (list.Raw().is_binary()) {
        keys = TakeKeys(list.Raw().get_binary());
    } else {
        keys.reserve(list.ItemCount());
        list.ForEachItem([&](const JsonNode& item) {
            const std::vector<JsonNode> parts = item.Items();
            if (parts.size() < 2 || parts.size() > 3) item.Fail("expected a frame and a value");
            keys.push_back({parts[0].Number(), parts[1].AnyValue()});
            if (parts.size() == 3) {
                keys.back().toNext = Interpolation{parts[2].Choice(kInterpolationNames)};
            }
        });
    }
    track.RejectOthers();
    if (keys.empty()) Fail("expected at least one keyframe");
    return Track::Animated(std::move(keys));
}

std::vector<JsonNode> JsonNode::Items() const {
    std::vector<JsonNode> items;
    items.reserve(ItemCount());
    ForEachItem([&](JsonNode item) { items.push_back(std::move(item)); });
    return items;
}

size_t JsonNode::ItemCount() const {
    if (!json_.is_array()) Fail("expected a list");
    return json_.size();
}

std::string JsonNode::ItemPlace(size_t index) const {
    return fmt::format("{}[{}]", place_, index);
}

std::vector<std::pair<std::string, JsonNode>> JsonNode::Members() const {
    if (!json_.is_object()) Fail("expected an object");
    std::vector<std::pair<std::string, JsonNode>> members;
    for (auto member = json_.begin(); member != json_.end(); ++member) {
        members.emplace_back(member.key(), JsonNode(member.value(), PlaceOf(member.key())));
    }
    return members;
}

std::optional<JsonNode> JsonNode::Find(std::string_view key) {
    if (!json_.is_object()) Fail("expected an object");
    const auto member = json_.find(*asked_.emplace(key).first);
    if (member == json_.end()) return std::nullopt;
    return JsonNode(*member, PlaceOf(key));
}

JsonNode JsonNode::Require(std::string_view key) {
    if (auto member = Find(key)) return *member;
    Fail(fmt::format("\"{}\" is missing", key));
}

void JsonNode::RejectOthers() const {
    for (const auto& [key, member] : Members()) {
        if (!asked_.contains(key)) member.Fail("not known here");
    }
}

std::string JsonNode::PlaceOf(std::string_view key) const {
    return fmt::format("{}{}{}", place_, place_.empty() ? "" : ".", key);
}

}  // namespace voxtrel::standalone
