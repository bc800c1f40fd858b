/*
 * Reads a table in the order in which the file stores it, and copies it. Read takes the table's
 * own values and selections first, then the rows, then what each higher level adds. ReadItems runs
 * the loop for rows, for the cells inside each row and for pairs, with a function that reads a
 * single item.
 */
#include "c4d/customdata/lists/TableData.h"

#include "c4d/file/HyperFile.h"

namespace c4d {

namespace {

/// Reads until `count` items are there, or one fails. Nothing is allocated ahead of its bytes.
template <class Item>
bool ReadItems(HyperFile& file, int32_t count, std::vector<Item>& items,
               bool (*read)(HyperFile&, Item&)) {
    // A count of zero or less reads nothing. After a failure the item that was begun stays at the
    // end of the list.
    for (int32_t i = 0; i < count; ++i) {
        if (!read(file, items.emplace_back())) return false;
    }
    return !file.Failed();
}

bool ReadCellHeader(HyperFile& file, TableCell& cell) {
    return file.ReadValues(cell.id, cell.flags, cell.vectors[0], cell.vectors[1], cell.numbers[0],
                           cell.numbers[1]);
}

bool ReadCell(HyperFile& file, TableCell& cell) {
    return ReadCellHeader(file, cell) && file.ReadValue(cell.value);
}

bool ReadRow(HyperFile& file, TableRow& row) {
    // A row shares the header of a cell, but has one more double before its value, and its cells
    // come last.
    return ReadCellHeader(file, row) && file.Discard<double>() && file.ReadValue(row.value) &&
           ReadItems(file, file.Next<int32_t>(), row.cells, ReadCell);
}

bool ReadPair(HyperFile& file, std::pair<int32_t, int32_t>& pair) {
    return file.ReadValues(pair.first, pair.second);
}

}  // namespace

bool TableData::Read(HyperFile& file, int32_t level) {
    int32_t rowCount = 0;
    auto& n = contents.numbers;
    auto& v = contents.vectors;
    file.ReadValues(rowCount, contents.flags, n[0], n[1], n[2], v[0], v[1], v[2]);
    // Number 6 is stored ahead of number 5, so sorting these arguments would swap the two.
    file.ReadValues(n[3], n[4], n[6], n[5]);
    for (SegmentBlockArray& selection : contents.selections) {
        if (!selection.ReadSegmentSelection(file)) return false;
    }
    if (!ReadItems(file, rowCount, contents.rows, ReadRow)) return false;

    if (level >= 1) {
        for (int32_t& number : settings.numbers) file.ReadValue(number);
    }
    if (level >= 2) {
        for (auto& pairs : contents.pairLists)
            ReadItems(file, file.Next<int32_t>(), pairs, ReadPair);
    }
    if (level >= 3) {
        return file.ReadValue(settings.link) && file.ReadContainerValue(settings.container, true);
    }
    return !file.Failed();
}

bool TableData::CopyTo(TableData& destination, TransArray* links) const {
    destination.contents = contents;
    settings.CopyTo(destination.settings, links);
    return true;
}

}  // namespace c4d
