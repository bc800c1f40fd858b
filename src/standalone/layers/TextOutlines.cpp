#include "standalone/layers/TextOutlines.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ranges>
#include <unordered_map>

#include "foundation/log/Losses.h"
#include "foundation/text/Text.h"
#include "platform/image/FontFiles.h"
#include "platform/system/MemoryLimits.h"
#include "standalone/project/Excerpt.h"

namespace voxtrel::standalone {
namespace {

using hostapi::PathVertex;
using hostapi::Vector2;

/// Turns FreeType's walk along a glyph into outlines in layer pixels.
class OutlineBuilder {
public:
    OutlineBuilder(std::vector<Outline>& outlines, double scale, Vector2 origin)
        : outlines_(outlines), scale_(scale), origin_(origin) {}

    void Add(FT_Outline& glyph) {
        static constexpr FT_Outline_Funcs kSteps = {MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
        const size_t first = outlines_.size();
        FT_Outline_Decompose(&glyph, &kSteps, this);
        for (size_t i = first; i < outlines_.size(); ++i) JoinEnds(outlines_[i].vertices);
    }

private:
    static OutlineBuilder& Self(void* user) { return *static_cast<OutlineBuilder*>(user); }

    static int MoveTo(const FT_Vector* to, void* user) {
        Self(user).outlines_.push_back({.vertices = {{.position = Self(user).Place(to)}}});
        return 0;
    }

    static int LineTo(const FT_Vector* to, void* user) {
        Self(user).Vertices().push_back({.position = Self(user).Place(to)});
        return 0;
    }

    // A quadratic curve is the cubic whose tangents reach two thirds of the way to its control.
    static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
        OutlineBuilder& self = Self(user);
        self.AddCurve(self.Place(control), self.Place(control), self.Place(to), 2.0 / 3.0);
        return 0;
    }

    static int CubicTo(const FT_Vector* first, const FT_Vector* second, const FT_Vector* to,
                       void* user) {
        OutlineBuilder& self = Self(user);
        self.AddCurve(self.Place(first), self.Place(second), self.Place(to), 1.0);
        return 0;
    }

    /// FreeType ends a contour by coming back to its first point.
    static void JoinEnds(std::vector<PathVertex>& vertices) {
        if (vertices.size() < 2 || vertices.front().position != vertices.back().position) return;
        vertices.front().tangentIn = vertices.back().tangentIn;
        vertices.pop_back();
    }

    void AddCurve(Vector2 firstControl, Vector2 secondControl, Vector2 to, double reach) {
        const auto tangent = [&](Vector2 from, Vector2 control) {
            return Vector2{(control.x - from.x) * reach, (control.y - from.y) * reach};
        };
        PathVertex& from = Vertices().back();
        from.tangentOut = tangent(from.position, firstControl);
        Vertices().push_back({.position = to, .tangentIn = tangent(to, secondControl)});
    }

    std::vector<PathVertex>& Vertices() { return outlines_.back().vertices; }

    Vector2 Place(const FT_Vector* point) const {
        return {origin_.x + point->x * scale_, origin_.y - point->y * scale_};
    }

    std::vector<Outline>& outlines_;
    double scale_;
    Vector2 origin_;
};

/// What the layout of a glyph needs, read once for each character.
struct Glyph {
    FT_UInt index = 0;
    bool loads = false;
    FT_Pos advance = 0;
    /// Holds the outline with its controls, and so its curves, in font units.
    FT_BBox box{};
    size_t points = 0;
};

class Font {
public:
    explicit Font(const TextStyle& style) {
        const std::string file = platform::FindFontFile(style.font, {style.bold, style.italic});
        FT_Library library = nullptr;
        const bool started = FT_Init_FreeType(&library) == 0;
        library_.reset(library);
        if (!started || FT_New_Face(library, file.c_str(), 0, &face_) != 0 ||
            !FT_IS_SCALABLE(face_)) {
            throw HostError(fmt::format("no font is installed for \"{}\"", Excerpt(style.font)));
        }
        scale_ = style.size / face_->units_per_EM;
        // The nearest font sets the text all the same, which the user hears of.
        if (platform::FindInstalledFontFile(style.font, {style.bold, style.italic}).empty()) {
            NoteLoss(fmt::format("No font \"{}\" is installed; its text is set in {}.",
                                 Excerpt(style.font),
                                 face_->family_name ? face_->family_name : file));
        }
    }

