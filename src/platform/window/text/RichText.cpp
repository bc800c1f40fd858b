/*
 * Shows RTF through a QTextDocument: the constructor inserts the runs that ReadRtf returns, LayOut
 * wraps them to a width, and Draw paints them at an origin. LayOut sets the width that Draw relies
 * on, so call it first and again when the width changes.
 */
#include "platform/window/text/RichText.h"

#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QtMath>

#include "platform/window/internal/Application.h"
#include "platform/window/internal/Canvas.h"
#include "platform/window/internal/Conversions.h"
#include "platform/window/internal/TextBlock.h"
#include "platform/window/text/RtfReader.h"

namespace voxtrel::platform {

struct RichText::Document : QTextDocument {};

RichText::RichText(std::string_view rtf) {
    EnsureApplication();
    document_ = std::make_unique<Document>();
    // Qt's default margin would add to the height that LayOut returns.
    document_->setDocumentMargin(0);
    document_->setUndoRedoEnabled(false);

    QTextCursor cursor(document_.get());
    for (const TextRun& run : ReadRtf(rtf)) {
        QTextCharFormat format;
        format.setFont(ToQt(run.font));
        if (run.color) format.setForeground(ToQt(*run.color));
        cursor.insertText(ToQt(run.text), format);
    }
}

RichText::~RichText() = default;

int RichText::LayOut(int width) {
    // Qt takes a negative width as no wrapping, hence the minimum of 1.
    document_->setTextWidth(std::max(width, 1));
    return qCeil(document_->size().height());
}

void RichText::Draw(Painter& painter, Point origin, const Rect& visible, Color defaultColor) const {
    QAbstractTextDocumentLayout::PaintContext context;
    // The clip is in the document's own coordinates: with the origin at y 100, a visible top of
    // 150 becomes 50.
    context.clip = ToQt(visible.Moved(-origin.x, -origin.y));
    context.palette.setColor(QPalette::Text, ToQt(defaultColor));
    painter.Save();
    painter.Translate(origin);
    document_->documentLayout()->draw(&painter.canvas_.qt, context);
    painter.Restore();
}

std::string RichText::PlainText() const {
    return document_->toPlainText().toStdString();
}

}  // namespace voxtrel::platform
