#include "foundation/files/CacheFile.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>

#include "foundation/log/Log.h"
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

/// How long a call waits for other processes that read or write the file. Each holds it for one
/// entry's copy, which takes milliseconds; a process that stopped holding it must not stop us.
constexpr std::chrono::seconds kLockPatience(5);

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

size_t CacheFile::IndexEntry::NameOffset() const {
    return kNamesStart + firstNameSlot * kNameSlotBytes;
}

size_t CacheFile::IndexEntry::DataOffset() const {
    return kPagesStart + firstPage * kPageBytes;
}

/// Holds the file's lock for one call, and lets it go on every way out, a caught fault too: other
/// processes would wait for it until this object's next call.
class CacheFile::TurnScope {
public:
    TurnScope(CacheFile& cache, Turn turn) : cache_(cache) {
        platform::AddCrashCleanup(UnlockAfterFault, &cache_.file_);
        ready_ = cache.BeginTurn(turn);
    }
    ~TurnScope() {
        platform::RemoveCrashCleanup(&cache_.file_);
        cache_.file_.Unlock();
    }
    TurnScope(const TurnScope&) = delete;
    TurnScope& operator=(const TurnScope&) = delete;

    explicit operator bool() const { return ready_; }

private:
    static void UnlockAfterFault(void* file) { static_cast<platform::MappedFile*>(file)->Unlock(); }

    CacheFile& cache_;
    bool ready_ = false;
};

void CacheFile::SetFile(std::string path, Access access) {
    const std::scoped_lock lock(mutex_);
    if (state_ != State::NoFile) return;
    path_ = std::move(path);
    access_ = access;
    state_ = State::Unopened;
}

CacheFile::Entry CacheFile::Find(const std::string& name) {
    return Find(name, [](ByteView, double) { return true; }).value_or(Entry{});
}

std::optional<CacheFile::Entry> CacheFile::Find(const std::string& name, const EntryTest& wanted) {
    const std::scoped_lock lock(mutex_);
    if (name.empty()) return std::nullopt;
    const TurnScope turn(*this, Turn::Read);
    if (!turn) return std::nullopt;
    const auto found = positionByName_.find(name);
    if (found == positionByName_.end()) return std::nullopt;

    IndexEntry& entry = IndexAt(found->second);
    // Another process may have put another entry in its place within the same millisecond, which
    // leaves the index as it was but for the name; the next call reads it again.
    if (BytesAsText(file_.Bytes()).substr(entry.NameOffset(), entry.nameBytes) != name) {
        indexAsRead_.clear();
        return std::nullopt;
    }
    // Any process that shares the file may stamp the time, and the last one wins.
    if (access_ == Access::ReadWrite) entry.accessedMs = platform::GetSystemTimeMs();
    const ByteView data = file_.Bytes().subspan(entry.DataOffset(), entry.dataBytes);
    Entry copy;
    if (wanted(data, entry.writtenMs)) copy = {{data.begin(), data.end()}, entry.writtenMs};
    if (DropIfCut()) return std::nullopt;
    return copy;
}

bool CacheFile::Write(const std::string& name, ByteView data) {
    const std::scoped_lock lock(mutex_);
    if (name.empty() || data.empty() || access_ == Access::ReadOnly) return false;
    const TurnScope turn(*this, Turn::Write);
    if (!turn) return false;
    RemoveEntry(name);
    const bool stored = AddEntry(name, data);
    return !DropIfCut() && stored;
}

void CacheFile::Remove(const std::string& name) {
    const std::scoped_lock lock(mutex_);
    if (access_ == Access::ReadOnly) return;
    const TurnScope turn(*this, Turn::Write);
    if (!turn) return;
    RemoveEntry(name);
    DropIfCut();
}

uint64_t CacheFile::GetFileSize() {
    const std::scoped_lock lock(mutex_);
    const TurnScope turn(*this, Turn::Read);
    return turn ? file_.Bytes().size() : 0;
}

void CacheFile::Close() {
    const std::scoped_lock lock(mutex_);
    positionByName_.clear();
    indexAsRead_.clear();
    file_.Close();
    state_ = State::NoFile;
}

void CacheFile::Clear() {
    const std::scoped_lock lock(mutex_);
    if (state_ == State::NoFile) return;
    // Not while another process writes; those that have it open find it gone on their next call.
    if (access_ == Access::ReadWrite && EnsureOpen() &&
        !file_.Lock(platform::MappedFile::LockKind::Exclusive, kLockPatience)) {
        LogMessage("%s was busy, and has been removed all the same", path_.c_str());
    }
    Close();
    if (access_ == Access::ReadWrite) platform::RemoveFile(path_);
    state_ = State::Unopened;
}

bool CacheFile::EnsureOpen() {
    if (state_ == State::Unopened) {
        using Mode = platform::MappedFile::Mode;
        file_ = {path_, access_ == Access::ReadOnly ? Mode::Read : Mode::ReadWrite};
        positionByName_.clear();
        indexAsRead_.clear();
        state_ = file_.IsOpen() ? State::Open : State::Failed;
    }
    return state_ == State::Open;
}

