#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "foundation/math/Point.h"
#include "render/gl/GLHandle.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct FT_Bitmap_;

namespace voxtrel {

/// One glyph, in pixels.
struct GlyphEntry {
    Int2 corner;         ///< Of its cell in the atlas.
    Int2 size;           ///< Zero for a blank.
    Int2 bearing;        ///< From the pen to the cell's top left corner, with y up.
    Int2 advance;        ///< Hinted to whole pixels.
    float width = 0;     ///< The unhinted advance.
    uint32_t index = 0;  ///< In the font; 0 when the font lacks the character.
};

/// The glyphs of one font at one size, rasterised on first use into a single-channel texture and
/// packed shelf by shelf. When it is full it starts over. It needs its context current.
class GlyphAtlas {
public:
    static constexpr int kSize = 1024;

    /// Null when the file is no font.
    static std::unique_ptr<GlyphAtlas> Open(const std::string& fontFile, int pixelHeight);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    /// May bind the texture to the active unit.
    GlyphEntry GetGlyph(char32_t character);

    int GetKerning(uint32_t leftIndex, uint32_t rightIndex) const;
    uint32_t GetTexture() const { return texture_.Name(); }

    bool IsBold() const;
    /// From the font's own metrics: ascent, descent and line gap together.
    float GetLineHeight() const;
    /// From the top of a line to its baseline, in whole pixels.
    int GetAscent() const;

    /// Changes when the atlas starts over, which voids every entry handed out before.
    int GetGeneration() const { return generation_; }

private:
    GlyphAtlas() = default;

    GlyphEntry Rasterize(char32_t character);
    Int2 Pack(const FT_Bitmap_& bitmap);
    void StartOver();

    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* face_ = nullptr;
    int pixelHeight_ = 0;
    GLTexture texture_;
    std::map<char32_t, GlyphEntry> glyphs_;
    Int2 pen_;
    int shelfHeight_ = 0;
    int generation_ = 0;
};

}  // namespace voxtrel
