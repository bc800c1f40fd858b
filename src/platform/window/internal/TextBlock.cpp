/*
 * Breaks a text into lines once, in the constructor, and answers measuring, cluster and drawing
 * calls from that result. Qt's layout supplies the line breaks and widths, while the vertical
 * steps come from one rounded line height that Extent and Draw share. Fonts are built on first use
 * and cached, with a substitute for families that are not installed.
 */
#include "platform/window/internal/TextBlock.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QtMath>
#include <map>

#include "platform/window/internal/Application.h"
#include "platform/window/internal/Conversions.h"

namespace voxtrel::platform {
namespace {

/// Free faces with about the proportions that the windows were laid out for.
constexpr struct {
    std::string_view family;
    const char* relative;
} kRelatives[] = {
    {"Verdana", "DejaVu Sans"},
    {"Tahoma", "DejaVu Sans Condensed"},
    {"Arial", "Liberation Sans"},
};

// Wide enough that in practice only line separators end a line.
constexpr qreal kNoWrapWidth = 1 << 20;

// An installed family is used as it is; otherwise its relative from the table, or the generic
// sans-serif if it has none.
QFont MakeFont(const Font& font) {
    QString family = ToQt(font.family);
    if (!QFontDatabase::hasFamily(family)) {
        family = "sans-serif";
        for (const auto& entry : kRelatives) {
            if (entry.family == font.family) family = entry.relative;
        }
    }
    QFont result(family);
    result.setStyleHint(QFont::SansSerif);
    if (family.endsWith("Condensed")) result.setStretch(QFont::SemiCondensed);
    // Qt refuses a pixel size of zero, so a size of 0.4, which rounds to 0, becomes 1.
    result.setPixelSize(std::max(1, qRound(font.pixelSize)));
    result.setWeight(QFont::Weight(font.weight));
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    return result;
}

// QTextLayout breaks at the line separator character and not at a newline. Carriage returns are
// dropped, so positions in the layout can fall behind those in the original: a line end of two
// characters counts as one.
QString WithLineSeparators(std::string_view text) {
    return ToQt(text).remove('\r').replace('\n', QChar::LineSeparator);
}

// Rounds down to whole pixels. With room 100 and extent 31, Center gives 34 and the far side 69. A
// text larger than its room gives a negative offset and sticks out: room 20 centers the same text
// at -6.
int AlignedOffset(TextAlign align, qreal room, qreal extent) {
    if (align == TextAlign::Near) return 0;
    return qFloor(align == TextAlign::Center ? (room - extent) / 2 : room - extent);
}

}  // namespace

const QFont& ToQt(const Font& font) {
    EnsureApplication();
    // Never destroyed: Qt's font engines may be gone before the statics are.
    static auto& fonts = *new std::map<Font, QFont>;
    auto found = fonts.find(font);
    // The returned reference stays valid as fonts are added, since a std::map does not move its
    // entries.
    if (found == fonts.end()) found = fonts.emplace(font, MakeFont(font)).first;
    return found->second;
}

TextBlock::TextBlock(std::string_view text, const Font& font, Size box, const TextFormat& format)
    : layout_(WithLineSeparators(text), ToQt(font)), box_(box), format_(format) {
    // A width of zero or less means no limit, even when wrapping is asked for.
    const bool wraps = format.wrap && box.width > 0;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(Qt::LeftToRight);
    if (!wraps) option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout_.setTextOption(option);
    layout_.setCacheEnabled(true);
    lineHeight_ = qCeil(QFontMetricsF(layout_.font()).height());

    const bool limited = format.wholeLinesOnly && box.height > 0;
    // Room for a part of a line does not count, but one line is always allowed: with a line height
    // of 16, a box of 50 takes 3 lines and a box of 10 takes 1.
    const int maxLines = limited ? std::max(1, box.height / lineHeight_) : INT_MAX;
    layout_.beginLayout();
    for (; lineCount_ < maxLines; ++lineCount_) {
        QTextLine line = layout_.createLine();
        // The text ran out before the limit. When the limit comes first, the rest of the text gets
        // no line and is neither measured nor drawn.
        if (!line.isValid()) break;
        line.setLineWidth(wraps ? box.width : kNoWrapWidth);
    }
    layout_.endLayout();
}

// Counts at least one line, so an empty text still has the height of a line.
TextExtent TextBlock::Extent() const {
    qreal width = 0;
    for (int i = 0; i < lineCount_; ++i) {
        width = std::max(width, layout_.lineAt(i).naturalTextWidth());
    }
    return {float(width), float(std::max(lineCount_, 1) * lineHeight_)};
}

// Steps by cursor positions, so a surrogate pair or a letter with its combining marks stays one
// cluster. Lengths are in UTF-16 units of the layout's text.
std::vector<TextCluster> TextBlock::Clusters() const {
    std::vector<TextCluster> clusters;
    for (int start = 0; start < layout_.text().size();) {
        const int end = layout_.nextCursorPosition(start);
        const QTextLine line = layout_.lineForTextPosition(start);
        clusters.push_back({end - start, float(qAbs(line.cursorToX(end) - line.cursorToX(start)))});
        start = end;
    }
    return clusters;
}

// Aligns the block as a whole vertically, but each line by its own width horizontally. The lines
// have no positions of their own in the layout, so advancing y here is what sets them apart.
QRect TextBlock::Draw(QPainter& painter, QPoint origin) const {
    QRect covered;
    int y = origin.y() + AlignedOffset(format_.vertical, box_.height, lineCount_ * lineHeight_);
    for (int i = 0; i < lineCount_; ++i, y += lineHeight_) {
        const QTextLine line = layout_.lineAt(i);
        const qreal width = line.naturalTextWidth();
        const int x = origin.x() + AlignedOffset(format_.horizontal, box_.width, width);
        line.draw(&painter, QPointF(x, y));
        covered |= QRect(x, y, qCeil(width), lineHeight_);
    }
    return covered;
}

}  // namespace voxtrel::platform
