#include "standalone/project/JsonNode.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "foundation/text/Text.h"
#include "standalone/project/Project.h"

namespace voxtrel::standalone {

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
    const Json& written = list.Raw();
    std::vector<Keyframe> keys;
    if (IsPackedKeys(written)) keys = UnpackKeys(written);
    if (!written.is_binary()) {
        // What follows the records, from the first key at fault, is read as it is written.
        const size_t first = IsPackedKeys(written) ? 1 : 0;
        const size_t count = list.ItemCount();
        keys.reserve(keys.size() + count - first);
        for (size_t i = first; i < count; ++i) {
            const JsonNode item(written[i], list.ItemPlace(keys.size()));
            const std::vector<JsonNode> parts = item.Items();
            if (parts.size() < 2 || parts.size() > 3) item.Fail("expected a frame and a value");
            keys.push_back({parts[0].Number(), parts[1].AnyValue()});
            if (parts.size() == 3) {
                keys.back().toNext = Interpolation{parts[2].Choice(kInterpolationNames)};
            }
        }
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
