#pragma once

#include "c4d/scene/BaseList2D.h"

namespace c4d {

/// A shader in the list of a node, or below another shader. Only bitmap shaders are understood.
class BaseShader : public BaseList4D<RootShader> {
public:
    explicit BaseShader(int32_t type = kBitmapShaderType);

    bool ReadChunk(HyperFile& file, int32_t id, int32_t level) override;
    bool CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const override;
    std::unique_ptr<BaseList2D> Clone(CopyFlags flags, TransArray* links) const override;

    /// Empty for any other kind of shader.
    FileLocation BitmapFileName() const;
    bool HasBitmapFileName() const { return BitmapFileName().GetPath().HasText(); }
    void SetBitmapFileName(const FileLocation& file);
};

}  // namespace c4d
