/*
 * Reads the settings in steps, as each level appends fields to those of the level before, and
 * copies the whole record with its link. Fields above the stored level keep the values they had,
 * except for the mode.
 */
#include "c4d/customdata/SourceLinkData.h"

#include "c4d/file/HyperFile.h"

namespace c4d {

bool SourceLinkData::Read(HyperFile& file, int32_t level) {
    constexpr int32_t kModeOfUnnamedSources = 1006;

    Settings& s = settings;
    if (level >= 0) file.ReadValues(s.flag, s.mode);
    if (level >= 1) file.ReadValue(s.value);
    if (level >= 2) file.ReadValue(s.matrix);
    if (level >= 3) file.ReadValue(s.matrixSet);
    if (level >= 4) {
        file.ReadValue(s.name);
    } else {
        // Replaces even a mode that was just read.
        s.mode = kModeOfUnnamedSources;
    }
    if (level >= 5) file.ReadValue(s.factorA);
    if (level >= 6) file.ReadValues(s.factorB, s.vector);
    if (level >= 7) {
        // The last two limits are stored in swapped order.
        file.ReadValues(s.limits[0], s.limits[1], s.limits[3], s.limits[2], s.limitsFlag);
        file.Discard<bool>();
    }
    return true;
}

bool SourceLinkData::CopyTo(SourceLinkData& destination, TransArray* links) const {
    destination = *this;
    // The assignment has already filled destination.link, so it can be dereferenced.
    if (link) link->CopyTo(*destination.link, links);
    return true;
}

}  // namespace c4d
