#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/files/Bytes.h"
#include "platform/system/CrashGuard.h"
#include "platform/system/MappedFile.h"

namespace voxtrel {

/// Named entries in the 32 KB pages of one mapped file: the model cache, the editor's thumbnail
/// cache, and every content pack. Safe on any thread.
///
/// The file is opened on first use. Several processes may use one file at once (a render beside
/// Scene Setup, the renders of a farm): each call takes the file's lock for its own moment, shared
/// to read and exclusive to write, and first takes in what others wrote meanwhile. A call that
/// cannot have the lock within a few seconds finds nothing, or is refused. Nothing is evicted: a
/// full container refuses writes too. A content pack, which nobody writes, takes no lock.
class CacheFile {
public:
    enum class Access { ReadWrite, ReadOnly };

    /// Empty when nothing was found. The bytes are a copy, so later writes cannot disturb them.
    struct Entry {
        std::vector<uint8_t> data;
        double writtenMs = 0;  ///< Milliseconds since 1601.

        explicit operator bool() const { return !data.empty(); }
    };

    /// Has no effect until an earlier file has been closed. Caches lie in `MakeProductDataFolder`.
    void SetFile(std::string path, Access access);

    Entry Find(const std::string& name);

    /// Judges an entry where it lies, before any of it is copied: `wanted` sees its bytes in the
    /// file, valid only during the call, and the time it was written. Only an entry that it wants
    /// is copied, so that one found stale by its first bytes costs no more than those; one that it
    /// does not want gives an empty entry. Nothing when there is no such entry, or when another
    /// program shortened the file meanwhile: then what `wanted` saw counts for nothing. It runs
    /// while the file is locked, and must neither take long nor use this container.
    using EntryTest = std::function<bool(ByteView data, double writtenMs)>;
    std::optional<Entry> Find(const std::string& name, const EntryTest& wanted);

    /// Replaces an entry of that name. False for an empty name, no data, or a file that another
    /// program shortened meanwhile.
    bool Write(const std::string& name, ByteView data);
    void Remove(const std::string& name);

    /// 0 when the container cannot be opened.
    uint64_t GetFileSize();

    void Close();

    /// Deletes the file; the next use starts a new one.
    void Clear();

private:
    enum class State { NoFile, Unopened, Open, Failed };
    enum class Turn { Read, Write };
    /// Whether the mapping is ready for a call, or holds no container yet.
    enum class Followed { Ready, Empty, Failed };
    /// One entry of the index at the file's start, as it lies there.
    struct IndexEntry {
        uint16_t firstNameSlot, nameSlotCount;
        uint16_t firstPage, pageCount;
        uint32_t nameBytes, dataBytes;
        double accessedMs, writtenMs;

        bool IsInUse() const { return nameBytes != 0 && dataBytes != 0; }
        size_t NameOffset() const;
        size_t DataOffset() const;
    };
    class TurnScope;

    bool EnsureOpen();
    bool BeginTurn(Turn turn);
    Followed FollowFile(Turn turn);
    bool IsIndexAsRead() const;
    bool DropIfCut();
    bool CreateEmpty();
    bool ReadIndex(Turn turn);
    bool IsSound(const IndexEntry& entry) const;
    void RemoveEntry(const std::string& name);
    bool AddEntry(const std::string& name, ByteView data);
    void MarkUsed(const IndexEntry& entry, bool used);
    IndexEntry& IndexAt(size_t position) const;
    void SetIndexAt(size_t position, const IndexEntry& entry);

    platform::RecoverableMutex mutex_;
    std::string path_;
    Access access_ = Access::ReadWrite;
    State state_ = State::NoFile;
    platform::MappedFile file_;

    std::unordered_map<std::string, size_t> positionByName_;
    /// The index as this object last read or wrote it, times of access aside, to tell whether
    /// another process has changed it since.
    std::vector<IndexEntry> indexAsRead_;
    /// A reader passed over entries that lost their pages, which the next writer clears.
    bool mendOnWrite_ = false;
    std::vector<bool> usedPages_;
    std::vector<bool> usedNameSlots_;
};

}  // namespace voxtrel
