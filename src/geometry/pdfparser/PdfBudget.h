#pragma once

#include <cstddef>

namespace voxtrel::pdfparser {

/// What one document may take in all, so that a small file can take neither all memory nor
/// minutes. A page runs through the budget of the document that it belongs to.
struct PdfBudget {
    /// Deflate packs a thousand to one: the streams of a document decode to this much at most.
    static constexpr size_t kMaxDecodedBytes = size_t{256} << 20;
    /// A path draws a point in a few bytes of its content, and text a glyph's points in one byte.
    /// Artwork that is extruded has far fewer.
    static constexpr size_t kMaxPoints = 4'000'000;
    /// Bytes of the strings that the pages show, glyphs or not.
    static constexpr size_t kMaxCharacters = 1'000'000;
    /// Objects of the file itself, outside its streams: each byte could make one.
    static constexpr size_t kMaxObjects = 4'000'000;

    /// Throws PdfError when the streams would decode to more than `kMaxDecodedBytes`.
    void SpendDecodedBytes(size_t count);
    [[noreturn]] static void FailDecodedBytes();
    /// Throws PdfError when the pages would draw more than `kMaxPoints`.
    void SpendPoints(size_t count);
    /// Throws PdfError when the pages would show more than `kMaxCharacters`.
    void SpendCharacters(size_t count);
    /// Throws PdfError when `count` passes `kMaxObjects`.
    static void CheckObjects(size_t count);

    size_t decodedBytesLeft = kMaxDecodedBytes;
    size_t pointsLeft = kMaxPoints;
    size_t charactersLeft = kMaxCharacters;
};

}  // namespace voxtrel::pdfparser
