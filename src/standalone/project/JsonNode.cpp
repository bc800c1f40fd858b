#include "standalone/project/JsonNode.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "foundation/text/Text.h"
#include "standalone/project/Project.h"
#include "standalone/project/ProjectNames.h"

namespace voxtrel::standalone {

void JsonNode::Fail(std::string_view problem) const {
    const std::string place = tape_->PlaceOf(at_);
    throw HostError(fmt::format("{}{}{}", place, place.empty() ? "" : ": ", problem));
}

void JsonNode::CheckKind(Kind kind, std::string_view expected) const {
    if (!Is(kind)) Fail(expected);
}

bool JsonNode::Switch() const {
    CheckKind(Kind::Boolean, "expected true or false");
    return tape_->Boolean(at_);
}

double JsonNode::Number(double min, double max) const {
    CheckKind(Kind::Number, "expected a number");
    const double number = tape_->Number(at_);
    if (number < min || number > max) Fail(fmt::format("must be from {} to {}", min, max));
    return number;
}

int JsonNode::Integer(int min, int max) const {
    const double number = Number(min, max);
    if (number != std::floor(number)) Fail("expected a whole number");
    return static_cast<int>(number);
}

std::string_view JsonNode::TextView() const {
    CheckKind(Kind::Text, "expected a text");
    return tape_->Text(at_);
}

int JsonNode::Choice(std::span<const std::string_view> names) const {
    const std::string text = Text();
    for (size_t i = 0; i < names.size(); ++i) {
        if (EqualsIgnoringCase(text, names[i])) return static_cast<int>(i);
    }
    Fail(fmt::format("\"{}\" is not one of: {}", text, fmt::join(names, ", ")));
}

Numbers JsonNode::List(int count) const {
    if (!Is(Kind::List) || ItemCount() != size_t(count)) {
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
    switch (tape_->KindOf(at_)) {
        case Kind::Boolean: return Switch();
        case Kind::Number: return Number();
        case Kind::Text: return Text();
        default: break;
    }
    Value value;
    const size_t count = Is(Kind::List) ? ItemCount() : 0;
    if (count == 0 || count > value.numbers.size()) {
        Fail("expected a number, a list of numbers, true, false or a text");
    }
    ForEachItem([&](const JsonNode& item) { value.numbers[value.count++] = item.Number(); });
    return value;
}

Track JsonNode::AnyTrack() const {
    if (!Is(Kind::Object)) return AnyValue();

    JsonNode track = *this;
    const JsonNode list = track.Require("keys");
    std::vector<Keyframe> keys;
    keys.reserve(list.ItemCount());
    list.ForEachItem([&](const JsonNode& item) {
        const size_t count = item.ItemCount();
        if (count < 2 || count > 3) item.Fail("expected a frame and a value");
        const std::vector<JsonNode> parts = item.Items();
        keys.push_back({parts[0].Number(), parts[1].AnyValue()});
        if (parts.size() == 3) {
            keys.back().toNext = Interpolation{parts[2].Choice(kInterpolationNames)};
        }
    });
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
    CheckKind(Kind::List, "expected a list");
    size_t count = 0;
    for (JsonTape::At item = JsonTape::First(at_); item < tape_->End(at_);
         item = tape_->Next(item)) {
        ++count;
    }
    return count;
}

std::optional<JsonNode> JsonNode::Find(std::string_view key) {
    CheckKind(Kind::Object, "expected an object");
    asked_.emplace(key);
    const auto member = tape_->Find(at_, key);
    if (!member) return std::nullopt;
    return JsonNode(*tape_, *member);
}

JsonNode JsonNode::Require(std::string_view key) {
    if (auto member = Find(key)) return *member;
    Fail(fmt::format("\"{}\" is missing", key));
}

void JsonNode::RejectOthers() const {
    ForEachMember([&](const std::string& key, const JsonNode& member) {
        if (!asked_.contains(key)) member.Fail("not known here");
    });
}

}  // namespace voxtrel::standalone
