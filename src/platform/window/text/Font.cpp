/*
 * Measures text by laying it out in a TextBlock made for the one call, so nothing is kept between
 * calls.
 */
#include "platform/window/text/Font.h"

#include "platform/window/internal/TextBlock.h"

namespace voxtrel::platform {

TextExtent MeasureText(std::string_view text, const Font& font, int wrapWidth) {
    return TextBlock(text, font, {wrapWidth, 0}, {}).Extent();
}

std::vector<TextCluster> MeasureClusters(std::string_view text, const Font& font) {
    return TextBlock(text, font, {}, {}).Clusters();
}

}  // namespace voxtrel::platform