    double Scale() const { return scale_; }

    double LineHeight() const { return face_->height * scale_; }

    /// From the middle of a line down to its baseline.
    double BaselineDrop() const { return (face_->ascender + face_->descender) * scale_ / 2.0; }

    /// Walks one line from a pen at 0: calls `visit(glyph, pen)` for each glyph with an outline,
    /// and returns the line's width.
    template <class Visit>
    double WalkLine(std::u32string_view line, Visit&& visit) {
        double pen = 0.0;
        FT_UInt previous = 0;
        for (const char32_t character : line) {
            const Glyph& glyph = GlyphOf(character);
            FT_Vector kerning{};
            FT_Get_Kerning(face_, previous, glyph.index, FT_KERNING_UNSCALED, &kerning);
            previous = glyph.index;
            if (!glyph.loads) continue;

            pen += kerning.x * scale_;
            if (glyph.points != 0) visit(glyph, pen);
            pen += glyph.advance * scale_;
        }
        return pen;
    }

    /// Adds the outline of `glyph` with its origin at `origin`, moved left by `shift`.
    void AddGlyph(const Glyph& glyph, Vector2 origin, double shift,
                  std::vector<Outline>& outlines) {
        if (FT_Load_Glyph(face_, glyph.index, FT_LOAD_NO_SCALE) != 0) return;
        const size_t first = outlines.size();
        OutlineBuilder(outlines, scale_, origin).Add(face_->glyph->outline);
        for (size_t i = first; i < outlines.size(); ++i) {
            for (PathVertex& vertex : outlines[i].vertices) vertex.position.x -= shift;
        }
    }

    const Glyph& GlyphOf(char32_t character) {
        const auto [known, isNew] = glyphs_.try_emplace(character);
        Glyph& glyph = known->second;
        if (!isNew) return glyph;
        glyph.index = FT_Get_Char_Index(face_, character);
        glyph.loads = FT_Load_Glyph(face_, glyph.index, FT_LOAD_NO_SCALE) == 0;
        if (glyph.loads) {
            FT_Outline& outline = face_->glyph->outline;
            glyph.advance = face_->glyph->advance.x;
            glyph.points = size_t(std::max<short>(outline.n_points, 0));
            FT_Outline_Get_CBox(&outline, &glyph.box);
        }
        return glyph;
    }

private:
    std::unique_ptr<FT_LibraryRec_, FT_Error (*)(FT_Library)> library_{nullptr, FT_Done_FreeType};
    FT_Face face_ = nullptr;  // The library owns it.
    double scale_ = 0.0;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

/// How far a glyph's box may miss the window and still be set: far more than the rounding by which
/// the box's place differs from that of its outline.
constexpr double kWindowMargin = 1.0;

constexpr PixelBox kEverywhere{{-INFINITY, -INFINITY}, {INFINITY, INFINITY}};

/// Where a glyph's outline lies once set with its origin at `origin` and moved left by `shift`.
PixelBox PlacedBox(const Glyph& glyph, Vector2 origin, double shift, double scale) {
    return {{origin.x - shift + glyph.box.xMin * scale, origin.y - glyph.box.yMax * scale},
            {origin.x - shift + glyph.box.xMax * scale, origin.y - glyph.box.yMin * scale}};
}

bool Touches(const PixelBox& box, const PixelBox& window) {
    return box.high.x >= window.low.x - kWindowMargin &&
           box.low.x <= window.high.x + kWindowMargin &&
           box.high.y >= window.low.y - kWindowMargin && box.low.y <= window.high.y + kWindowMargin;
}

/// Calls `visit(glyph, origin, shift)` for each glyph of `characters` with an outline that can
/// reach into `window`, its lines centred on `centre`.
template <class Visit>
void ForEachGlyphWithin(Font& font, std::u32string_view characters, Vector2 centre,
                        const PixelBox& window, Visit&& visit) {
    const auto lineBreaks = static_cast<double>(std::ranges::count(characters, U'\n'));
    Vector2 baseline{centre.x, centre.y + font.BaselineDrop() - lineBreaks * font.LineHeight() / 2};
    for (const auto line : std::views::split(characters, U'\n')) {
        const std::u32string_view glyphs(line.begin(), line.end());
        const double shift = font.WalkLine(glyphs, [](const Glyph&, double) {}) / 2.0;
        font.WalkLine(glyphs, [&](const Glyph& glyph, double pen) {
            const Vector2 origin{baseline.x + pen, baseline.y};
            if (Touches(PlacedBox(glyph, origin, shift, font.Scale()), window)) {
                visit(glyph, origin, shift);
            }
        });
        baseline.y += font.LineHeight();
    }
}

/// Counts the points of the glyphs that are to be set, and throws before any is set once their
/// outlines would take more than `memoryLeft` bytes, so that a text of any length is weighed in
/// the time of a short one.
class PointBudget {
public:
    explicit PointBudget(uint64_t memoryLeft)
        : memoryLeft_(memoryLeft), mostPoints_(memoryLeft / kBytesPerOutlinePoint) {}

