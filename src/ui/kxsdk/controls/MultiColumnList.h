#pragma once

#include <functional>
#include <memory>
#include <span>
#include <variant>

#include "ui/kxsdk/controls/GenericPanel.h"
#include "ui/kxsdk/controls/MultiColumnHeader.h"
#include "ui/kxsdk/controls/MultiColumnValue.h"
#include "ui/kxsdk/controls/ScrollBar.h"

namespace voxtrel::kxsdk::ui {

/// A text, or a picture that outlives the list's row.
using MultiColumnCell = std::variant<std::string, std::reference_wrapper<const image>>;

struct MultiColumnRow {
    std::vector<MultiColumnCell> cells;
    bool enabled = true;
};

/// A scrolling table with one selectable row. After `Create`, add columns to the header, fill
/// `rows` and call `Rebuild`. It raises nothing: the owner asks for the selection when it needs it.
class MultiColumnList : public widget {
public:
    MultiColumnList();
    ~MultiColumnList() override;

    MultiColumnHeader& GetHeader() { return header_; }
    void SetCellColor(Color color);

    /// Drops the rows and the selection.
    void Clear();
    /// Shows `rows`. The selection stays.
    void Rebuild();

    std::optional<size_t> GetSelectedRow() const { return selectedRow_; }
    /// An index outside the rows clears the selection.
    void SelectRow(std::optional<size_t> row);
    /// Greys a row, which can then not be selected.
    void DisableRow(size_t row);

    std::vector<MultiColumnRow> rows;

private:
    using CellRow = std::vector<std::unique_ptr<MultiColumnValue>>;

    void OnCreated();
    void OnPaint();
    void OnColorChanged();
    void OnResized();
    void OnHeaderResized();

    CellRow MakeCells(size_t row);
    void DestroyCells();
    /// None for a row that is not shown.
    std::span<const std::unique_ptr<MultiColumnValue>> CellsOf(std::optional<size_t> row) const;
    void SetRowHover(size_t row, bool hovered);

    // The horizontal bar moves `scrollPanel_`, with the header, inside `framePanel_`; the vertical
    // one moves `rowsPanel_` inside `rowsViewport_`.
    GenericPanel framePanel_, scrollPanel_, rowsViewport_, rowsPanel_;
    GenericPanel headerSeparator_, vScrollHolder_;
    MultiColumnHeader header_;
    ScrollBar hScrollBar_{ScrollBar::Orientation::Horizontal};
    ScrollBar vScrollBar_{ScrollBar::Orientation::Vertical};

    std::vector<CellRow> cellWidgets_;
    std::optional<size_t> selectedRow_;
    Color cellColor_{0.153f, 0.153f, 0.157f};
};

}  // namespace voxtrel::kxsdk::ui
