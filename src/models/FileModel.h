#pragma once

/// The model-file interface family, with what its readers share.

#include "foundation/images/PictureKinds.h"
#include "geometry/FileModel.h"
