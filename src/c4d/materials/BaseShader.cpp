/*
 * Reads and copies shaders, whose type comes from the stored data header and can differ from the
 * one given at construction. That type decides whether the bitmap file in the container can be
 * reached, since both accessors test it first. Reading the header therefore has to come before any
 * use of the file name.
 */
#include "c4d/materials/BaseShader.h"

#include "c4d/file/HyperFile.h"

namespace c4d {

namespace {

constexpr int32_t kBitmapFile = 1000;
constexpr int32_t kBlurOffset = 1001068;
constexpr int32_t kBlurScale = 1001069;

}  // namespace

BaseShader::BaseShader(int32_t type) : BaseList4D(type) {
    GetDataContainer().SetEach({kBlurOffset, kBlurScale}, 0.0);
}

bool BaseShader::ReadChunk(HyperFile& file, int32_t id, int32_t level) {
    if (id != kNodeDataChunk) return BaseList4D::ReadChunk(file, id, level);
    SetTypeId(ReadDataHeader(file).id);
    return file.SkipToChunkEnd();
}

bool BaseShader::CopyInto(PrivateChunk& destination, CopyFlags flags, TransArray* links) const {
    auto* shader = dynamic_cast<BaseShader*>(&destination);
    if (!shader) return false;
    // Clone starts from a shader of the default bitmap type, so without this line a copy of any
    // other kind would pass for a bitmap shader.
    shader->SetTypeId(TypeId());
    return BaseList2D::CopyInto(destination, flags, links);
}

std::unique_ptr<BaseList2D> BaseShader::Clone(CopyFlags flags, TransArray* links) const {
    return TreeCopiedInto(std::make_unique<BaseShader>(), flags, links);
}

FileLocation BaseShader::BitmapFileName() const {
    return TypeId() == kBitmapShaderType ? GetDataContainer().GetFileLocation(kBitmapFile)
                                         : FileLocation();
}

void BaseShader::SetBitmapFileName(const FileLocation& file) {
    // For any other type the call does nothing and reports nothing.
    if (TypeId() == kBitmapShaderType) GetDataContainer().SetFileLocation(kBitmapFile, file);
}

}  // namespace c4d
