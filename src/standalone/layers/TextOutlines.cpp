#include "standalone/layers/TextOutlines.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <ranges>
#include <unordered_map>

#include "foundation/log/Losses.h"
#include "foundation/text/Text.h"
#include "platform/image/FontFiles.h"
#include "platform/system/MemoryLimits.h"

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

class Font {
public:
    explicit Font(const TextStyle& style) {
        const std::string file = platform::FindFontFile(style.font, {style.bold, style.italic});
        FT_Library library = nullptr;
        const bool started = FT_Init_FreeType(&library) == 0;
        library_.reset(library);
        if (!started || FT_New_Face(library, file.c_str(), 0, &face_) != 0 ||
            !FT_IS_SCALABLE(face_)) {
            throw HostError(fmt::format("no font is installed for \"{}\"", style.font));
        }
        scale_ = style.size / face_->units_per_EM;
        // The nearest font sets the text all the same, which the user hears of.
        if (platform::FindInstalledFontFile(style.font, {style.bold, style.italic}).empty()) {
            NoteLoss(fmt::format("No font \"{}\" is installed; its text is set in {}.", style.font,
                                 face_->family_name ? face_->family_name : file));
        }
    }

    double LineHeight() const { return face_->height * scale_; }

    /// At most as many as the glyph's outline has points, its controls included.
    size_t CountPoints(char32_t character) {
        const FT_UInt glyph = FT_Get_Char_Index(face_, character);
        const auto [known, isNew] = pointCounts_.try_emplace(glyph, 0);
        if (isNew && FT_Load_Glyph(face_, glyph, FT_LOAD_NO_SCALE) == 0) {
            known->second = size_t(std::max<short>(face_->glyph->outline.n_points, 0));
        }
        return known->second;
    }

    /// From the middle of a line down to its baseline.
    double BaselineDrop() const { return (face_->ascender + face_->descender) * scale_ / 2.0; }

    /// Sets one line, centred on the x of `baseline`.
    void AddLine(std::u32string_view line, Vector2 baseline, std::vector<Outline>& outlines) {
        const size_t first = outlines.size();
        double pen = 0.0;
        FT_UInt previous = 0;
        for (const char32_t character : line) {
            const FT_UInt glyph = FT_Get_Char_Index(face_, character);
            FT_Vector kerning{};
            FT_Get_Kerning(face_, previous, glyph, FT_KERNING_UNSCALED, &kerning);
            previous = glyph;
            if (FT_Load_Glyph(face_, glyph, FT_LOAD_NO_SCALE) != 0) continue;

            pen += kerning.x * scale_;
            OutlineBuilder(outlines, scale_, {baseline.x + pen, baseline.y})
                .Add(face_->glyph->outline);
            pen += face_->glyph->advance.x * scale_;
        }
        for (size_t i = first; i < outlines.size(); ++i) {
            for (PathVertex& vertex : outlines[i].vertices) vertex.position.x -= pen / 2.0;
        }
    }

private:
    std::unique_ptr<FT_LibraryRec_, FT_Error (*)(FT_Library)> library_{nullptr, FT_Done_FreeType};
    FT_Face face_ = nullptr;  // The library owns it.
    double scale_ = 0.0;
    std::unordered_map<FT_UInt, size_t> pointCounts_;
};

/// Throws before a text is set whose outlines would take more than `memoryLeft` bytes. It stops
/// counting once they would, so that a text of any length is weighed in the time of a short one.
void WeighText(Font& font, std::u32string_view characters, uint64_t memoryLeft) {
    const uint64_t mostPoints = memoryLeft / kBytesPerOutlinePoint;
    uint64_t points = 0;
    for (const char32_t character : characters) {
        points += font.CountPoints(character);
        if (points > mostPoints) {
            throw HostError(fmt::format(
                "its outlines would take more than the {} that one layer's outlines may take; "
                "shorten its text or split it over several layers",
                platform::FormatMemorySize(double(memoryLeft))));
        }
    }
}

}  // namespace

std::vector<Outline> TextOutlines(std::string_view text, const TextStyle& style, Vector2 centre,
                                  uint64_t memoryLeft) {
    Font font(style);
    const std::u32string characters = Utf8ToCodePoints(text);
    WeighText(font, characters, memoryLeft);
    const auto lineBreaks = static_cast<double>(std::ranges::count(characters, U'\n'));
    Vector2 baseline{centre.x, centre.y + font.BaselineDrop() - lineBreaks * font.LineHeight() / 2};

    std::vector<Outline> outlines;
    for (const auto line : std::views::split(characters, U'\n')) {
        font.AddLine({line.begin(), line.end()}, baseline, outlines);
        baseline.y += font.LineHeight();
    }
    // Some fonts have lone points, which anchor accents.
    std::erase_if(outlines, [](const Outline& outline) { return outline.vertices.size() < 2; });
    return outlines;
}

}  // namespace voxtrel::standalone
