#pragma once

#include <gtest/gtest.h>

#include "FileBuilder.h"
#include "c4d/file/HyperFile.h"

namespace c4d::test {

/// A builder, and a reader over what it has written by the time of Open.
struct RoundTrip : FileBuilder {
    using FileBuilder::FileBuilder;

    HyperFile& Open() {
        EXPECT_TRUE(file.OpenMemory(kDocumentIdent, Bytes()));
        file.SetFileVersion(Version());
        return file;
    }

    HyperFile file;
};

}  // namespace c4d::test
