#include "foundation/files/CacheFile.h"

#include <algorithm>
#include <optional>

#include "platform/system/Clock.h"
#include "platform/system/FileSystem.h"

namespace voxtrel {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kMagic = "KXMPC\0\0\4"sv;
constexpr std::string_view kOlderMagic = "KXMPC\0\0\3"sv;
constexpr size_t kPageCount = 65536;
constexpr size_t kOlderPageCount = 16000;

constexpr size_t kIndexEntryCount = 2048;
constexpr size_t kIndexEntryBytes = 32;
constexpr size_t kNameSlotCount = 4096;
constexpr size_t kNameSlotBytes = 32;
constexpr size_t kPageBytes = 0x8000;

constexpr size_t kIndexStart = kMagic.size();
constexpr size_t kNamesStart = kIndexStart + kIndexEntryCount * kIndexEntryBytes;
constexpr size_t kPagesStart = kNamesStart + kNameSlotCount * kNameSlotBytes;

/// The format leaves a few unused bytes at the end of the file.
constexpr size_t kEmptyFileBytes = kPagesStart + 8;
constexpr size_t kBytesAfterLastPage = 4;

size_t UnitsFor(size_t bytes, size_t unitBytes) {
    return (bytes + unitBytes - 1) / unitBytes;
}

std::optional<uint16_t> FindFreeRun(const std::vector<bool>& used, size_t length) {
    if (length > UINT16_MAX) return std::nullopt;
    const auto run = std::search_n(used.begin(), used.end(), length, false);
    if (run == used.end()) return std::nullopt;
    return static_cast<uint16_t>(run - used.begin());
}

}  // namespace

struct CacheFile::IndexEntry {
    uint16_t firstNameSlot, nameSlotCount;
    uint16_t firstPage, pageCount;
    uint32_t nameBytes, dataBytes;
    double accessedMs, writtenMs;

    bool IsInUse() const { return nameBytes != 0 && dataBytes != 0; }
    size_t NameOffset() const { return kNamesStart + firstNameSlot * kNameSlotBytes; }
    size_t DataOffset() const { return kPagesStart + firstPage * kPageBytes; }
};

void CacheFile::SetFile(std::string path, Access access) {
    const std::scoped_lock lock(mutex_);
    if (state_ != State::NoFile) return;
    path_ = std::move(path);
    access_ = access;
    state_ = State::Unopened;
}

CacheFile::Entry CacheFile::Find(const std::string& name) {
    const std::scoped_lock lock(mutex_);
    if (name.empty() || !EnsureOpen()) return {};
    const auto found = positionByName_.find(name);
    if (found == positionByName_.end()) return {};

    IndexEntry& entry = IndexAt(found->second);
    if (access_ == Access::ReadWrite) entry.accessedMs = platform::GetSystemTimeMs();
    const ByteView data = file_.Bytes().subspan(entry.DataOffset(), entry.dataBytes);
    Entry copy{{data.begin(), data.end()}, entry.writtenMs};
    if (DropIfCut()) return {};
    return copy;
}

bool CacheFile::Write(const std::string& name, ByteView data) {
    const std::scoped_lock lock(mutex_);
    if (name.empty() || data.empty() || access_ == Access::ReadOnly || !EnsureOpen()) return false;
    RemoveEntry(name);
    const bool stored = AddEntry(name, data);
    return !DropIfCut() && stored;
}

void CacheFile::Remove(const std::string& name) {
    const std::scoped_lock lock(mutex_);
    if (access_ == Access::ReadOnly || !EnsureOpen()) return;
    RemoveEntry(name);
    DropIfCut();
}

uint64_t CacheFile::GetFileSize() {
    const std::scoped_lock lock(mutex_);
    return EnsureOpen() ? file_.Bytes().size() : 0;
}

void CacheFile::Close() {
    const std::scoped_lock lock(mutex_);
    positionByName_.clear();
    file_.Close();
    state_ = State::NoFile;
}

void CacheFile::Clear() {
    const std::scoped_lock lock(mutex_);
    if (state_ == State::NoFile) return;
    Close();
    if (access_ == Access::ReadWrite) platform::RemoveFile(path_);
    state_ = State::Unopened;
}

bool CacheFile::EnsureOpen() {
    if (state_ == State::Unopened) {
        using Mode = platform::MappedFile::Mode;
        file_ = {path_, access_ == Access::ReadOnly ? Mode::Read : Mode::ReadWrite};
        state_ = ReadIndex() || CreateEmpty() ? State::Open : State::Failed;
    }
    return state_ == State::Open;
}

