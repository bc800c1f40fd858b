#include "geometry/pdfparser/PdfInterpreter.h"

#include <utility>

#include "geometry/pdfparser/PdfContentScanner.h"
#include "geometry/pdfparser/PdfGlyphSource.h"
#include "geometry/pdfparser/PdfSyntax.h"

namespace voxtrel::pdfparser {
namespace {

constexpr float kAdjustmentUnitsPerEm = 1000.0f;

struct PdfGraphicsState {
    PdfMatrix ctm;
    float charSpacing = 0.0f;
    float wordSpacing = 0.0f;
    float horizontalScale = 1.0f;
    std::string_view fontName;  ///< With its slash.
    float fontSize = 0.0f;
    float rise = 0.0f;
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
    Interpreter(float yOffset, const PdfFontMap& fonts, PdfBudget& budget)
        : fonts_(fonts), budget_(budget), state_{.ctm = PdfMatrix::Translation(0, yOffset)} {}

    std::vector<PdfContour> Run(std::string_view content) && {
        PdfContentScanner scanner(content);
        while (scanner.Next(op_)) Execute();
        CommitPath();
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
            {"n", &Interpreter::Paint},
            {"s", &Interpreter::CloseAndPaint},
            {"b", &Interpreter::CloseAndPaint},
            {"b*", &Interpreter::CloseAndPaint},
            {"W", &Interpreter::Clip},
            {"W*", &Interpreter::Clip},
            {"q", &Interpreter::SaveState},
            {"Q", &Interpreter::RestoreState},
            {"cm", &Interpreter::Concatenate},
            {"BT", &Interpreter::BeginText},
            {"ET", &Interpreter::EndText},
            {"Tc", &Interpreter::SetCharSpacing},
            {"Tw", &Interpreter::SetWordSpacing},
            {"Tz", &Interpreter::SetHorizontalScale},
            {"Ts", &Interpreter::SetRise},
            {"Tf", &Interpreter::SetFont},
            {"Td", &Interpreter::MoveLine, true},
            {"TD", &Interpreter::MoveLine, true},
            {"Tm", &Interpreter::SetTextMatrix, true},
            {"Tj", &Interpreter::ShowText, true},
            {"TJ", &Interpreter::ShowText, true},
        };
        for (const auto& row : kOperators) {
            if (row.name != op_.name) continue;
            if (inText_ || !row.onlyInText) (this->*row.run)();
            return;
        }
    }

    // The graphics state.

    void SaveState() { stateStack_.push_back(state_); }

    void RestoreState() {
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

    void Clip() {
        currentContour_ = {};
        subpaths_.clear();
    }

    void CommitPath() {
        for (PdfContour& subpath : subpaths_) contours_.AddContour(std::move(subpath));
        subpaths_.clear();
    }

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
    void SetTextMatrix() { state_.textMatrix = state_.lineMatrix = ReadMatrix(op_); }

    void SetFont() {
        state_.fontName = op_.Text(0, 2);
        state_.fontSize = op_.Number(1, 2);
    }

    void MoveLine() {
        const Float2 step = ReadPoint(op_, 0, 1);
        state_.lineMatrix = PdfMatrix::Translation(step.x, step.y) * state_.lineMatrix;
        state_.textMatrix = state_.lineMatrix;
    }

    /// A font that the page does not list leaves the previous one in use.
    void SelectFont() {
        if (!state_.fontName.starts_with('/')) return;
        const auto font = fonts_.find(state_.fontName.substr(1));
        if (font != fonts_.end()) glyphs_.SelectFont(font->second);
    }

    /// A number between two strings tightens all the characters after it.
    void ShowText() {
        if (op_.operands.empty()) return;
        CloseAndPaint();
        SelectFont();
        bool shown = false;
        float adjustment = 0.0f;
        for (const std::string_view token : op_.operands) {
            if (IsString(token)) {
                for (const char16_t code : DecodePdfString(token)) ShowCharacter(code, adjustment);
                shown = true;
            } else if (shown) {
                adjustment = ParseNumber(token) / kAdjustmentUnitsPerEm;
            }
        }
    }

    void ShowCharacter(char16_t code, float adjustment) {
        std::optional<PdfGlyph> glyph = glyphs_.GetGlyphContours(code);
        if (!glyph) return;
        PdfGraphicsState& s = state_;
        for (PdfContour& contour : glyph->contours) {
            budget_.SpendPoints(contour.points.size());
            contour.Transform([&](Float2 p) {
                const Float2 sized{p.x * s.fontSize * s.horizontalScale, p.y * s.fontSize + s.rise};
                return s.ctm.Transform(s.textMatrix.Transform(sized));
            });
            contours_.AddContour(std::move(contour));
        }
        const float width = (glyph->advance - adjustment) * s.fontSize;
        const float step = (width + s.charSpacing + s.wordSpacing) * s.horizontalScale;
        s.textMatrix = PdfMatrix::Translation(step, 0) * s.textMatrix;
    }

    const PdfFontMap& fonts_;
    PdfBudget& budget_;
    PdfGlyphSource glyphs_;
    PdfContentOp op_;
    PdfGraphicsState state_;
    std::vector<PdfGraphicsState> stateStack_;
    bool inText_ = false;
    PdfContour currentContour_;
    std::vector<PdfContour> subpaths_;  ///< The finished contours of the current path.
    PdfContourSet contours_;
};

}  // namespace

std::vector<PdfContour> Interpret(std::string_view content, float yOffset, const PdfFontMap& fonts,
                                  PdfBudget& budget) {
    return Interpreter(yOffset, fonts, budget).Run(content);
}

}  // namespace voxtrel::pdfparser
