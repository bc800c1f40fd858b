/*
 * Reads the paths of a PDF into an outline record, from a file or from memory. Loading from a path
 * only fetches the bytes and hands them on, so both ways share one parser call and one place where
 * its exceptions become a log line and a false result.
 */
#include "geometry/pdfparser/OutlineImport.h"

#include <iterator>

#include "foundation/files/Files.h"
#include "foundation/log/Losses.h"
#include "geometry/pdfparser/PdfDocument.h"
#include "geometry/pdfparser/PdfSyntax.h"

namespace voxtrel {
namespace {

using Contours = std::vector<std::vector<OutlinePoint>>;

/// From page positions with y upward to anchors and relative handles with y downward.
OutlinePoint ToOutlineFrame(const OutlinePoint& point) {
    const auto flip = [](Float2 p) { return Float2{p.x, -p.y}; };
    // Handles are made relative before the flip. Anchor (10, 20) with a handle at (12, 25) gives
    // anchor (10, -20) and handle (2, -5).
    return {flip(point.anchor), flip(point.inHandle - point.anchor),
            flip(point.outHandle - point.anchor)};
}

Contours ReadContours(std::string_view data, const std::string& name) {
    pdfparser::PdfDocument document;
    const bool loaded = document.Load(data);
    // What is not read is left out of the outlines, which are drawn all the same.
    const pdfparser::PdfNotes& notes = document.GetNotes();
    // Logged before the check of `loaded`, so that a failed load still reports what was noted on
    // the way.
    for (const std::string& note : notes.losses) NoteLoss(name + ": " + note + ".");
    for (const std::string& note : notes.warnings.Lines()) NoteWarning(name + ": " + note + ".");
    if (!loaded) throw pdfparser::PdfError("no PDF pages found");

    Contours contours;
    for (const pdfparser::PdfContour& contour : document.GetContours()) {
        std::ranges::transform(contour.points, std::back_inserter(contours.emplace_back()),
                               ToOutlineFrame);
    }
    return contours;
}

}  // namespace

bool LoadPdfOutlines(OutlineImport& import, const std::string& path) {
    const auto bytes = ReadFile(path);
    if (!bytes) {
        NoteLoss("No model can be read from " + path + ": " + DescribeFailedRead(path) + ".");
        return false;
    }
    return ReadPdfOutlines(import, *bytes, path);
}

bool ReadPdfOutlines(OutlineImport& import, ByteView bytes, const std::string& name) {
    try {
        // Parsed whole into a local first: an error in the middle leaves `import` as it was.
        Contours read = ReadContours(BytesAsText(bytes), name);
        import.contours.insert(import.contours.end(), std::move_iterator(read.begin()),
                               std::move_iterator(read.end()));
    } catch (const std::exception& error) {
        NoteLoss("No model can be read from " + name + ": " + error.what() + ".");
        return false;
    }
    import.scale = 1.0f;
    import.ignoreHandles = false;
    return true;
}

}  // namespace voxtrel
