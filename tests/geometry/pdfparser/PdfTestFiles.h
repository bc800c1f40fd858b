#pragma once

// Small PDF files built in memory, and what the reader makes of them.

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/pdfparser/OutlineImport.h"
#include "support/TestFiles.h"

namespace voxtrel::pdfparser::pdftest {

using Contours = std::vector<std::vector<OutlinePoint>>;

inline std::string Deflate(const std::string& data) {
    uLongf size = compressBound(data.size());
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size,
             reinterpret_cast<const Bytef*>(data.data()), data.size());
    return packed.substr(0, size);
}

inline std::string Stream(int number, const std::string& data, const std::string& entries = "") {
    return std::to_string(number) + " 0 obj << " + entries + " >>\nstream\r\n" + data +
           "\nendstream endobj\n";
}

inline std::string Page(int height = 792, const std::string& entries = "/Contents 3 0 R") {
    return "<< /Type /Page /MediaBox [0 0 612 " + std::to_string(height) + "] " + entries + " >>";
}

inline std::string Document(const std::string& pages, const std::string& objects) {
    return "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
           "2 0 obj << /Type /Pages /Kids [" +
           pages + "] >> endobj\n" + objects + "trailer << /Root 1 0 R >>";
}

inline bool Read(OutlineImport& import, std::string_view file) {
    return ReadPdfOutlines(import, TextAsBytes(file), "test");
}

inline Contours ReadContours(const std::string& file) {
    OutlineImport import;
    EXPECT_TRUE(Read(import, file));
    return import.contours;
}

inline Contours Draw(const std::string& content) {
    return ReadContours(Document(Page(), Stream(3, content)));
}

/// Pages whose font F1 is object 4. Without a program it is not embedded.
inline std::string TextDocument(const std::string& content, const std::string& program = "",
                                int pages = 1) {
    std::string kids;
    while (pages--) kids += Page(100, "/Contents 3 0 R /Resources << /Font << /F1 4 0 R >> >>");
    return Document(
        kids, Stream(3, "BT /F1 10 Tf " + content + " ET") + Stream(5, program) +
                  "4 0 obj << /Subtype /TrueType /FontDescriptor << /FontFile2 5 0 R >> >>\n");
}

/// A page whose font F1 is object 4, the dictionary with these entries. Object 5 holds `program`.
inline std::string FontDocument(const std::string& content, const std::string& entries,
                                const std::string& program = "") {
    return Document(Page(100, "/Contents 3 0 R /Resources << /Font << /F1 4 0 R >> >>"),
                    Stream(3, "BT /F1 10 Tf " + content + " ET") + Stream(5, program) +
                        "4 0 obj << " + entries + " >>\n");
}

inline float LeftEdge(const std::vector<OutlinePoint>& contour) {
    return std::ranges::min(contour, {}, [](const OutlinePoint& p) { return p.anchor.x; }).anchor.x;
}

/// The lowest point of a glyph, such as an "I", that stands on its baseline. Here y is downward.
inline float Baseline(const std::vector<OutlinePoint>& contour) {
    return std::ranges::max(contour, {}, [](const OutlinePoint& p) { return p.anchor.y; }).anchor.y;
}

}  // namespace voxtrel::pdfparser::pdftest
