#pragma once

#include <string>
#include <vector>

#include "foundation/files/Bytes.h"
#include "foundation/records/OutlineShape.h"

namespace voxtrel {

/// The outlines read from a PDF file, or from an Illustrator file saved with PDF compatibility.
struct OutlineImport {
    std::string name;
    std::vector<std::vector<OutlinePoint>> contours;
    float scale = 1.0f;
    bool ignoreHandles = true;

    OutlineShape ToOutlineShape() const { return {contours, scale, ignoreHandles}; }
};

/// Appends every path and every glyph of every page to `import`, in PDF units with y downward; the
/// pages lie one below the other. A file that is unreadable, corrupt or without pages gives false,
/// a line in the log, and an untouched record. Never throws, and may run on any thread.
bool LoadPdfOutlines(OutlineImport& import, const std::string& path);

/// The same for a file in memory. `name` stands for it in the log.
bool ReadPdfOutlines(OutlineImport& import, ByteView bytes, const std::string& name);

}  // namespace voxtrel
