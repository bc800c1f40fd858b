#include "geometry/pdfparser/PdfInterpreter.h"

#include <span>
#include <utility>

#include "geometry/pdfparser/PdfContentScanner.h"
#include "geometry/pdfparser/PdfGlyphSource.h"
#include "geometry/pdfparser/PdfStrings.h"
#include "geometry/pdfparser/PdfSyntax.h"

namespace voxtrel::pdfparser {
namespace {

constexpr float kAdjustmentUnitsPerEm = 1000.0f;
/// Artwork nests a few dozen deep; a stream of saves alone would otherwise take all memory.
constexpr size_t kMaxSavedStates = 4096;
/// The one code after which the word spacing is added, when it is a single byte.
constexpr uint32_t kSpace = 32;
/// Text render modes that draw nothing: invisible text, such as the words recognised in a scan
/// and laid under its picture, and text that only clips.
constexpr float kInvisibleModes[] = {3, 7};
constexpr std::string_view kUnknownType3Note =
    "some glyphs of a Type 3 font are left out: their names and codes say nothing of their "
    "characters, or the font that stands in for it lacks them";

struct PdfGraphicsState {
    PdfMatrix ctm;
    float charSpacing = 0.0f;
    float wordSpacing = 0.0f;
    float horizontalScale = 1.0f;
    float leading = 0.0f;
    std::string_view fontName;  ///< With its slash.
    float fontSize = 0.0f;
    float rise = 0.0f;
    float renderMode = 0.0f;
    PdfMatrix textMatrix;
    PdfMatrix lineMatrix;
};

PdfMatrix ReadMatrix(const PdfContentOp& op) {
    const auto entry = [&](size_t index) { return op.Number(index, 6); };
    return {entry(0), entry(1), entry(2), entry(3), entry(4), entry(5)};
}

/// Point `index` of an operator that takes `count` points.
Float2 ReadPoint(const PdfContentOp& op, size_t index, size_t count) {
    return {op.Number(2 * index, 2 * count), op.Number(2 * index + 1, 2 * count)};
}

bool IsString(std::string_view token) {
    return token.size() >= 2 && (token.front() == '(' || token.front() == '<');
}

class Interpreter {
public:
    Interpreter(const PdfMatrix& page, const PdfFontMap& fonts, PdfBudget& budget, PdfNotes& notes)
        : fonts_(fonts), budget_(budget), notes_(notes), state_{.ctm = page} {}

    std::vector<PdfContour> Run(std::string_view content) && {
        PdfContentScanner scanner(content);
        while (scanner.Next(op_)) Execute();
        CommitPath();
        if (glyphs_.HasUnknownType3Glyphs()) notes_.losses.emplace(kUnknownType3Note);
        return std::move(contours_).Take();
    }

private:
    void Execute() {
        static constexpr struct {
            std::string_view name;
            void (Interpreter::*run)();
            bool onlyInText = false;
        } kOperators[] = {
            {"c", &Interpreter::CurveTo},
            {"l", &Interpreter::LineTo},
            {"m", &Interpreter::MoveTo},
            {"v", &Interpreter::CurveFromCurrentPoint},
            {"y", &Interpreter::CurveIntoEndPoint},
            {"h", &Interpreter::CloseContour},
            {"re", &Interpreter::Rectangle},
            {"f", &Interpreter::Paint},
            {"f*", &Interpreter::Paint},
            {"F", &Interpreter::Paint},
            {"S", &Interpreter::Paint},
            {"B", &Interpreter::Paint},
            {"B*", &Interpreter::Paint},
            {"n", &Interpreter::Discard},
            {"s", &Interpreter::CloseAndPaint},
            {"b", &Interpreter::CloseAndPaint},
            {"b*", &Interpreter::CloseAndPaint},
            {"W", &Interpreter::Discard},
            {"W*", &Interpreter::Discard},
            {"q", &Interpreter::SaveState},
            {"Q", &Interpreter::RestoreState},
            {"cm", &Interpreter::Concatenate},
            {"BT", &Interpreter::BeginText},
            {"ET", &Interpreter::EndText},
            {"Tc", &Interpreter::SetCharSpacing},
            {"Tw", &Interpreter::SetWordSpacing},
            {"Tz", &Interpreter::SetHorizontalScale},
            {"Ts", &Interpreter::SetRise},
            {"Tr", &Interpreter::SetRenderMode},
            {"ID", &Interpreter::NotePicture},
            {"TL", &Interpreter::SetLeading},
            {"Tf", &Interpreter::SetFont},
            {"Td", &Interpreter::MoveLine, true},
            {"TD", &Interpreter::MoveLineSettingLeading, true},
            {"T*", &Interpreter::NextLine, true},
            {"Tm", &Interpreter::SetTextMatrix, true},
            {"Tj", &Interpreter::ShowText, true},
            {"TJ", &Interpreter::ShowText, true},
            {"'", &Interpreter::NextLineAndShow, true},
            {"\"", &Interpreter::SetSpacingNextLineAndShow, true},
        };
        for (const auto& row : kOperators) {
            if (row.name != op_.name) continue;
            if (inText_ || !row.onlyInText) (this->*row.run)();
            return;
        }
    }