/// Another program shortened the file, so what was read from the view past its new end was zeros,
/// and what was written there is lost. The file is read again on next use.
bool CacheFile::DropIfCut() {
    if (file_.IsIntact()) return false;
    positionByName_.clear();
    file_.Close();
    state_ = State::Unopened;
    return true;
}

bool CacheFile::CreateEmpty() {
    if (!file_.Resize(0) || !file_.Resize(kEmptyFileBytes)) return false;
    std::ranges::copy(kMagic, file_.Bytes().begin());
    return ReadIndex();
}

bool CacheFile::ReadIndex() {
    const std::string_view bytes = BytesAsText(file_.Bytes());
    const bool isOlder = bytes.starts_with(kOlderMagic);
    if (bytes.size() < kEmptyFileBytes || !(isOlder || bytes.starts_with(kMagic))) return false;

    usedPages_.assign(isOlder ? kOlderPageCount : kPageCount, false);
    usedNameSlots_.assign(kNameSlotCount, false);
    for (size_t position = 0; position < kIndexEntryCount; ++position) {
        IndexEntry& entry = IndexAt(position);
        if (!entry.IsInUse()) continue;
        // An entry that lost its pages to a shorter file would read what is stored there later.
        if (!IsSound(entry)) {
            if (access_ == Access::ReadWrite) entry = {};
            continue;
        }
        positionByName_.emplace(bytes.substr(entry.NameOffset(), entry.nameBytes), position);
        MarkUsed(entry, true);
    }
    return true;
}

/// Packs come from strangers, so an entry counts only if it stays within its own room.
bool CacheFile::IsSound(const IndexEntry& entry) const {
    return size_t{entry.firstNameSlot} + entry.nameSlotCount <= usedNameSlots_.size() &&
           size_t{entry.firstPage} + entry.pageCount <= usedPages_.size() &&
           entry.nameBytes <= entry.nameSlotCount * kNameSlotBytes &&
           entry.dataBytes <= entry.pageCount * kPageBytes &&
           entry.DataOffset() + entry.dataBytes <= file_.Bytes().size();
}

void CacheFile::RemoveEntry(const std::string& name) {
    const auto found = positionByName_.find(name);
    if (found == positionByName_.end()) return;

    IndexEntry& entry = IndexAt(found->second);
    MarkUsed(entry, false);
    entry = {};
    positionByName_.erase(found);
}

bool CacheFile::AddEntry(const std::string& name, ByteView data) {
    size_t position = 0;
    while (position < kIndexEntryCount && IndexAt(position).IsInUse()) ++position;
    const size_t pageCount = UnitsFor(data.size(), kPageBytes);
    const size_t slotCount = UnitsFor(name.size(), kNameSlotBytes);
    const std::optional<uint16_t> firstPage = FindFreeRun(usedPages_, pageCount);
    const std::optional<uint16_t> firstSlot = FindFreeRun(usedNameSlots_, slotCount);
    if (position == kIndexEntryCount || !firstPage || !firstSlot) return false;

    const size_t needed = kPagesStart + (*firstPage + pageCount) * kPageBytes + kBytesAfterLastPage;
    if (file_.Bytes().size() < needed && !file_.Resize(needed)) return false;

    const double now = platform::GetSystemTimeMs();
    const IndexEntry entry{.firstNameSlot = *firstSlot,
                           .nameSlotCount = static_cast<uint16_t>(slotCount),
                           .firstPage = *firstPage,
                           .pageCount = static_cast<uint16_t>(pageCount),
                           .nameBytes = static_cast<uint32_t>(name.size()),
                           .dataBytes = static_cast<uint32_t>(data.size()),
                           .accessedMs = now,
                           .writtenMs = now};
    std::ranges::copy(name, file_.Bytes().data() + entry.NameOffset());
    std::ranges::copy(data, file_.Bytes().data() + entry.DataOffset());
    // The index comes last, so that a process killed on the way leaves no half entry.
    IndexAt(position) = entry;
    MarkUsed(entry, true);
    positionByName_[name] = position;
    return true;
}

void CacheFile::MarkUsed(const IndexEntry& entry, bool used) {
    std::fill_n(usedPages_.begin() + entry.firstPage, entry.pageCount, used);
    std::fill_n(usedNameSlots_.begin() + entry.firstNameSlot, entry.nameSlotCount, used);
}

CacheFile::IndexEntry& CacheFile::IndexAt(size_t position) const {
    static_assert(sizeof(IndexEntry) == kIndexEntryBytes);
    return reinterpret_cast<IndexEntry*>(file_.Bytes().data() + kIndexStart)[position];
}

}  // namespace voxtrel