    void Add(size_t points) {
        points_ += points;
        if (points_ <= mostPoints_) return;
        throw HostError(fmt::format(
            "its outlines would take more than the {} that one layer's outlines may take; "
            "shorten its text or split it over several layers",
            platform::FormatMemorySize(double(memoryLeft_))));
    }

private:
    uint64_t memoryLeft_;
    uint64_t mostPoints_;
    uint64_t points_ = 0;
};

/// Every glyph, wherever it goes: no line need be laid out to weigh them.
void WeighText(Font& font, std::u32string_view characters, uint64_t memoryLeft) {
    PointBudget budget(memoryLeft);
    for (const char32_t character : characters) budget.Add(font.GlyphOf(character).points);
}

std::vector<Outline> SetText(Font& font, std::u32string_view characters, Vector2 centre,
                             const PixelBox& window) {
    std::vector<Outline> outlines;
    ForEachGlyphWithin(font, characters, centre, window,
                       [&](const Glyph& glyph, Vector2 origin, double shift) {
                           font.AddGlyph(glyph, origin, shift, outlines);
                       });
    // Some fonts have lone points, which anchor accents.
    std::erase_if(outlines, [](const Outline& outline) { return outline.vertices.size() < 2; });
    return outlines;
}

}  // namespace

std::vector<Outline> TextOutlines(std::string_view text, const TextStyle& style, Vector2 centre,
                                  uint64_t memoryLeft) {
    Font font(style);
    const std::u32string characters = Utf8ToCodePoints(text);
    WeighText(font, characters, memoryLeft);
    return SetText(font, characters, centre, kEverywhere);
}

std::vector<Outline> TextOutlinesWithin(std::string_view text, const TextStyle& style,
                                        Vector2 centre, const PixelBox& window,
                                        uint64_t memoryLeft) {
    Font font(style);
    const std::u32string characters = Utf8ToCodePoints(text);
    PointBudget budget(memoryLeft);
    ForEachGlyphWithin(font, characters, centre, window,
                       [&](const Glyph& glyph, Vector2, double) { budget.Add(glyph.points); });
    return SetText(font, characters, centre, window);
}

void CheckTextOutlines(std::string_view text, const TextStyle& style, uint64_t memoryLeft) {
    Font font(style);
    WeighText(font, Utf8ToCodePoints(text), memoryLeft);
}

}  // namespace voxtrel::standalone
