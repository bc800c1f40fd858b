#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/Process.h"
#include "standalone/project/TapeBlocks.h"

namespace voxtrel::standalone {

/// A JSON document packed for reading. Its values lie in one row of words in the order written:
/// a word for each value, or two for a number that one word cannot hold exactly. A list or an
/// object is a word that says where it ends, followed by its items, an object's as a name and a
/// value each. Each text is kept once, behind its length.
///
/// Time is linear in the text, and memory a small multiple of it whatever the shape of the
/// document: 8 bytes a number, a list or an object, 16 for a number that needs them, and a text
/// 9 bytes beside its own.
class JsonTape {
public:
    enum class Kind : uint8_t { Null, Boolean, Number, Text, List, Object };
    /// The place of a value in the tape.
    using At = uint64_t;
    static constexpr At kRoot = 0;

    /// What the process has left of memory.
    using MemoryLeft = uint64_t (*)();

    /// Throws `HostError` with the line and column of a fault: of the text, of a name written twice
    /// in one object, or of values nested too deeply to be printed. Throws as `CheckMemoryLeft`
    /// does while it grows.
    explicit JsonTape(std::string_view text, MemoryLeft left = platform::GetAvailableMemoryBytes);

    /// Throws `HostError` when the memory left is so low that the system would soon end the
    /// process: the tape as it grows, and a reader as it builds from it, ask often enough that
    /// what they add meanwhile fits in what is kept in reserve.
    void CheckMemoryLeft() const;

    /// Whether a reader may take `bytes` more and still leave the reserve: what is left is weighed
    /// once the small amounts asked for since the last weigh add up to much, so that asking for
    /// each of many small items costs little.
    bool HasRoomFor(uint64_t bytes) const;
    /// What a reader may take, as of the last weigh.
    uint64_t RoomLeft() const { return roomLeft_; }

    Kind KindOf(At at) const;
    bool Boolean(At at) const;
    double Number(At at) const;
    std::string_view Text(At at) const;

    /// A list's first item, or an object's first name; `End` is the place past its last.
    static At First(At container) { return container + 1; }
    At End(At container) const;
    /// The value after `at` and all that it holds.
    At Next(At at) const;

    /// The value of an object's member; each name is there once at most. An object's members are
    /// a name and a value each, from `First` to `End`.
    std::optional<At> Find(At object, std::string_view name) const;

    /// The value as compact JSON.
    std::string Dump(At at) const;
    /// Where the value is, as in "layers[2].zoom": the way to it from the root.
    std::string PlaceOf(At at) const;

private:
    friend class TapeWriter;

    uint64_t Word(At at) const { return words_[at]; }
    void DumpTo(At at, std::string& out) const;

    MemoryLeft left_;
    size_t textBytes_;
    mutable uint64_t unweighed_ = 0;  ///< Asked for since the last weigh.
    mutable uint64_t roomLeft_ = 0;
    WordBlocks words_;
    TextBlocks texts_;
};

}  // namespace voxtrel::standalone