    // The graphics state.

    void SaveState() {
        if (stateStack_.size() < kMaxSavedStates) {
            stateStack_.push_back(state_);
        } else {
            ++unsavedStates_;
        }
    }

    void RestoreState() {
        if (unsavedStates_ > 0) {
            --unsavedStates_;
            return;
        }
        if (stateStack_.empty()) return;
        state_ = stateStack_.back();
        stateStack_.pop_back();
    }

    void Concatenate() { state_.ctm = ReadMatrix(op_) * state_.ctm; }

    // Building a path.

    Float2 PagePoint(size_t index, size_t count) const {
        return state_.ctm.Transform(ReadPoint(op_, index, count));
    }

    bool HasCurrentPoint() const { return !currentContour_.points.empty(); }

    OutlinePoint& Append(Float2 position) {
        budget_.SpendPoints(1);
        return currentContour_.Append(position);
    }

    void MoveTo() {
        FinishContour();
        Append(PagePoint(0, 1));
    }

    void LineTo() {
        if (HasCurrentPoint()) Append(PagePoint(0, 1));
    }

    void CurveTo() {
        if (!HasCurrentPoint()) return;
        currentContour_.points.back().outHandle = PagePoint(0, 3);
        Append(PagePoint(2, 3)).inHandle = PagePoint(1, 3);
    }

    void CurveFromCurrentPoint() {
        if (HasCurrentPoint()) Append(PagePoint(1, 2)).inHandle = PagePoint(0, 2);
    }

    void CurveIntoEndPoint() {
        if (!HasCurrentPoint()) return;
        currentContour_.points.back().outHandle = PagePoint(0, 2);
        Append(PagePoint(1, 2));
    }

    void Rectangle() {
        FinishContour();
        const Float2 from = ReadPoint(op_, 0, 2);
        const Float2 to = from + ReadPoint(op_, 1, 2);
        for (const Float2 corner : {from, Float2{to.x, from.y}, to, Float2{from.x, to.y}}) {
            Append(state_.ctm.Transform(corner));
        }
        CloseContour();
    }

    void CloseContour() {
        if (HasCurrentPoint()) currentContour_.Close();
        FinishContour();
    }

    void FinishContour() {
        if (HasCurrentPoint()) subpaths_.push_back(std::exchange(currentContour_, {}));
    }

    // Ending a path. Only here does it show whether it was artwork or a clipping path.

    void Paint() {
        FinishContour();
        CommitPath();
    }

    void CloseAndPaint() {
        CloseContour();
        CommitPath();
    }

    /// A clipping path, or a path ended without painting, draws nothing.
    void Discard() {
        currentContour_ = {};
        subpaths_.clear();
    }

    void CommitPath() {
        for (PdfContour& subpath : subpaths_) contours_.AddContour(std::move(subpath));
        subpaths_.clear();
    }

    void NotePicture() { notes_.losses.emplace(kPicturesNote); }

    // Text.

    void BeginText() { inText_ = true; }

    void EndText() {
        inText_ = false;
        state_.textMatrix = state_.lineMatrix = {};
    }

    void SetCharSpacing() { state_.charSpacing = op_.Number(); }
    void SetWordSpacing() { state_.wordSpacing = op_.Number(); }
    void SetHorizontalScale() { state_.horizontalScale = op_.Number() / 100.0f; }
    void SetRise() { state_.rise = op_.Number(); }
    void SetRenderMode() { state_.renderMode = op_.Number(); }
    void SetLeading() { state_.leading = op_.Number(); }
    void SetTextMatrix() { state_.textMatrix = state_.lineMatrix = ReadMatrix(op_); }

    void SetFont() {
        state_.fontName = op_.Text(0, 2);
        state_.fontSize = op_.Number(1, 2);
    }

    void MoveLine() {
        const Float2 step = ReadPoint(op_, 0, 1);
        MoveLineBy(step.x, step.y);
    }

    void MoveLineSettingLeading() {
        MoveLine();
        state_.leading = -ReadPoint(op_, 0, 1).y;
    }

    void MoveLineBy(float x, float y) {
        state_.lineMatrix = PdfMatrix::Translation(x, y) * state_.lineMatrix;
        state_.textMatrix = state_.lineMatrix;
    }

    void NextLine() { MoveLineBy(0, -state_.leading); }

    void NextLineAndShow() {
        NextLine();
        const std::string_view text = op_.Text(0, 1);
        ShowStrings({&text, 1});
    }

    void SetSpacingNextLineAndShow() {
        constexpr size_t kOperands = 3;
        state_.wordSpacing = op_.Number(0, kOperands);
        state_.charSpacing = op_.Number(1, kOperands);
        NextLine();
        const std::string_view text = op_.Text(2, kOperands);
        ShowStrings({&text, 1});
    }

    /// A font that the page does not list leaves the previous one in use.
    void SelectFont() {
        if (!state_.fontName.starts_with('/')) return;
        const auto font = fonts_.find(state_.fontName.substr(1));
        if (font == fonts_.end()) return;
        glyphs_.SelectFont(font->second, notes_);
        font_ = &font->second;
    }

