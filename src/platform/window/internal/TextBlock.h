#pragma once

#include <QFont>
#include <QTextLayout>

#include "platform/window/text/Font.h"

namespace voxtrel::platform {

const QFont& ToQt(const Font& font);

/// A text broken into lines. Measuring and drawing both go through it, so a text always fits the
/// box that was measured for it.
class TextBlock {
public:
    TextBlock(std::string_view text, const Font& font, Size box, const TextFormat& format);

    TextExtent Extent() const;
    std::vector<TextCluster> Clusters() const;
    /// Draws with the painter's pen, and returns the area covered.
    QRect Draw(QPainter& painter, QPoint origin) const;

private:
    QTextLayout layout_;
    Size box_;
    TextFormat format_;
    int lineHeight_ = 0;
    int lineCount_ = 0;
};

}  // namespace voxtrel::platform
