#include "ui/kxsdk/controls/MultiColumnList.h"

#include <algorithm>

namespace voxtrel::kxsdk::ui {
namespace {

constexpr int kHeaderHeight = 16;
constexpr int kRowHeight = 16;
constexpr int kBarThickness = 15;
constexpr Color kHeaderColor{0.133f, 0.137f, 0.149f};

std::unique_ptr<MultiColumnValue> MakeCell(const MultiColumnCell& cell) {
    if (const auto* text = std::get_if<std::string>(&cell)) {
        return std::make_unique<MultiColumnText>(*text);
    }
    return std::make_unique<MultiColumnImage>(std::get<std::reference_wrapper<const image>>(cell));
}

}  // namespace

MultiColumnList::MultiColumnList() {
    SetName("CellList");
    Subscribe(event_id::created, this, &MultiColumnList::OnCreated);
}

MultiColumnList::~MultiColumnList() {
    DestroyCells();
}

// The frame

void MultiColumnList::OnCreated() {
    Subscribe(event_id::paint, this, &MultiColumnList::OnPaint);
    Subscribe(event_id::color_changed, this, &MultiColumnList::OnColorChanged);
    Subscribe(event_id::resized, this, &MultiColumnList::OnResized);

    // Until there are columns, what scrolls is as wide as the frame. `OnResized` does the rest.
    const Rect strip{0, 0, Width() - 2, kHeaderHeight};
    framePanel_.Create(*this, strip);
    scrollPanel_.Create(framePanel_, strip);
    header_.Create(scrollPanel_, strip);
    rowsViewport_.Create(scrollPanel_, strip);
    rowsPanel_.Create(rowsViewport_, strip);
    headerSeparator_.Create(framePanel_, {});
    hScrollBar_.Create(framePanel_, {});
    vScrollHolder_.Create(framePanel_, {});
    vScrollBar_.Create(vScrollHolder_, {});

    for (GenericPanel* panel : {&framePanel_, &scrollPanel_, &rowsViewport_, &rowsPanel_}) {
        panel->SetColor(kTransparent);
    }
    header_.SetColor(kHeaderColor);
    header_.Subscribe(event_id::resized, this, &MultiColumnList::OnHeaderResized);
    hScrollBar_.SetContent(scrollPanel_);
    vScrollBar_.SetContent(rowsPanel_);
    OnColorChanged();
    OnResized();
}

void MultiColumnList::OnResized() {
    const Size frame{Width() - 2, Height() - 2};
    const Size view{frame.width - kBarThickness, frame.height - kBarThickness};
    const int rowsHeight = view.height - kHeaderHeight;

    framePanel_.SetRect({1, 1, frame.width, frame.height});
    scrollPanel_.SetSize({scrollPanel_.Width(), view.height});
    rowsViewport_.SetRect({0, kHeaderHeight, scrollPanel_.Width(), rowsHeight});
    rowsPanel_.SetSize({rowsPanel_.Width(), int(cellWidgets_.size()) * kRowHeight});
    headerSeparator_.SetRect({1, kHeaderHeight, frame.width, 1});
    hScrollBar_.SetRect({0, view.height, view.width, kBarThickness});
    vScrollHolder_.SetRect({view.width - 1, kHeaderHeight + 1, kBarThickness + 1, rowsHeight - 1});
    vScrollBar_.SetRect({1, 0, kBarThickness, rowsHeight - 1});
}

void MultiColumnList::OnHeaderResized() {
    const auto& columns = header_.GetColumns();
    for (const CellRow& cells : cellWidgets_) {
        for (size_t i = 0; i < cells.size(); ++i) {
            cells[i]->SetRect({columns[i].x, cells[i]->GetRect().y, columns[i].width, kRowHeight});
        }
    }
    rowsPanel_.SetSize({header_.Width(), rowsPanel_.Height()});
    rowsViewport_.SetSize({header_.Width(), rowsViewport_.Height()});
}

void MultiColumnList::OnColorChanged() {
    vScrollHolder_.SetColor(GetColor());
    headerSeparator_.SetColor(GetColor());
}

void MultiColumnList::OnPaint() {
    GetPainter().FillRect(LocalRect(), GetColor());
    GetPainter().FillRect({1, 1, Width() - 2, kHeaderHeight}, header_.GetColor());
}

// The rows

void MultiColumnList::SetCellColor(Color color) {
    cellColor_ = color;
    for (const CellRow& cells : cellWidgets_) {
        for (const auto& cell : cells) cell->SetColor(color);
    }
}

void MultiColumnList::Clear() {
    DestroyCells();
    rows.clear();
    selectedRow_.reset();
    Invalidate();
}

void MultiColumnList::Rebuild() {
    DestroyCells();
    for (size_t row = 0; row < rows.size(); ++row) cellWidgets_.push_back(MakeCells(row));
    rowsPanel_.SetSize({rowsPanel_.Width(), int(rows.size()) * kRowHeight});
    SelectRow(selectedRow_);
}

MultiColumnList::CellRow MultiColumnList::MakeCells(size_t row) {
    const auto& columns = header_.GetColumns();
    CellRow cells;
    for (size_t i = 0; i < std::min(columns.size(), rows[row].cells.size()); ++i) {
        MultiColumnValue& cell = *cells.emplace_back(MakeCell(rows[row].cells[i]));
        cell.Create(rowsPanel_,
                    {columns[i].x, int(row) * kRowHeight, columns[i].width, kRowHeight});
        cell.SetColor(cellColor_);
        cell.SetEnabled(rows[row].enabled);
        cell.Subscribe(event_id::mouse_up, [this, row](const event_info& event) {
            if (event.value.As<Button>() == Button::Left) SelectRow(row);
        });
        cell.Subscribe(event_id::mouse_enter, [this, row] { SetRowHover(row, true); });
        cell.Subscribe(event_id::mouse_leave, [this, row] { SetRowHover(row, false); });
    }
    return cells;
}

/// Youngest first, so that each leaves from the end of its parent's and its window's lists.
void MultiColumnList::DestroyCells() {
    for (; !cellWidgets_.empty(); cellWidgets_.pop_back()) {
        while (!cellWidgets_.back().empty()) cellWidgets_.back().pop_back();
    }
}

std::span<const std::unique_ptr<MultiColumnValue>> MultiColumnList::CellsOf(
    std::optional<size_t> row) const {
    if (!row || *row >= cellWidgets_.size()) return {};
    return cellWidgets_[*row];
}

void MultiColumnList::SelectRow(std::optional<size_t> row) {
    for (const auto& cell : CellsOf(selectedRow_)) cell->SetSelected(false);
    selectedRow_ = row < rows.size() ? row : std::nullopt;
    for (const auto& cell : CellsOf(selectedRow_)) cell->SetSelected(true);
}

void MultiColumnList::DisableRow(size_t row) {
    if (row >= rows.size()) return;
    if (row == selectedRow_) SelectRow(std::nullopt);
    rows[row].enabled = false;
    // A disabled cell would not hear of the pointer leaving it.
    SetRowHover(row, false);
    for (const auto& cell : CellsOf(row)) cell->SetEnabled(false);
}

void MultiColumnList::SetRowHover(size_t row, bool hovered) {
    for (const auto& cell : CellsOf(row)) cell->SetHovered(hovered);
}

}  // namespace voxtrel::kxsdk::ui
