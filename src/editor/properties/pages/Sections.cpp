/*
 * Builds new row lists out of existing ones by joining them, dropping rows by label or marking
 * rows for a rebuild.
 */
#include "editor/properties/pages/Sections.h"

#include <algorithm>

namespace voxtrel::sections {

ControlList Join(std::initializer_list<ControlList> sections) {
    ControlList rows;
    for (const ControlList& section : sections)
        rows.insert(rows.end(), section.begin(), section.end());
    // A header takes the record of the row below it, which may come from the next section.
    // Starting at 1 skips empty and one-row lists.
    for (size_t i = 1; i < rows.size(); ++i) {
        if (rows[i - 1].IsHeader()) rows[i - 1].record = rows[i].record;
    }
    return rows;
}

ControlList Without(ControlList section, std::initializer_list<std::string_view> labels) {
    // Labels must match exactly, so renaming a row also means changing the callers that drop it.
    std::erase_if(section,
                  [&](const Row& row) { return std::ranges::count(labels, row.label) > 0; });
    return section;
}

ControlList Rebuilding(ControlList section) {
    for (Row& row : section) row.rebuild = !row.IsHeader();
    return section;
}

}  // namespace voxtrel::sections
