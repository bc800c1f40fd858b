#include "geometry/pdfparser/PdfGlyphSource.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "geometry/pdfparser/PdfStandInFont.h"
#include "geometry/pdfparser/PdfSyntax.h"

namespace voxtrel::pdfparser {
namespace {

constexpr FT_UInt kEmbeddedPixelSize = 16;
constexpr FT_F26Dot6 kFallbackPointSize = 16 * 64;
constexpr FT_UInt kFallbackDotsPerInch = 300;
constexpr float kFixedOne = 65536.0f;
/// From 16.16 pixels to 1/64 pixel.
constexpr float kFixedPerSubpixel = kFixedOne / 64;
/// Hinting fits outlines to the pixels of the small size that they are read at, moving stems and
/// heights by up to a thirty-second of an em. A font may hold pictures of its glyphs at that size,
/// which have no outline.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;
constexpr char kUnsupportedFormat[] = "ERROR: Unsupported font format.";
/// Why an embedded program cannot be opened.
constexpr std::string_view kUnknownFormat = "FreeType does not know its format";
constexpr std::string_view kRefusedProgram = "FreeType cannot read it";
constexpr std::string_view kEmptyProgram = "its program decodes to nothing";

/// How a line names a font: by its "BaseFont", which a file may leave out, and a Type 3 font often
/// does; else by the name that its pages give it, as their text selects it ("/F1").
std::string FontLabel(const PdfFontRecord& font) {
    if (!font.name.baseFont.empty()) return std::string(font.name.baseFont);
    if (!font.resourceName.empty()) return fmt::format("/{}", font.resourceName);
    return "without a name";
}

/// "Nimbus Sans Bold": how the installed fonts are listed.
std::string FaceLabel(const FT_FaceRec_& face) {
    if (!face.family_name) return "an installed font";
    if (!face.style_name) return face.family_name;
    return fmt::format("{} {}", face.family_name, face.style_name);
}

/// The warning for a font that `face` stands in for: what the font is, and the face drawn. A
/// program that cannot be opened says why in `unopened`.
std::string DescribeStandIn(const PdfFontRecord& font, bool mismatched, std::string_view unopened,
                            const FT_FaceRec_& face) {
    const std::string name = FontLabel(font);
    if (mismatched) {
        return fmt::format(
            "the composite font {} of the {} collection has a CMap of {}, so its text is drawn "
            "through the characters of {} with {}",
            name, font.fontCollection, font.collection, font.collection, FaceLabel(face));
    }
    if (font.isType3) {
        return fmt::format("the glyphs of the Type 3 font {} are drawn with {} in their place",
                           name, FaceLabel(face));
    }
    if (!unopened.empty()) {
        return fmt::format("the embedded font {} cannot be opened ({}), and is drawn with {}", name,
                           unopened, FaceLabel(face));
    }
    const std::string kind = font.isComposite && !font.collection.empty()
                                 ? fmt::format("the {} font", font.collection)
                                 : std::string("the font");
    return fmt::format("{} {} is not embedded, and is drawn with {}", kind, name, FaceLabel(face));
}

/// A predefined CMap of one collection on a font of another: the font's glyphs are not those
/// that its CIDs mean, but the collection's characters are.
bool IsMismatchedComposite(const PdfFontRecord& font) {
    return font.isComposite && font.collection != font.fontCollection &&
           FindCollectionScript(font.collection) && FindCollectionScript(font.fontCollection);
}

/// A face without a "GSUB" table, or one that is not OpenType, has no forms for columns.
PdfVerticalForms ReadVerticalForms(FT_FaceRec_& face) {
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(&face, TTAG_GSUB, 0, nullptr, &length) != 0 || length == 0) return {};
    std::string table(length, '\0');
    if (FT_Load_Sfnt_Table(&face, TTAG_GSUB, 0, reinterpret_cast<FT_Byte*>(table.data()),
                           &length) != 0) {
        return {};
    }
    return PdfVerticalForms::Read(table);
}

void CheckOpened(FT_Error error, const char* message) {
    if (error == FT_Err_Unknown_File_Format) throw PdfError(kUnsupportedFormat);
    if (error) throw PdfError(message);
}

void CheckSized(FT_Error error) {
    if (error) throw PdfError("ERROR: Setting face size.");
}

/// Collects the contours of FreeType's walk through an outline, whose points are in 1/64 pixel.
class OutlineBuilder {
public:
    static std::vector<PdfContour> Build(const FT_Outline& outline) {
        static constexpr FT_Outline_Funcs kSteps = {&MoveTo, &LineTo, &ConicTo, &CubicTo, 0, 0};
        OutlineBuilder builder;
        // The walk fails only on a malformed outline; what it built until then stays.
        FT_Outline_Decompose(const_cast<FT_Outline*>(&outline), &kSteps, &builder);
        builder.FinishContour();
        return std::move(builder.contours_);
    }

private:
    static Float2 ToFloat2(const FT_Vector* p) {
        return {static_cast<float>(p->x), static_cast<float>(p->y)};
    }

    static OutlineBuilder& From(void* user) { return *static_cast<OutlineBuilder*>(user); }

