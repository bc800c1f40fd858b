#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "c4d/file/FileError.h"
#include "c4d/scene/NodeFactory.h"

namespace c4d {

class BaseDocument;

struct ReadResult {
    FileError error = FileError::None;  ///< the first thing that went wrong
    int64_t position = 0;               ///< where that was, else where the document ended
    int32_t fileVersion = 0;
    int64_t size = 0;          ///< of the file
    bool runsPastEnd = false;  ///< a count at `position` asks for more than the bytes after it

    explicit operator bool() const { return error == FileError::None; }
    /// What the reader met, in a clause for the user: where it stopped, and why.
    std::string Describe() const;
};

/// Fills a new document from a file, given by its UTF-8 path, or from memory. Safe on any bytes. A
/// failure is logged, and leaves a partial document that is only good for deleting. Any number of
/// threads may read documents of their own.
ReadResult ReadDocument(const std::string& path, BaseDocument& document,
                        const NodeFactory& factory = NodeFactory::Default());
ReadResult ReadDocument(std::span<const uint8_t> bytes, BaseDocument& document,
                        const NodeFactory& factory = NodeFactory::Default());

/// Looks at the header only.
bool IsDocumentFile(const std::string& path);

}  // namespace c4d
