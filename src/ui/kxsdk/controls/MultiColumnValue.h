#pragma once

#include <string>

#include "ui/kxsdk/core/widget.h"

namespace voxtrel::kxsdk::ui {

class image;

/// One cell of a `MultiColumnList`: a background between grid lines.
class MultiColumnValue : public widget {
public:
    void SetSelected(bool selected);
    void SetHovered(bool hovered);

protected:
    MultiColumnValue();

    bool IsSelected() const { return selected_; }
    virtual void PaintContent() = 0;

private:
    void OnPaint();

    bool selected_ = false;
    bool hovered_ = false;
};

class MultiColumnText : public MultiColumnValue {
public:
    explicit MultiColumnText(std::string text) : text_(std::move(text)) {}

private:
    void PaintContent() override;

    std::string text_;
};

class MultiColumnImage : public MultiColumnValue {
public:
    /// The picture must outlive the cell.
    explicit MultiColumnImage(const image& picture) : picture_(picture) {}

private:
    void PaintContent() override;

    const image& picture_;
};

/// One line of a list's text, cut off inside the margins of `column`.
void DrawColumnText(painter& painter, const Rect& column, std::string_view text, Color color);

}  // namespace voxtrel::kxsdk::ui
