/*
 * Reads typed values from one place on a JsonTape, and throws a HostError that names the place
 * when the value is not as asked. A node holds a position, not the value, so it asks the tape each
 * time. The larger readers are built from the plain ones, so a wrong item in a list is named
 * itself. For objects, Find and Require record each key asked for and RejectOthers fails on the
 * rest, so it has to follow the last Find, on the same node.
 */
#include "standalone/project/JsonNode.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "foundation/text/Text.h"
#include "platform/system/MemoryLimits.h"
#include "standalone/project/Excerpt.h"
#include "standalone/project/MeantKeys.h"
#include "standalone/project/Project.h"
#include "standalone/project/ProjectNames.h"

namespace voxtrel::standalone {
namespace {

/// What a fault of each `ValueKind` says it expected.
constexpr std::string_view kExpected[] = {
    "expected a number",
    "expected true or false, or 1 or 0",
    "expected a list of 3 numbers",
    "expected \"#rrggbb\" or three numbers from 0 to 255",
    "expected a number, a list of numbers, true, false or a text",
};

constexpr std::string_view ExpectedOf(ValueKind kind) {
    // The kind's numeric value is the index, so the entries of kExpected have to keep the order of
    // ValueKind.
    return kExpected[static_cast<int>(kind)];
}

bool IsChannel(double channel) {
    return channel >= 0 && channel <= 255;
}

}  // namespace

void JsonNode::Fail(std::string_view problem) const {
    const std::string place = tape_->PlaceOf(at_);
    throw HostError(fmt::format("{}{}{}", place, place.empty() ? "" : ": ", problem));
}

void JsonNode::CheckKind(Kind kind, std::string_view expected) const {
    if (!Is(kind)) Fail(expected);
}

bool JsonNode::Switch() const {
    if (Is(Kind::Number)) return SwitchNumber() != 0;
    CheckKind(Kind::Boolean, ExpectedOf(ValueKind::Switch));
    return tape_->Boolean(at_);
}

// Switches take 1 and 0 as checkboxes do, and Scene Setup writes them back so. Another number is
// more likely meant for another key than on.
double JsonNode::SwitchNumber() const {
    // The tape's Number does not check what the word holds, so callers make sure of Kind::Number
    // first.
    const double number = tape_->Number(at_);
    if (number != 0 && number != 1) Fail(ExpectedOf(ValueKind::Switch));
    return number;
}

double JsonNode::Number(double min, double max) const {
    CheckKind(Kind::Number, ExpectedOf(ValueKind::Number));
    const double number = tape_->Number(at_);
    if (number < min || number > max) Fail(fmt::format("must be from {} to {}", min, max));
    return number;
}

int JsonNode::Integer(int min, int max) const {
    CheckKind(Kind::Number, "expected a whole number");
    const double number = Number(min, max);
    // 2.0 passes as 2 and 2.5 fails. The range was checked above, so the cast cannot overflow.
    if (number != std::floor(number)) Fail("expected a whole number");
    return static_cast<int>(number);
}

std::string JsonNode::Text() const {
    const std::string_view text = TextView();
    // The copy is weighed before it is made; TextView makes none and so weighs nothing.
    WeighItems(text.size(), 1, "bytes of text");
    return std::string(text);
}

std::string_view JsonNode::TextView() const {
    CheckKind(Kind::Text, "expected a text");
    return tape_->Text(at_);
}

int JsonNode::Choice(std::span<const std::string_view> names) const {
    const std::string expected = fmt::format("expected one of: {}", fmt::join(names, ", "));
    CheckKind(Kind::Text, expected);
    const std::string_view text = TextView();
    for (size_t i = 0; i < names.size(); ++i) {
        // The result is a position in names, which TrackOf casts to an enum, so the order of names
        // matters.
        if (EqualsIgnoringCase(text, names[i])) return static_cast<int>(i);
    }
    Fail(fmt::format("\"{}\" is not one of: {}", Excerpt(text), fmt::join(names, ", ")));
}

Numbers JsonNode::List(int count) const {
    if (!Is(Kind::List) || ItemCount() != size_t(count)) {
        Fail(fmt::format("expected a list of {} numbers", count));
    }
    return ValueOf(ValueKind::Any).numbers;
}

Numbers JsonNode::Color() const {
    return ValueOf(ValueKind::Color).numbers;
}

Value JsonNode::ColorValue() const {
    Value value;
    if (Is(Kind::Text)) {
        value = Value(Text());
    } else if (Is(Kind::List) && ItemCount() == 3) {
        value = Value(List(3), 3);
    }
    // A number or a list of 4 has left value empty and fails here; a text inside a list of 3 has
    // already failed at that item.
    if (value.count != 3 || !std::ranges::all_of(value.numbers, IsChannel)) {
        Fail(ExpectedOf(ValueKind::Color));
    }
    return value;
}

Value JsonNode::ValueOf(ValueKind kind) const {
    switch (kind) {
        case ValueKind::Number: return Number();
        // A number is kept as it is written.
        case ValueKind::Switch: return Is(Kind::Number) ? Value(SwitchNumber()) : Value(Switch());
        case ValueKind::Triple: return Value(List(3), 3);
        case ValueKind::Color: return ColorValue();
        case ValueKind::Any: break;
    }
    switch (tape_->KindOf(at_)) {
        case Kind::Boolean: return Switch();
        case Kind::Number: return Number();
        case Kind::Text: return Text();
        default: break;
    }
    Value value;
    const size_t count = Is(Kind::List) ? ItemCount() : 0;
    // Null and objects count as 0 items and fail as an empty list does. The upper bound has to
    // hold before the walk, which writes into numbers unchecked.
    if (count == 0 || count > value.numbers.size()) Fail(ExpectedOf(kind));
    ForEachItem([&](const JsonNode& item) { value.numbers[value.count++] = item.Number(); });
    return value;
}

Track JsonNode::TrackOf(ValueKind kind) const {
    if (!Is(Kind::Object)) return ValueOf(kind);

    // Find records keys, which a const node cannot do, so a copy is asked, and the same copy must
    // reject the others.
    JsonNode track = *this;
    const JsonNode list = track.Require("keys");
    std::vector<Keyframe> keys;
    list.ReserveFor(keys, "keyframes");
    list.ForEachItem([&](const JsonNode& item) {
        // [10, 5] is frame 10 with value 5; a third item names the interpolation to the next
        // keyframe.
        const size_t count = item.ItemCount();
        if (count < 2 || count > 3) item.Fail("expected a frame and a value");
        const std::vector<JsonNode> parts = item.Items(3);
        keys.push_back({parts[0].Number(), parts[1].ValueOf(kind)});
        if (parts.size() == 3) {
            keys.back().toNext = Interpolation{parts[2].Choice(kInterpolationNames)};
        }
    });
    track.RejectOthers();
    if (keys.empty()) Fail("expected at least one keyframe");
    return Track::Animated(std::move(keys));
}

std::vector<JsonNode> JsonNode::Items(size_t most) const {
    const size_t count = ItemCount();
    if (count > most) Fail(fmt::format("expected at most {} items", most));
    std::vector<JsonNode> items;
    items.reserve(count);
    ForEachItem([&](JsonNode item) { items.push_back(std::move(item)); });
    return items;
}

size_t JsonNode::ItemCount() const {
    CheckKind(Kind::List, "expected a list");
    size_t count = 0;
    // [1, [2, 3], 4] lies on words 0 to 5: the walk goes from word 1 to 2 to 5 and counts 3, as
    // Next steps over a nested container. The tape keeps no count, so each call walks the list
    // again.
    for (JsonTape::At item = JsonTape::First(at_); item < tape_->End(at_);
         item = tape_->Next(item)) {
        ++count;
    }
    return count;
}

void JsonNode::WeighItems(size_t count, size_t bytesEach, std::string_view items) const {
    const uint64_t bytes = uint64_t(count) * bytesEach;
    // Small requests are added up and pass until they near 8 MB together; a refusal comes only
    // from a fresh weighing.
    if (tape_->HasRoomFor(bytes)) return;
    Fail(fmt::format("{} {} take {}, more than the {} that is left", count, items,
                     platform::FormatMemorySize(double(bytes)),
                     platform::FormatMemorySize(double(tape_->RoomLeft()))));
}

std::optional<JsonNode> JsonNode::Find(std::string_view key) {
    CheckKind(Kind::Object, "expected an object");
    // Recorded even when the member is missing, so that RejectOthers can suggest an absent key as
    // the one meant.
    asked_.emplace(key);
    const auto member = tape_->Find(at_, key);
    if (!member) return std::nullopt;
    return JsonNode(*tape_, *member);
}

JsonNode JsonNode::Require(std::string_view key) {
    if (auto member = Find(key)) return *member;
    const std::string_view keys[] = {key};
    // A near miss fails at the misspelt member; only without one is the key reported missing, at
    // the object.
    RejectMisspelt(keys);
    Fail(fmt::format("\"{}\" is missing", key));
}

void JsonNode::RejectOthers() const {
    const std::vector<std::string_view> asked(asked_.begin(), asked_.end());
    ForEachMember([&](const std::string& key, const JsonNode& member) {
        if (!asked_.contains(key)) member.FailAsUnknown(key, asked);
    });
}

void JsonNode::RejectMisspelt(std::span<const std::string_view> keys) const {
    ForEachMember([&](const std::string& key, const JsonNode& member) {
        // A key already asked for is known here, so it is skipped however near it is to one of
        // keys.
        if (!asked_.contains(key) && FindMeantKey(key, keys)) member.FailAsUnknown(key, keys);
    });
}

void JsonNode::FailAsUnknown(std::string_view key, std::span<const std::string_view> known) const {
    const std::optional<std::string_view> meant = FindMeantKey(key, known);
    Fail(meant ? fmt::format("not known here: did you mean \"{}\"?", *meant) : "not known here");
}

}  // namespace voxtrel::standalone