/// Opens the file when need be, takes its lock for `turn`, and takes in what other processes did
/// to it since the last call. A reader that finds no container yet makes one as a writer would.
bool CacheFile::BeginTurn(Turn turn) {
    using LockKind = platform::MappedFile::LockKind;
    // Three rounds: one may find the file replaced, and one may have to come back as a writer.
    constexpr int kRounds = 3;
    for (int round = 0; round < kRounds && EnsureOpen(); ++round) {
        if (access_ == Access::ReadOnly) return FollowFile(Turn::Read) == Followed::Ready;
        const LockKind kind = turn == Turn::Read ? LockKind::Shared : LockKind::Exclusive;
        if (!file_.Lock(kind, kLockPatience)) {
            LogMessage("%s stayed locked by another process, or cannot be locked", path_.c_str());
            return false;
        }
        // Another process cleared the cache, and its file is a new one.
        if (!file_.IsAt(path_)) {
            state_ = State::Unopened;
            continue;
        }
        switch (FollowFile(turn)) {
            case Followed::Ready: return true;
            case Followed::Empty: turn = Turn::Write; break;
            case Followed::Failed: return false;
        }
    }
    return false;
}

/// Maps the file at its present length and reads its index again if another process changed it.
CacheFile::Followed CacheFile::FollowFile(Turn turn) {
    const size_t oldSize = file_.Bytes().size();
    if (!file_.FollowLength()) return Followed::Failed;
    const bool remapped = file_.Bytes().size() != oldSize || indexAsRead_.empty();
    const bool mend = turn == Turn::Write && mendOnWrite_;
    if (!remapped && !mend && IsIndexAsRead()) return Followed::Ready;
    if (ReadIndex(turn)) return Followed::Ready;
    if (access_ == Access::ReadOnly) return Followed::Failed;
    if (turn == Turn::Read) return Followed::Empty;
    return CreateEmpty() ? Followed::Ready : Followed::Failed;
}

bool CacheFile::IsIndexAsRead() const {
    for (size_t position = 0; position < indexAsRead_.size(); ++position) {
        IndexEntry now = IndexAt(position);
        now.accessedMs = 0;
        if (std::memcmp(&now, &indexAsRead_[position], sizeof(IndexEntry)) != 0) return false;
    }
    return true;
}

/// Another program shortened the file, so what was read from the view past its new end was zeros,
/// and what was written there is lost. The file is read again on next use.
bool CacheFile::DropIfCut() {
    if (file_.IsIntact()) return false;
    positionByName_.clear();
    indexAsRead_.clear();
    file_.Close();
    state_ = State::Unopened;
    return true;
}

bool CacheFile::CreateEmpty() {
    if (!file_.Resize(0) || !file_.Resize(kEmptyFileBytes)) return false;
    std::ranges::copy(kMagic, file_.Bytes().begin());
    return ReadIndex(Turn::Write);
}

/// Only a writer mends the file; a reader passes over what it would mend.
bool CacheFile::ReadIndex(Turn turn) {
    positionByName_.clear();
    indexAsRead_.clear();
    mendOnWrite_ = false;
    const std::string_view bytes = BytesAsText(file_.Bytes());
    const bool isOlder = bytes.starts_with(kOlderMagic);
    if (bytes.size() < kEmptyFileBytes || !(isOlder || bytes.starts_with(kMagic))) return false;

    usedPages_.assign(isOlder ? kOlderPageCount : kPageCount, false);
    usedNameSlots_.assign(kNameSlotCount, false);
    indexAsRead_.resize(kIndexEntryCount);
    for (size_t position = 0; position < kIndexEntryCount; ++position) {
        IndexEntry& entry = IndexAt(position);
        if (!entry.IsInUse()) continue;
        // An entry that lost its pages to a shorter file would read what is stored there later.
        if (!IsSound(entry)) {
            if (turn == Turn::Write) entry = {};
            mendOnWrite_ = turn == Turn::Read;
            continue;
        }
        positionByName_.emplace(bytes.substr(entry.NameOffset(), entry.nameBytes), position);
        MarkUsed(entry, true);
    }
    for (size_t position = 0; position < kIndexEntryCount; ++position) {
        indexAsRead_[position] = IndexAt(position);
        indexAsRead_[position].accessedMs = 0;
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

    MarkUsed(IndexAt(found->second), false);
    SetIndexAt(found->second, {});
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
    SetIndexAt(position, entry);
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

/// What this object writes is no change that it must read again.
void CacheFile::SetIndexAt(size_t position, const IndexEntry& entry) {
    IndexAt(position) = entry;
    indexAsRead_[position] = entry;
    indexAsRead_[position].accessedMs = 0;
}

}  // namespace voxtrel