    static int MoveTo(const FT_Vector* to, void* user) {
        From(user).FinishContour();
        From(user).contour_.Append(ToFloat2(to));
        return 0;
    }

    static int LineTo(const FT_Vector* to, void* user) {
        From(user).contour_.Append(ToFloat2(to));
        return 0;
    }

    // The cubic whose handles lie two thirds of the way to the control point draws the same curve.
    static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
        constexpr float kTwoThirds = 2.0f / 3.0f;
        PdfContour& contour = From(user).contour_;
        OutlinePoint& from = contour.points.back();
        const Float2 c = ToFloat2(control), end = ToFloat2(to);
        from.outHandle = from.anchor + (c - from.anchor) * kTwoThirds;
        contour.Append(end).inHandle = end + (c - end) * kTwoThirds;
        return 0;
    }

    static int CubicTo(const FT_Vector* first, const FT_Vector* second, const FT_Vector* to,
                       void* user) {
        PdfContour& contour = From(user).contour_;
        contour.points.back().outHandle = ToFloat2(first);
        contour.Append(ToFloat2(to)).inHandle = ToFloat2(second);
        return 0;
    }

    /// The walk ends each contour on its first point; the curve that arrives there becomes the
    /// first point's incoming handle, and Close repeats that point.
    void FinishContour() {
        std::vector<OutlinePoint>& points = contour_.points;
        if (points.empty()) return;
        while (points.size() > 1 && points.back().anchor == points.front().anchor) {
            if (points.back().inHandle != points.back().anchor) {
                points.front().inHandle = points.back().inHandle;
            }
            points.pop_back();
        }
        contour_.Close();
        contours_.push_back(std::exchange(contour_, {}));
    }

    PdfContour contour_;
    std::vector<PdfContour> contours_;
};

}  // namespace

void PdfGlyphSource::Release::operator()(FT_Library library) const {
    FT_Done_FreeType(library);
}

void PdfGlyphSource::Release::operator()(FT_Face face) const {
    FT_Done_Face(face);
}

PdfGlyphSource::PdfGlyphSource() {
    if (FT_Library library; FT_Init_FreeType(&library) == 0) library_.reset(library);
}

// The faces go before the library that holds them.
PdfGlyphSource::~PdfGlyphSource() {
    faces_.clear();
}

void PdfGlyphSource::SelectFont(const PdfFontRecord& font, PdfNotes& notes) {
    if (!library_) throw PdfError("ERROR: Library not initalized.");
    std::unique_ptr<Face>& face = faces_[&font];
    if (!face) face = OpenFont(font, notes);
    face_ = face.get();
}

std::unique_ptr<PdfGlyphSource::Face> PdfGlyphSource::OpenFont(const PdfFontRecord& font,
                                                               PdfNotes& notes) const {
    const bool mismatched = IsMismatchedComposite(font);
    std::string_view unopened = font.isEmbedded && font.program.empty() ? kEmptyProgram : "";
    if (!font.program.empty() && !mismatched) {
        try {
            FaceHandle face = OpenMemory(font.program);
            PdfGlyphMap glyphs(*face, font, true);
            return std::make_unique<Face>(std::move(face), std::move(glyphs));
        } catch (const PdfError& error) {
            unopened = error.what() == std::string_view(kUnsupportedFormat) ? kUnknownFormat
                                                                            : kRefusedProgram;
        }
    }
    std::unique_ptr<Face> standIn = OpenStandIn(font, unopened);
    notes.warnings.Add(DescribeStandIn(font, mismatched, unopened, *standIn->face));
    return standIn;
}

std::unique_ptr<PdfGlyphSource::Face> PdfGlyphSource::OpenStandIn(const PdfFontRecord& font,
                                                                  std::string_view unopened) const {
    if (const PdfCollectionScript* script =
            font.isComposite ? FindCollectionScript(font.collection) : nullptr) {
        const PdfCollectionScript* own = FindCollectionScript(font.fontCollection);
        return OpenCompositeStandIn(font, own ? *own : *script);
    }
    const std::string standIn = FindStandInFontFile(font.name);
    if (standIn.empty()) {
        if (font.isType3) {
            throw PdfError(fmt::format(
                "the glyphs of the Type 3 font {} are drawn with an installed font in their "
                "place, and none is installed",
                FontLabel(font)));
        }
        if (!unopened.empty()) {
            throw PdfError(fmt::format(
                "the embedded font {} cannot be opened ({}), and no installed font can stand in "
                "for it",
                FontLabel(font), unopened));
        }
        throw PdfError(
            fmt::format("no installed font can stand in for the font {}, which the "
                        "file does not embed",
                        FontLabel(font)));
    }
    FaceHandle face = OpenFile(standIn);
    PdfGlyphMap glyphs(*face, font, false);
    return std::make_unique<Face>(std::move(face), std::move(glyphs));
}

