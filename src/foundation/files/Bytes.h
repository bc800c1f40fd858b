#pragma once

/// Reading and writing plain values in byte buffers. Every format of ours is little-endian, as are
/// the machines that we run on, so values are copied as they are.

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace voxtrel {

static_assert(std::endian::native == std::endian::little);

using ByteView = std::span<const uint8_t>;

template <typename T>
concept PlainValue = std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>;

template <PlainValue T>
ByteView BytesOf(const T& value) {
    return {reinterpret_cast<const uint8_t*>(&value), sizeof value};
}

inline ByteView TextAsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string_view BytesAsText(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// Reads from bytes that cannot be trusted. A read past the end gives zeros or nothing and fails
/// the reader for good, so a decoder may check `Failed` once, after a run of reads.
class ByteReader {
public:
    explicit ByteReader(ByteView bytes) : rest_(bytes) {}

    bool Failed() const { return failed_; }
    size_t Remaining() const { return rest_.size(); }

    void Fail() {
        failed_ = true;
        rest_ = {};
    }

    /// Whether `count` items of at least `itemBytes` each can follow; fails the reader if not. Ask
    /// before allocating for a stored count.
    bool Expect(uint64_t count, size_t itemBytes) {
        if (count > rest_.size() / itemBytes) Fail();
        return !failed_;
    }

    ByteView ReadBytes(uint64_t count) {
        if (!Expect(count, 1)) return {};
        const ByteView bytes = rest_.first(count);
        rest_ = rest_.subspan(count);
        return bytes;
    }

    template <PlainValue T>
    T Read() {
        if constexpr (std::is_same_v<T, bool>) {
            return Read<uint8_t>() != 0;
        } else {
            T value{};
            const ByteView bytes = ReadBytes(sizeof value);
            if (!failed_) std::memcpy(static_cast<void*>(&value), bytes.data(), sizeof value);
            return value;
        }
    }

    template <PlainValue T>
    std::vector<T> ReadArray(uint64_t count) {
        if (count == 0 || !Expect(count, sizeof(T))) return {};
        std::vector<T> values(count);
        const ByteView bytes = ReadBytes(count * sizeof(T));
        std::memcpy(static_cast<void*>(values.data()), bytes.data(), bytes.size());
        return values;
    }

private:
    ByteView rest_;
    bool failed_ = false;
};

/// Appends to a buffer of its own.
class ByteWriter {
public:
    void Reserve(size_t size) { bytes_.reserve(size); }
    void WriteBytes(ByteView bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }

    template <PlainValue T>
    void Write(const T& value) {
        WriteBytes(BytesOf(value));
    }

    template <PlainValue T>
    void WriteArray(const std::vector<T>& values) {
        WriteBytes({reinterpret_cast<const uint8_t*>(values.data()), values.size() * sizeof(T)});
    }

    ByteView Bytes() const { return bytes_; }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace voxtrel
