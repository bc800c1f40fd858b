/*
 * Turns characters into cells of one texture through FreeType and remembers the result for each
 * character. GetGlyph looks in the map first; on a miss Rasterize renders the outline, Pack
 * uploads its bitmap at the pen, and StartOver swaps in an empty texture when no room is left.
 * That empties the map and raises the generation, so entries gathered earlier no longer point at
 * their glyphs.
 */
#include "render/text/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/gl/GL.h"
#include "render/gl/GLTextures.h"

namespace voxtrel {
namespace {

// Keeps linear filtering from reaching into the next cell.
constexpr int kCellGap = 1;

// FreeType counts these lengths in 64ths of a pixel. The shift rounds down, also below zero: 100
// becomes 1 and -10 becomes -1.
int ToWholePixels(FT_Pos sixtyFourths) {
    return int(sixtyFourths >> 6);
}

float FromFixed16(FT_Fixed value) {
    constexpr float kOne = 65536;
    return float(value) / kOne;
}

}  // namespace

std::unique_ptr<GlyphAtlas> GlyphAtlas::Open(const std::string& fontFile, int pixelHeight) {
    std::unique_ptr<GlyphAtlas> atlas(new GlyphAtlas);
    // Each step needs the one before it, and a failure drops the half-made atlas. A font with no
    // units per em is turned away because the line metrics divide by that number.
    if (FT_Init_FreeType(&atlas->library_) ||
        FT_New_Face(atlas->library_, fontFile.c_str(), 0, &atlas->face_) ||
        FT_Set_Pixel_Sizes(atlas->face_, 0, pixelHeight) || atlas->face_->units_per_EM == 0) {
        return nullptr;
    }
    atlas->pixelHeight_ = pixelHeight;
    return atlas;
}

bool GlyphAtlas::IsBold() const {
    return face_->style_flags & FT_STYLE_FLAG_BOLD;
}

float GlyphAtlas::GetLineHeight() const {
    return float(pixelHeight_) * float(face_->height) / float(face_->units_per_EM);
}

int GlyphAtlas::GetAscent() const {
    return int(std::lround(float(pixelHeight_) * float(face_->ascender) / face_->units_per_EM));
}

GlyphAtlas::~GlyphAtlas() {
    FT_Done_FreeType(library_);  // The face goes with it.
}

GlyphEntry GlyphAtlas::GetGlyph(char32_t character) {
    if (const auto found = glyphs_.find(character); found != glyphs_.end()) return found->second;
    const GlyphEntry entry = Rasterize(character);
    // Stored only after Rasterize, which may start over and clear the map: this entry belongs to
    // the new texture.
    glyphs_.emplace(character, entry);
    return entry;
}

int GlyphAtlas::GetKerning(uint32_t leftIndex, uint32_t rightIndex) const {
    FT_Vector kerning{};
    if (FT_HAS_KERNING(face_) && leftIndex != 0 && rightIndex != 0) {
        FT_Get_Kerning(face_, leftIndex, rightIndex, FT_KERNING_DEFAULT, &kerning);
    }
    return ToWholePixels(kerning.x);
}

GlyphEntry GlyphAtlas::Rasterize(char32_t character) {
    GlyphEntry entry{.index = FT_Get_Char_Index(face_, character)};
    // A font's own bitmaps may have one bit a pixel; outlines always give a byte.
    if (FT_Load_Glyph(face_, entry.index, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP)) return entry;

    const FT_GlyphSlot glyph = face_->glyph;
    entry.bearing = {glyph->bitmap_left, glyph->bitmap_top};
    entry.advance = {ToWholePixels(glyph->advance.x), ToWholePixels(glyph->advance.y)};
    entry.width = FromFixed16(glyph->linearHoriAdvance);
    const Int2 size(int(glyph->bitmap.width), int(glyph->bitmap.rows));
    // A space has no bitmap but keeps its advance. The longest side let through is 1022, as 1022 +
    // 1 < 1024, so an empty texture has room for whatever reaches Pack.
    if (std::min(size.x, size.y) > 0 && std::max(size.x, size.y) + kCellGap < kSize) {
        entry.size = size;
        entry.corner = Pack(glyph->bitmap);
    }
    return entry;
}

Int2 GlyphAtlas::Pack(const FT_Bitmap& bitmap) {
    const int width = int(bitmap.width);
    const int height = int(bitmap.rows);
    // A glyph 10 wide still fits at x 1012 but not at 1013, where 1013 + 10 + 1 reaches 1024; it
    // then opens a shelf below the tallest glyph of this one.
    if (pen_.x + width + kCellGap >= kSize) {
        pen_ = {0, pen_.y + shelfHeight_ + kCellGap};
        shelfHeight_ = 0;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!texture_ || pen_.y + height + kCellGap >= kSize) StartOver();

    glBindTexture(GL_TEXTURE_2D, texture_.Name());
    // Rows may be padded; at one byte a pixel, the pitch is the row length in pixels.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, bitmap.pitch);
    glTexSubImage2D(GL_TEXTURE_2D, 0, pen_.x, pen_.y, width, height, GL_RED, GL_UNSIGNED_BYTE,
                    bitmap.buffer);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);

    const Int2 corner = pen_;
    pen_.x += width + kCellGap;
    shelfHeight_ = std::max(shelfHeight_, height);
    return corner;
}

void GlyphAtlas::StartOver() {
    // The first texture replaces none, so the generation stays 0.
    if (texture_) ++generation_;
    glyphs_.clear();
    pen_ = {};
    shelfHeight_ = 0;

    texture_ = GLTexture::Create();
    glBindTexture(GL_TEXTURE_2D, texture_.Name());
    SetClampedSampling(GL_TEXTURE_2D, GL_LINEAR);
    const std::vector<uint8_t> blank(kSize * kSize);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, blank.data());
}

}  // namespace voxtrel