// Chinese, Japanese and Korean need a face of their own script, and the collection's table to find
// its glyphs; a face of another script would draw other characters.
std::unique_ptr<PdfGlyphSource::Face> PdfGlyphSource::OpenCompositeStandIn(
    const PdfFontRecord& font, const PdfCollectionScript& script) const {
    const platform::FontFace standIn = FindCompositeStandInFace(font.name, script);
    if (standIn.file.empty()) {
        throw PdfError(
            fmt::format("no installed font is written in the language of the {} font "
                        "{}, which the file does not embed",
                        font.collection, font.name.baseFont));
    }
    PdfCidUnicode characters = PdfCidUnicode::Load(font.collection);
    if (characters.IsEmpty()) {
        throw PdfError(
            fmt::format("the characters of the {} collection are not installed, and "
                        "the font {} is not embedded",
                        font.collection, font.name.baseFont));
    }
    FaceHandle face = OpenFile(standIn.file, standIn.index);
    PdfVerticalForms columns =
        font.cmap.IsVertical() ? ReadVerticalForms(*face) : PdfVerticalForms();
    PdfGlyphMap glyphs(*face, font, false, std::move(characters), std::move(columns));
    return std::make_unique<Face>(std::move(face), std::move(glyphs));
}

PdfGlyphSource::FaceHandle PdfGlyphSource::OpenMemory(std::string_view program) const {
    const auto* bytes = reinterpret_cast<const FT_Byte*>(program.data());
    FT_Face opened = nullptr;
    CheckOpened(
        FT_New_Memory_Face(library_.get(), bytes, static_cast<FT_Long>(program.size()), 0, &opened),
        "ERROR: Opening font data buffer.");
    FaceHandle face(opened);
    CheckSized(FT_Set_Pixel_Sizes(opened, 0, kEmbeddedPixelSize));
    return face;
}

PdfGlyphSource::FaceHandle PdfGlyphSource::OpenFile(const std::string& path, int index) const {
    FT_Face opened = nullptr;
    CheckOpened(FT_New_Face(library_.get(), path.c_str(), index, &opened),
                "ERROR: Opening font file.");
    FaceHandle face(opened);
    CheckSized(FT_Set_Char_Size(opened, 0, kFallbackPointSize, kFallbackDotsPerInch,
                                kFallbackDotsPerInch));
    return face;
}

// The outlines come in 1/64 pixel at the face's size.
Float2 PdfGlyphSource::EmSize() const {
    const FT_FaceRec& face = *face_->face;
    const FT_Size_Metrics& metrics = face.size->metrics;
    return Float2{static_cast<float>(metrics.x_scale), static_cast<float>(metrics.y_scale)} *
           (face.units_per_EM / kFixedOne);
}

bool PdfGlyphSource::HasUnknownType3Glyphs() const {
    return std::ranges::any_of(faces_, [](const auto& entry) {
        return entry.second && entry.second->glyphs.HasUnknownType3Glyphs();
    });
}

std::optional<PdfGlyph> PdfGlyphSource::GetGlyphContours(uint32_t code) {
    if (!face_) return std::nullopt;
    const unsigned index = face_->glyphs.Find(code);
    if (index == 0) {
        const std::vector<unsigned> parts = face_->glyphs.FindLigatureParts(code);
        if (!parts.empty()) return JoinGlyphs(parts);
    }
    return LoadGlyph(index);
}

// A stand-in may lack a ligature that the font it stands in for has, such as "ffi" of a
// typesetter's font; its letters side by side take its place.
std::optional<PdfGlyph> PdfGlyphSource::JoinGlyphs(const std::vector<unsigned>& parts) const {
    PdfGlyph joined;
    for (const unsigned part : parts) {
        std::optional<PdfGlyph> glyph = LoadGlyph(part);
        if (!glyph) return std::nullopt;
        for (PdfContour& contour : glyph->contours) {
            contour.Transform([&](Float2 p) { return p + Float2{joined.advance, 0}; });
            joined.contours.push_back(std::move(contour));
        }
        joined.advance += glyph->advance;
    }
    return joined;
}

std::optional<PdfGlyph> PdfGlyphSource::LoadGlyph(unsigned index) const {
    FT_Face face = face_->face.get();
    if (FT_Load_Glyph(face, index, kLoadFlags) != 0) {
        index = 0;
        if (FT_Load_Glyph(face, index, kLoadFlags) != 0) return std::nullopt;
    }
    const FT_GlyphSlotRec& slot = *face->glyph;
    const Float2 em = EmSize();
    if (slot.format != FT_GLYPH_FORMAT_OUTLINE || !(em.x > 0 && em.y > 0)) return std::nullopt;

    const Float2 scale{1.0f / em.x, 1.0f / em.y};
    // The linear advance is exact; the other may be rounded to whole pixels.
    PdfGlyph glyph{.advance = slot.linearHoriAdvance / kFixedPerSubpixel * scale.x};
    // A viewer draws a missing glyph as ".notdef", a box or nothing, which is no part of artwork.
    if (index == 0) return glyph;
    glyph.contours = OutlineBuilder::Build(slot.outline);
    for (PdfContour& contour : glyph.contours) {
        contour.Transform([&](Float2 p) { return p * scale; });
    }
    return glyph;
}

}  // namespace voxtrel::pdfparser
