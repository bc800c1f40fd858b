#pragma once

#include <mutex>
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
/// The file is opened on first use. It has one writer at a time; for a second one the container
/// stays empty and refuses writes. Nothing is evicted: a full container refuses writes too.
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
    struct IndexEntry;

    bool EnsureOpen();
    bool DropIfCut();
    bool CreateEmpty();
    bool ReadIndex();
    bool IsSound(const IndexEntry& entry) const;
    void RemoveEntry(const std::string& name);
    bool AddEntry(const std::string& name, ByteView data);
    void MarkUsed(const IndexEntry& entry, bool used);
    IndexEntry& IndexAt(size_t position) const;

    platform::RecoverableMutex mutex_;
    std::string path_;
    Access access_ = Access::ReadWrite;
    State state_ = State::NoFile;
    platform::MappedFile file_;

    std::unordered_map<std::string, size_t> positionByName_;
    std::vector<bool> usedPages_;
    std::vector<bool> usedNameSlots_;
};

}  // namespace voxtrel
