#pragma once

#include <span>
#include <string_view>

#include "models/obj/ObjRecords.h"

namespace voxtrel {

/// Gives each of `materials` the values that a material library has under its name. Texture names
/// come out in lower case. Safe on any text.
void ReadMtl(std::string_view text, std::span<MaterialObj> materials);

}  // namespace voxtrel
