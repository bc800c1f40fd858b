#include "c4d/values/IdValueContainer.h"

#include <algorithm>

#include "c4d/file/HyperFile.h"
#include "c4d/values/GeAliasLink.h"
#include "c4d/values/ParameterAccess.h"

namespace c4d {

namespace {

// Real containers stay below this. The index keeps a hostile one from taking quadratic time.
constexpr int32_t kLongestScanned = 512;

constexpr auto kVectorLevel = static_cast<int32_t>(ValueType::Vector);

template <class T, class Getter>
T GetOr(const IdValueContainer& container, int32_t id, const T& absent, Getter getter) {
    const TaggedValue* value = container.ValueAt(container.FindIndex(id));
    return value ? (value->*getter)() : absent;
}

}  // namespace

IdValueContainer IdValueContainer::WithId(int32_t id) {
    IdValueContainer container;
    container.id_ = id;
    return container;
}

void IdValueContainer::Clear() {
    entries_.clear();
    index_.clear();
}

IdValueContainer IdValueContainer::Clone(TransArray* links) const {
    IdValueContainer copy = WithId(id_);
    copy.entries_.reserve(entries_.size());
    for (const auto& [id, value] : entries_) copy.AppendValue(id, value.CopyWithLinks(links));
    return copy;
}

void IdValueContainer::MergeFrom(const IdValueContainer& other) {
    if (&other == this) return;
    for (const auto& [id, value] : other) SetValue(id, value);
}

bool IdValueContainer::operator==(const IdValueContainer& other) const {
    return id_ == other.id_ &&
           std::ranges::equal(entries_, other.entries_, [](const Entry& a, const Entry& b) {
               return a.id == b.id && a.value.GetType() == b.value.GetType() && a.value == b.value;
           });
}

int32_t IdValueContainer::FindIndex(int32_t id) const {
    if (!index_.empty()) {
        const auto found = index_.find(id);
        return found != index_.end() ? found->second : -1;
    }
    const auto found = std::ranges::find(entries_, id, &Entry::id);
    return found != entries_.end() ? static_cast<int32_t>(found - entries_.begin()) : -1;
}

void IdValueContainer::RebuildIndex() {
    index_.clear();
    if (Count() <= kLongestScanned) return;
    for (int32_t i = 0; i < Count(); ++i) index_.try_emplace(entries_[i].id, i);
}

const TaggedValue& IdValueContainer::FindValue(int32_t id) const {
    static const TaggedValue kAbsent;
    const TaggedValue* value = ValueAt(FindIndex(id));
    return value ? *value : kAbsent;
}

TaggedValue& IdValueContainer::AppendValue(int32_t id, TaggedValue value) {
    entries_.push_back({std::max(id, -1), std::move(value)});
    if (index_.empty()) {
        RebuildIndex();
    } else {
        index_.try_emplace(entries_.back().id, Count() - 1);
    }
    return entries_.back().value;
}

IdValueContainer& IdValueContainer::AppendContainer(int32_t id, IdValueContainer container) {
    return *AppendValue(id, TaggedValue::FromContainer(std::move(container))).GetContainer();
}

TaggedValue& IdValueContainer::SetValue(int32_t id, TaggedValue value) {
    TaggedValue* stored = ValueAt(FindIndex(id));
    if (!stored) return AppendValue(id, std::move(value));

    if (stored->GetType() == ValueType::Float && value.GetType() == ValueType::Int32) {
        value = TaggedValue::FromFloat(value.GetFloat());
    } else if (stored->GetType() == ValueType::Int32 && value.GetType() == ValueType::Float) {
        value = TaggedValue::FromInt32(value.GetInt32());
    }
    return *stored = std::move(value);
}

bool IdValueContainer::RemoveIndex(int32_t index) {
    if (!InRange(index)) return false;
    entries_.erase(entries_.begin() + index);
    RebuildIndex();
    return true;
}

bool IdValueContainer::GetBool(int32_t id, bool absent) const {
    return GetOr(*this, id, absent, &TaggedValue::GetBool);
}

int32_t IdValueContainer::GetInt32(int32_t id, int32_t absent) const {
    return GetOr(*this, id, absent, &TaggedValue::GetInt32);
}

int64_t IdValueContainer::GetInt64(int32_t id, int64_t absent) const {
    return GetOr(*this, id, absent, &TaggedValue::GetInt64);
}

double IdValueContainer::GetFloat(int32_t id, double absent) const {
    return GetOr(*this, id, absent, &TaggedValue::GetFloat);
}

const void* IdValueContainer::GetPointer(int32_t id, const void* absent) const {
    return GetOr(*this, id, absent, &TaggedValue::GetPointer);
}

C4DVector IdValueContainer::GetVector(int32_t id, const C4DVector& absent) const {
    return GetOr(*this, id, absent, &TaggedValue::GetVector);
}

C4DMatrix IdValueContainer::GetMatrix(int32_t id, const C4DMatrix& absent) const {
    return GetOr(*this, id, absent, &TaggedValue::GetMatrix);
}

Utf16String IdValueContainer::GetString(int32_t id, const Utf16String& absent) const {
    return GetOr(*this, id, absent, &TaggedValue::GetString);
}

FileLocation IdValueContainer::GetFileLocation(int32_t id, const FileLocation& absent) const {
    return GetOr(*this, id, absent, &TaggedValue::GetFileLocation);
}

IdValueContainer* IdValueContainer::GetContainer(int32_t id) {
    TaggedValue* value = ValueAt(FindIndex(id));
    return value ? value->GetContainer() : nullptr;
}

IdValueContainer IdValueContainer::GetContainerCopy(int32_t id) const {
    const IdValueContainer* nested = GetContainer(id);
    return nested ? *nested : IdValueContainer();
}

void IdValueContainer::SetBool(int32_t id, bool value) {
    SetValue(id, TaggedValue::FromBool(value));
}

void IdValueContainer::SetInt32(int32_t id, int32_t value) {
    SetValue(id, TaggedValue::FromInt32(value));
}

void IdValueContainer::SetInt64(int32_t id, int64_t value) {
    SetValue(id, TaggedValue::FromInt64(value));
}

void IdValueContainer::SetFloat(int32_t id, double value) {
    SetValue(id, TaggedValue::FromFloat(value));
}

void IdValueContainer::SetPointer(int32_t id, const void* value) {
    SetValue(id, TaggedValue::FromPointer(value));
}

void IdValueContainer::SetVector(int32_t id, const C4DVector& value) {
    SetValue(id, TaggedValue::FromVector(value));
}

void IdValueContainer::SetMatrix(int32_t id, const C4DMatrix& value) {
    SetValue(id, TaggedValue::FromMatrix(value));
}

void IdValueContainer::SetString(int32_t id, const Utf16String& value) {
    SetValue(id, TaggedValue::FromString(value));
}

void IdValueContainer::SetTime(int32_t id, const RationalTime& value) {
    SetValue(id, TaggedValue::FromTime(value));
}

void IdValueContainer::SetFileLocation(int32_t id, const FileLocation& value) {
    SetValue(id, TaggedValue::FromFileLocation(value));
}

void IdValueContainer::SetContainer(int32_t id, IdValueContainer value) {
    SetValue(id, TaggedValue::FromContainer(std::move(value)));
}

void IdValueContainer::SetLink(int32_t id, GeListNode* target) {
    SetValue(id, TaggedValue::FromLink(GeAliasLink(target)));
}

void IdValueContainer::SetAll(std::initializer_list<Setting> settings) {
    for (const auto& [id, value] : settings) SetEach({id}, value);
}

void IdValueContainer::SetEach(std::initializer_list<int32_t> ids, const Setting::Value& value) {
    for (int32_t id : ids) SetValue(id, std::visit([](auto v) { return ToValue(v); }, value));
}

void IdValueContainer::ReadEach(HyperFile& file, ValueTag tag, std::initializer_list<int32_t> ids) {
    for (int32_t id : ids) {
        TaggedValue value;
        if (tag == ValueTag::Bool) {
            value = TaggedValue::FromBool(file.Next<bool>());
        } else {
            value.ReadPayload(file, static_cast<ValueType>(tag));
        }
        if (!file.Failed()) SetValue(id, std::move(value));
    }
}

bool IdValueContainer::GetByDescriptionId(const DescriptionId& path, TaggedValue& value) const {
    const IdValueContainer* current = this;
    int32_t index = 0;
    for (; path.LevelAt(index + 1).id != 0; ++index) {
        const DescriptionLevel level = path.LevelAt(index);
        if (level.dataType == kGroupLevel) continue;
        if (level.dataType == kVectorLevel) {
            FetchComponent(GetVector(level.id), path.LevelAt(index + 1).id, value);
        }
        if (level.dataType != kSubContainerLevel) return true;

        current = current->GetContainer(level.id);
        if (!current) {
            value = {};
            return true;
        }
    }
    value = current->FindValue(path.LevelAt(index).id);
    return true;
}

bool IdValueContainer::SetByDescriptionId(const DescriptionId& path, const TaggedValue& value) {
    IdValueContainer* current = this;
    int32_t index = 0;
    for (; path.LevelAt(index + 1).id != 0; ++index) {
        const DescriptionLevel level = path.LevelAt(index);
        if (level.dataType == kVectorLevel) {
            C4DVector vector = GetVector(level.id);
            StoreComponent(vector, path.LevelAt(index + 1).id, value);
            SetVector(level.id, vector);
        }
        if (level.dataType != kSubContainerLevel) return true;

        IdValueContainer* nested = current->GetContainer(level.id);
        if (!nested) current->RemoveValue(level.id);
        current = nested ? nested : &current->AppendContainer(level.id, {});
    }
    current->SetValue(path.LevelAt(index).id, value);
    return true;
}

}  // namespace c4d