    void ShowText() {
        if (!op_.operands.empty()) ShowStrings(op_.operands);
    }

    /// Strings, and between them numbers in thousandths of an em that move the next glyph back.
    void ShowStrings(std::span<const std::string_view> tokens) {
        CloseAndPaint();
        SelectFont();
        for (const std::string_view token : tokens) {
            if (!IsString(token)) {
                Advance(-ParseNumber(token) / kAdjustmentUnitsPerEm * state_.fontSize);
                continue;
            }
            // A string has no more codes than bytes, and even spaces take time to show.
            budget_.SpendCharacters(token.size());
            ShowBytes(DecodePdfString(token));
        }
    }

    /// A simple font's codes are bytes; a composite font's CMap splits its strings into codes.
    void ShowBytes(std::string_view bytes) {
        if (!font_ || !font_->isComposite) {
            for (const unsigned char code : bytes) ShowCharacter(code, code == kSpace);
            return;
        }
        for (size_t at = 0; at < bytes.size();) {
            const PdfCMap::Code code = font_->cmap.Next(bytes.substr(at));
            ShowCharacter(code.cid, code.length == 1 && code.code == kSpace);
            at += code.length;
        }
    }

    bool IsVertical() const { return font_ && font_->isComposite && font_->cmap.IsVertical(); }

    bool DrawsGlyphs() const {
        return std::ranges::find(kInvisibleModes, state_.renderMode) == std::end(kInvisibleModes);
    }

    /// The pen moves by the width that the font gives, also past a glyph that cannot be drawn; down
    /// a column, by the vertical advance, with the glyph hanging from its vertical origin.
    void ShowCharacter(uint32_t code, bool isWordBreak) {
        std::optional<PdfGlyph> glyph = glyphs_.GetGlyphContours(code);
        const std::optional<float> width = font_ ? font_->widths.Find(code) : std::nullopt;
        const float advance = width.value_or(glyph ? glyph->advance : 0.0f);
        const bool inColumn = IsVertical();
        const PdfVerticalMetrics::Metrics column =
            inColumn ? font_->vertical.Find(code, advance) : PdfVerticalMetrics::Metrics{};
        if (glyph && DrawsGlyphs()) {
            for (PdfContour& contour : glyph->contours) {
                budget_.SpendPoints(contour.points.size());
                contour.Transform(
                    [&](Float2 p) { return PlaceGlyphPoint(p, inColumn ? &column : nullptr); });
                contours_.AddContour(std::move(contour));
            }
        }
        const float spacing = state_.charSpacing + (isWordBreak ? state_.wordSpacing : 0);
        if (inColumn) {
            AdvanceInColumn(column.advance * state_.fontSize + spacing);
        } else {
            Advance(advance * state_.fontSize + spacing);
        }
    }

    /// From a glyph's outline, where an em is one, to the page; `column` is null in a row.
    Float2 PlaceGlyphPoint(Float2 p, const PdfVerticalMetrics::Metrics* column) const {
        const PdfGraphicsState& s = state_;
        if (font_ && font_->glyphMatrix) p = font_->glyphMatrix->Transform(p);
        if (column) p = p - Float2{column->originX, column->originY};
        const Float2 sized{p.x * s.fontSize * s.horizontalScale, p.y * s.fontSize + s.rise};
        return s.ctm.Transform(s.textMatrix.Transform(sized));
    }

    /// Moves the pen along the line by `width` in unscaled text space; in a column, up by it. So a
    /// TJ adjustment that moves a row's next glyph back moves a column's further down.
    void Advance(float width) {
        if (IsVertical()) {
            AdvanceInColumn(width);
            return;
        }
        state_.textMatrix =
            PdfMatrix::Translation(width * state_.horizontalScale, 0) * state_.textMatrix;
    }

    /// Moves the pen up by `height`, which is negative to go down a column.
    void AdvanceInColumn(float height) {
        state_.textMatrix = PdfMatrix::Translation(0, height) * state_.textMatrix;
    }

    const PdfFontMap& fonts_;
    PdfBudget& budget_;
    PdfNotes& notes_;
    const PdfFontRecord* font_ = nullptr;  ///< That of the face in use; null for none.
    PdfGlyphSource glyphs_;
    PdfContentOp op_;
    PdfGraphicsState state_;
    std::vector<PdfGraphicsState> stateStack_;
    /// Saves past the deepest kept, which their restores pass over.
    size_t unsavedStates_ = 0;
    bool inText_ = false;
    PdfContour currentContour_;
    std::vector<PdfContour> subpaths_;  ///< The finished contours of the current path.
    PdfContourSet contours_;
};

}  // namespace

std::vector<PdfContour> Interpret(std::string_view content, const PdfMatrix& page,
                                  const PdfFontMap& fonts, PdfBudget& budget, PdfNotes& notes) {
    return Interpreter(page, fonts, budget, notes).Run(content);
}

}  // namespace voxtrel::pdfparser
