/*
 * Serves pictures by name from a map that lives as long as the program; its nodes never move, so
 * references handed out stay valid as others are added.
 */
#include "ui/kx/core/KXArtwork.h"

#include <map>
#include <string>

#include "foundation/images/PngFile.h"
#include "foundation/log/Log.h"

namespace voxtrel {

const platform::Bitmap& GetArtwork(std::string_view name) {
    static std::map<std::string, Bitmap, std::less<>> pictures;
    if (const auto found = pictures.find(name); found != pictures.end()) return found->second;

    const std::string path = std::string(name) + ".png";
    const std::string_view file = FindArtworkFile(path);
    if (file.empty()) LogMessage("No such artwork: %s", path.c_str());
    const std::span bytes(reinterpret_cast<const uint8_t*>(file.data()), file.size());
    // A failed lookup is stored too, so it is logged once per name.
    return pictures.emplace(name, DecodePng(bytes)).first->second;
}

}  // namespace voxtrel
