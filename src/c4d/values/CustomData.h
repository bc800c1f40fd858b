#pragma once

#include <cstdint>
#include <memory>

namespace c4d {

class HyperFile;
class TransArray;

/// Type ids from here up are custom data types.
inline constexpr int32_t kFirstCustomDataId = 1000000;

/// The record of a custom data type, as a TaggedValue sees it. Nothing derives from it but
/// CustomDataOf.
class CustomData {
public:
    virtual ~CustomData() = default;
    virtual int32_t TypeId() const = 0;
    virtual bool Read(HyperFile& file, int32_t level) = 0;
    /// Null when the record cannot be copied.
    virtual std::unique_ptr<CustomData> Clone(TransArray* links) const = 0;
    virtual bool Equals(const CustomData& other) const = 0;
};

/// Makes a custom data type of a plain record, which needs:
///
///     static constexpr int32_t kTypeId;
///     Record();                                     // the type's defaults
///     bool Read(HyperFile&, int32_t level);         // whatever it leaves of its chunk is skipped
///     bool operator==(const Record&) const;
///     bool CopyTo(Record&, TransArray*) const;      // only if it has links
///
/// and a row in customdata/CustomDataTypes.cpp.
template <class Record>
class CustomDataOf final : public CustomData {
public:
    static std::unique_ptr<CustomData> New() { return std::make_unique<CustomDataOf>(); }

    static std::unique_ptr<CustomData> NewCopy(const Record& source, TransArray* links) {
        auto copy = std::make_unique<CustomDataOf>();
        if constexpr (requires { source.CopyTo(copy->record, links); }) {
            if (!source.CopyTo(copy->record, links)) return nullptr;
        } else {
            copy->record = source;
        }
        return copy;
    }

    int32_t TypeId() const override { return Record::kTypeId; }
    bool Read(HyperFile& file, int32_t level) override { return record.Read(file, level); }
    std::unique_ptr<CustomData> Clone(TransArray* links) const override {
        return NewCopy(record, links);
    }
    bool Equals(const CustomData& other) const override {
        const auto* same = dynamic_cast<const CustomDataOf*>(&other);
        return same && record == same->record;
    }

    Record record{};
};

/// A record with the defaults of a type; null for an id that is not in the table.
std::unique_ptr<CustomData> NewCustomData(int32_t typeId);

}  // namespace c4d
