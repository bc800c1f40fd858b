#pragma once

#include <string>
#include <vector>

#include "ui/kxsdk/core/widget.h"

namespace voxtrel::kxsdk::ui {

/// The titles above a list's columns, which are resized by dragging their right borders. The header
/// keeps itself and its parent as wide as the columns together.
class MultiColumnHeader : public widget {
public:
    struct Column {
        std::string title;
        int x = 0;
        int width = 0;
    };

    MultiColumnHeader();

    /// After `Create`.
    void AddColumn(std::string title, int width);
    void SetColumnWidth(size_t index, int width);
    const std::vector<Column>& GetColumns() const { return columns_; }

private:
    void OnPaint();
    void OnMouseMove();
    void OnMouseDown(Button button);
    void OnMouseUp(Button button);
    void SetHoveredBorder(std::optional<size_t> column);

    std::vector<Column> columns_;
    std::optional<size_t> hoveredBorder_;
    int dragStartX_ = 0;  ///< On the screen, since the header may scroll during the drag.
    int dragStartWidth_ = 0;
};

}  // namespace voxtrel::kxsdk::ui
