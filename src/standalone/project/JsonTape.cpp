#include "standalone/project/JsonTape.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <unordered_set>
#include <utility>

#include "platform/system/MemoryLimits.h"
#include "standalone/project/Excerpt.h"
#include "standalone/project/JsonDocument.h"
#include "standalone/project/Project.h"

namespace voxtrel::standalone {
namespace {

// The low bits of a word say what it holds; the rest is the value, or where it goes on.
enum Tag : uint64_t { kNull, kBoolean, kInteger, kFloat, kWide, kText, kList, kObject };
constexpr int kTagBits = 3;
constexpr uint64_t kTagMask = (uint64_t(1) << kTagBits) - 1;

/// What the word after a wide number holds.
enum Wide : uint64_t { kSigned, kUnsigned, kDouble };

/// Integers from -2^60 to 2^60 fit beside the tag; so does a double whose lowest bits are clear,
/// as those of short decimals and of floats written out are.
constexpr int64_t kInlineLimit = int64_t(1) << (63 - kTagBits);

constexpr uint64_t Make(Tag tag, uint64_t payload) {
    return payload << kTagBits | tag;
}
constexpr Tag TagOf(uint64_t word) {
    return Tag(word & kTagMask);
}
constexpr uint64_t PayloadOf(uint64_t word) {
    return word >> kTagBits;
}

static_assert(TextBlocks::kPlaceBits <= 64 - kTagBits, "a text's place fits beside its tag");

/// An open object of more members than this finds a name written before through an index.
constexpr size_t kIndexedFrom = 16;

/// The memory left is weighed each time the tape has grown by so many words (8 MB), and reading
/// ends while more than this is left: enough for the tape, or what is read from it, to grow until
/// the next weigh.
constexpr uint64_t kWeighEvery = uint64_t(1) << 20;
constexpr uint64_t kReserve = uint64_t(64) << 20;
/// What readers may ask for between weighs: well inside the reserve.
constexpr uint64_t kWeighBytes = uint64_t(8) << 20;

}  // namespace

/// Lays the parser's events on a tape, and refuses a name written twice in one object.
class TapeWriter final : public JsonEvents {
public:
    explicit TapeWriter(JsonTape& tape) : tape_(tape) {}

