#pragma once

#include <span>
#include <string_view>

#include "models/obj/ObjRecords.h"

namespace voxtrel {

/// Gives each of `materials` the values that a material library has under its name. Texture names
/// keep the case and the blanks that the library gives them. Safe on any text.
void ReadMtl(std::string_view text, std::span<MaterialObj> materials);

}  // namespace voxtrel
