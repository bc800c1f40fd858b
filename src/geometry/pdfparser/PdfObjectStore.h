#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "geometry/pdfparser/PdfObject.h"

namespace voxtrel::pdfparser {

/// The objects of one file, with every reference replaced by the object that it names.
struct PdfObjectStore {
    std::vector<std::unique_ptr<PdfObject>> objects;
    /// Its children are the direct objects at the top level of the file, such as trailers, and then
    /// the indirect objects that nothing refers to.
    PdfObject root;
};

/// Finds the objects in one forward pass, without the cross-reference table, so files with wrong
/// offsets read as well as sound ones. Safe on any bytes, which must outlive the result. Throws
/// PdfError when the file holds more objects than a budget allows.
PdfObjectStore ScanObjects(std::string_view data);

}  // namespace voxtrel::pdfparser