    bool null() override { return PutValue(Make(kNull, 0)); }
    bool boolean(bool value) override { return PutValue(Make(kBoolean, value)); }
    bool number_integer(number_integer_t value) override {
        if (value >= -kInlineLimit && value < kInlineLimit) {
            return PutValue(Make(kInteger, static_cast<uint64_t>(value)));
        }
        return PutWide(kSigned, static_cast<uint64_t>(value));
    }
    bool number_unsigned(number_unsigned_t value) override {
        if (value < uint64_t(kInlineLimit)) return PutValue(Make(kInteger, value));
        return PutWide(kUnsigned, value);
    }
    bool number_float(number_float_t value, const string_t&) override {
        const auto bits = std::bit_cast<uint64_t>(value);
        if ((bits & kTagMask) == 0) return PutValue(bits | kFloat);
        return PutWide(kDouble, bits);
    }
    bool string(string_t& text) override { return PutText(text); }
    bool key(string_t& name) override;
    bool start_object(std::size_t) override { return Open(kObject); }
    bool start_array(std::size_t) override { return Open(kList); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

private:
    /// The names of a large open object, `depth` containers in.
    struct Index {
        size_t depth;
        std::unordered_set<std::string_view> names;
    };

    bool PutValue(uint64_t word) {
        Put(word);
        return true;
    }
    bool PutWide(Wide kind, uint64_t bits) {
        PutValue(Make(kWide, kind));
        Put(bits);
        return true;
    }
    bool PutText(std::string& text) { return PutValue(Make(kText, tape_.texts_.Add(text))); }
    void Put(uint64_t word) {
        tape_.words_.push_back(word);
        if (tape_.words_.size() % kWeighEvery == 0) tape_.CheckMemoryLeft();
    }
    bool Open(Tag tag) {
        CheckDepth(open_.size());
        PutValue(Make(tag, 0));
        open_.push_back(tape_.words_.size() - 1);
        return true;
    }
    bool Close() {
        uint64_t& start = tape_.words_[open_.back()];
        start = Make(TagOf(start), tape_.words_.size());
        if (!indexes_.empty() && indexes_.back().depth == open_.size()) indexes_.pop_back();
        open_.pop_back();
        return true;
    }

    bool IsWrittenBefore(std::string_view name);
    std::string PlaceOf(std::string_view name) const;

    JsonTape& tape_;
    /// Where each open container starts: no more than `kDeepestJson` of them.
    std::vector<uint64_t> open_;
    std::vector<Index> indexes_;
};

bool TapeWriter::key(string_t& name) {
    if (IsWrittenBefore(name)) FailAt(TextStart(), PlaceOf(name) + " is given twice");
    PutText(name);
    if (!indexes_.empty() && indexes_.back().depth == open_.size()) {
        indexes_.back().names.insert(tape_.Text(tape_.words_.size() - 1));
    }
    return true;
}

/// Whether the open object has a member of this name: a small one is searched, and a large one
/// is indexed once it has grown to need it.
bool TapeWriter::IsWrittenBefore(std::string_view name) {
    if (!indexes_.empty() && indexes_.back().depth == open_.size()) {
        return indexes_.back().names.contains(name);
    }
    const JsonTape::At object = open_.back();
    size_t members = 0;
    for (JsonTape::At at = JsonTape::First(object); at < tape_.words_.size();
         at = tape_.Next(at + 1), ++members) {
        if (tape_.Text(at) == name) return true;
    }
    if (members + 1 >= kIndexedFrom) {
        Index& index = indexes_.emplace_back(Index{open_.size(), {}});
        for (JsonTape::At at = JsonTape::First(object); at < tape_.words_.size();
             at = tape_.Next(at + 1)) {
            index.names.insert(tape_.Text(at));
        }
    }
    return false;
}

/// Where a member of this name of the open object goes, as in "layers[2].size": the containers
/// that are open have no end yet, so the way is found through where each starts.
std::string TapeWriter::PlaceOf(std::string_view name) const {
    std::string place;
    for (size_t depth = 0; depth < open_.size(); ++depth) {
        const JsonTape::At container = open_[depth];
        if (depth + 1 == open_.size()) {
            fmt::format_to(std::back_inserter(place), "{}{}", place.empty() ? "" : ".",
                           Excerpt(name));
        } else if (TagOf(tape_.Word(container)) == kObject) {
            // The name of the member whose value the next container is.
            fmt::format_to(std::back_inserter(place), "{}{}", place.empty() ? "" : ".",
                           Excerpt(tape_.Text(open_[depth + 1] - 1)));
        } else {
            size_t index = 0;
            for (JsonTape::At at = JsonTape::First(container); at < open_[depth + 1];
                 at = tape_.Next(at)) {
                ++index;
            }
            fmt::format_to(std::back_inserter(place), "[{}]", index);
        }
    }
    return place;
}

JsonTape::JsonTape(std::string_view text, MemoryLeft left) : left_(left), textBytes_(text.size()) {
    TapeWriter writer(*this);
    try {
        ReadJsonEvents(text, writer);
    } catch (const std::bad_alloc&) {
        throw HostError(fmt::format("there is not enough memory to read its {}",
                                    platform::FormatMemorySize(double(textBytes_))));
    }
}

void JsonTape::CheckMemoryLeft() const {
    if (left_() >= kReserve) return;
    throw HostError(fmt::format("there is not enough memory left to read its {}",
                                platform::FormatMemorySize(double(textBytes_))));
}

bool JsonTape::HasRoomFor(uint64_t bytes) const {
    if (bytes < kWeighBytes - unweighed_) {
        unweighed_ += bytes;
        return true;
    }
    unweighed_ = 0;
    const uint64_t left = left_();
    roomLeft_ = left > kReserve ? left - kReserve : 0;
    return bytes <= roomLeft_;
}

JsonTape::Kind JsonTape::KindOf(At at) const {
    switch (TagOf(Word(at))) {
        case kNull: return Kind::Null;
        case kBoolean: return Kind::Boolean;
        case kText: return Kind::Text;
        case kList: return Kind::List;
        case kObject: return Kind::Object;
        default: return Kind::Number;
    }
}

bool JsonTape::Boolean(At at) const {
    return PayloadOf(Word(at)) != 0;
}

double JsonTape::Number(At at) const {
    const uint64_t word = Word(at);
    switch (TagOf(word)) {
        case kInteger: return static_cast<double>(static_cast<int64_t>(word) >> kTagBits);
        case kFloat: return std::bit_cast<double>(word & ~kTagMask);
        default: break;
    }
    const uint64_t bits = Word(at + 1);
    switch (PayloadOf(word)) {
        case kSigned: return static_cast<double>(static_cast<int64_t>(bits));
        case kUnsigned: return static_cast<double>(bits);
        default: return std::bit_cast<double>(bits);
    }
}

std::string_view JsonTape::Text(At at) const {
    return texts_.At(PayloadOf(Word(at)));
}

JsonTape::At JsonTape::End(At container) const {
    return PayloadOf(Word(container));
}

JsonTape::At JsonTape::Next(At at) const {
    switch (TagOf(Word(at))) {
        case kWide: return at + 2;
        case kList:
        case kObject: return End(at);
        default: return at + 1;
    }
}

std::optional<JsonTape::At> JsonTape::Find(At object, std::string_view name) const {
    for (At at = First(object); at < End(object); at = Next(at + 1)) {
        if (Text(at) == name) return at + 1;
    }
    return std::nullopt;
}

std::string JsonTape::PlaceOf(At target) const {
    std::string place;
    for (At container = kRoot; container != target;) {
        const bool object = TagOf(Word(container)) == kObject;
        At item = First(container);
        for (size_t index = 0;; ++index) {
            const At value = object ? item + 1 : item;
            const At next = Next(value);
            if (target < next) {
                if (object) {
                    fmt::format_to(std::back_inserter(place), "{}{}", place.empty() ? "" : ".",
                                   Excerpt(Text(item)));
                } else {
                    fmt::format_to(std::back_inserter(place), "[{}]", index);
                }
                container = value;
                break;
            }
            item = next;
        }
    }
    return place;
}

std::string JsonTape::Dump(At at) const {
    std::string out;
    DumpTo(at, out);
    return out;
}

/// Numbers and texts are written as the JSON library writes them, so that a document printed
/// from here reads back as it was.
void JsonTape::DumpTo(At at, std::string& out) const {
    const uint64_t word = Word(at);
    switch (TagOf(word)) {
        case kNull: out += "null"; return;
        case kBoolean: out += Boolean(at) ? "true" : "false"; return;
        case kInteger:
            fmt::format_to(std::back_inserter(out), "{}", int64_t(word) >> kTagBits);
            return;
        case kFloat: out += Json(Number(at)).dump(); return;
        case kWide:
            out += PayloadOf(word) == kSigned     ? Json(int64_t(Word(at + 1))).dump()
                   : PayloadOf(word) == kUnsigned ? Json(Word(at + 1)).dump()
                                                  : Json(Number(at)).dump();
            return;
        case kText: out += Json(std::string(Text(at))).dump(); return;
        case kList: {
            out += '[';
            for (At item = First(at); item < End(at); item = Next(item)) {
                if (item != First(at)) out += ',';
                DumpTo(item, out);
            }
            out += ']';
            return;
        }
        case kObject: {
            out += '{';
            for (At name = First(at); name < End(at); name = Next(name + 1)) {
                if (name != First(at)) out += ',';
                out += Json(std::string(Text(name))).dump();
                out += ':';
                DumpTo(name + 1, out);
            }
            out += '}';
            return;
        }
    }
}

}  // namespace voxtrel::standalone
