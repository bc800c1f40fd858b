#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "standalone/project/Project.h"

namespace voxtrel::standalone {

/// What each point of a layer's outlines costs while a frame is made: the host's vertex, the
/// effect's copy of it, and the crossings of the fill. Measured: a megabyte of text, whose glyphs
/// have 19 million points, takes 1.1 GB more than none.
inline constexpr uint64_t kBytesPerOutlinePoint = 56;

/// A rectangle of layer pixels.
struct PixelBox {
    hostapi::Vector2 low;
    hostapi::Vector2 high;
};

/// The closed outlines of a text's glyphs, with its lines centred on `centre`. Throws `HostError`
/// when no font is installed, and before anything is set when the outlines would take more than
/// `memoryLeft` bytes.
std::vector<Outline> TextOutlines(std::string_view text, const TextStyle& style,
                                  hostapi::Vector2 centre, uint64_t memoryLeft);

/// As `TextOutlines`, but only the glyphs whose outlines can reach into `window`: all that a
/// picture of the text there shows. They alone are weighed and set, so that the work and memory
/// follow what crosses the window rather than the length of the text.
std::vector<Outline> TextOutlinesWithin(std::string_view text, const TextStyle& style,
                                        hostapi::Vector2 centre, const PixelBox& window,
                                        uint64_t memoryLeft);

/// Throws what `TextOutlines` would, in the time that it takes to count the glyphs' points.
void CheckTextOutlines(std::string_view text, const TextStyle& style, uint64_t memoryLeft);

}  // namespace voxtrel::standalone
