/*
 * Reads the pictures that hang in a sky from a file and copies them; the list's level and a
 * separate level for its objects decide which fields are present.
 */
#include "c4d/sky/SkyObjects.h"

#include "c4d/file/HyperFile.h"

namespace c4d {

bool SkyObject::Read(HyperFile& file, int32_t objectLevel) {
    constexpr double kAmountOfOldObjects = 0.1f;

    Settings& s = settings;
    file.ReadValues(s.verticalAngle, s.horizontalAngle, s.angularSize, s.name, s.imageFile,
                    s.flags[0], s.flags[1]);
    if (!file.ReadMemoryValue(imageBytes)) return false;
    preview.encoded = imageBytes;
    // Object level 0 has no stored amount, and the second file comes only from level 2, so these
    // reads must stay in this order.
    s.amount = objectLevel >= 1 ? file.Next<double>() : kAmountOfOldObjects;
    if (objectLevel >= 2) file.ReadValue(s.secondFile);
    return true;
}

bool SkyObjects::Read(HyperFile& file, int32_t level) {
    constexpr int64_t kMinObjectBytes = 34;

    int32_t count = 0, objectLevel = 0;
    if (!file.ReadCountOrNone(count, kMinObjectBytes) || !file.ReadValue(objectLevel)) return false;
    for (int32_t i = 0; i < count; ++i) {
        if (!objects.emplace_back().Read(file, objectLevel)) return false;
        // Below level 1 the ids are the positions: three objects get 0, 1 and 2, and nextId
        // becomes 3.
        if (level < 1) objects.back().id = i;
    }
    nextId = level < 1 ? count : file.Next<int32_t>();
    return true;
}

bool SkyObjects::CopyTo(SkyObjects& destination, TransArray* /*links*/) const {
    std::vector<SkyObject> copies;
    for (const SkyObject& object : objects)
        copies.push_back({object.settings, object.preview, 0, {}});
    destination = {std::move(copies), nextId};
    return true;
}

}  // namespace c4d
