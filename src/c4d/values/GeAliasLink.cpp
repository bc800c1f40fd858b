#include "c4d/values/GeAliasLink.h"

#include <string_view>

#include "c4d/base/KitAssert.h"
#include "c4d/file/HyperFile.h"
#include "c4d/scene/BaseList2D.h"
#include "foundation/files/Bytes.h"

namespace c4d {

struct AliasReferrerRecord {
    GeAliasGoal* owner = nullptr;
    /// Its goal let go of it; no other goal may take it over.
    bool abandoned = false;
    /// Set when a copy ends without the goal: the links share the fate of the source's links.
    std::shared_ptr<AliasReferrerRecord> forward;
};

namespace {

// A stored block is a signature and a little-endian id; a link's may go on with a counted name.
constexpr std::string_view kLinkSignature = "alias2";
constexpr std::string_view kGoalSignature = "agoal1";
constexpr size_t kIdOffset = 6;
constexpr size_t kBlockBytes = kIdOffset + sizeof(GeAliasID);

Utf16String ParseName(std::span<const uint8_t> bytes) {
    if (bytes.size() < sizeof(uint32_t)) return {};
    const auto length = LoadBigEndian<uint32_t>(bytes.data());
    const std::string_view text = voxtrel::BytesAsText(bytes.subspan(sizeof(uint32_t)));
    return length <= text.size() ? Utf16String::FromText(text.substr(0, length)) : Utf16String();
}

const std::shared_ptr<AliasReferrerRecord>& Forwarded(
    const std::shared_ptr<AliasReferrerRecord>& record) {
    return record && record->forward ? Forwarded(record->forward) : record;
}

/// Within a copy, the address of a record serves as its id.
GeAliasID CopyId(const std::shared_ptr<AliasReferrerRecord>& record) {
    return reinterpret_cast<uintptr_t>(record.get());
}

}  // namespace

const std::shared_ptr<AliasReferrerRecord>& GeAliasGoal::Referrers() {
    if (!referrers_) {
        referrers_ = std::make_shared<AliasReferrerRecord>();
        referrers_->owner = this;
    }
    return referrers_;
}

void GeAliasGoal::DeleteReferrers() {
    if (!referrers_) return;
    referrers_->owner = nullptr;
    referrers_->abandoned = true;
    referrers_.reset();
}

bool GeAliasGoal::Read(HyperFile& file) {
    std::span<const uint8_t> block;
    if (!file.ViewMemoryValue(block) || block.empty()) return false;
    const bool valid =
        block.size() == kBlockBytes && voxtrel::BytesAsText(block).starts_with(kGoalSignature);
    file.Links().RegisterGoal(valid ? LoadLittleEndian<GeAliasID>(&block[kIdOffset]) : 0, *this);
    return true;
}

void GeAliasGoal::CopyTo(GeAliasGoal& destination, TransArray* links) const {
    if (links) links->RegisterGoal(CopyId(referrers_), destination);
}

BaseList2D* GeAliasLink::Target() const {
    const auto& record = Forwarded(record_);
    return record && record->owner ? dynamic_cast<BaseList2D*>(&record->owner->node_) : nullptr;
}

void GeAliasLink::SetTarget(GeListNode* node) {
    record_ = node ? node->Goal().Referrers() : nullptr;
}

bool GeAliasLink::Read(HyperFile& file) {
    std::span<const uint8_t> block;
    if (!file.ViewMemoryValue(block) || block.empty()) return false;
    if (block.size() < kBlockBytes || !voxtrel::BytesAsText(block).starts_with(kLinkSignature))
        return true;

    const auto id = LoadLittleEndian<GeAliasID>(&block[kIdOffset]);
    record_ = id != 0 ? file.Links().FindOrInsert(id).current : nullptr;
    if (block.size() > kBlockBytes) name_ = ParseName(block.subspan(kBlockBytes));
    return true;
}

void GeAliasLink::CopyTo(GeAliasLink& destination, TransArray* links) const {
    destination = *this;
    if (!links || !record_) return;
    const auto source = Forwarded(record_);
    TransArray::TransEntry& entry = links->FindOrInsert(CopyId(source));
    entry.source = source;
    destination.record_ = entry.current;
}

TransArray::TransEntry& TransArray::FindOrInsert(GeAliasID id) {
    TransEntry& entry = entries_[id];
    if (!entry.current) entry.current = std::make_shared<AliasReferrerRecord>();
    return entry;
}

void TransArray::RegisterGoal(GeAliasID id, GeAliasGoal& goal) {
    goal.DeleteReferrers();
    if (id == 0) return;

    const auto& record = FindOrInsert(id).current;
    if (record->abandoned) return KitAssert();
    if (record->owner) record->owner->referrers_.reset();
    record->owner = &goal;
    goal.referrers_ = record;
}

void TransArray::Resolve(bool keepOutside) {
    for (auto& [id, entry] : entries_) {
        const bool notCopied = !entry.current->owner && !entry.current->abandoned;
        if (keepOutside && notCopied) entry.current->forward = entry.source;
    }
    entries_.clear();
}

}  // namespace c4d
