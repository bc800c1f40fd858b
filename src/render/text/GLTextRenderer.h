#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "foundation/math/Point.h"
#include "render/gl/GLHandle.h"

namespace voxtrel {

class GlyphAtlas;

enum class TextAlignment { Left, Right };

/// Draws short lines of small text into the current framebuffer. The `Renderer` owns it; it is
/// created, used and destroyed with the context current.
class GLTextRenderer {
public:
    /// Without such a font, or one to stand in for it, it is not ready and draws nothing.
    explicit GLTextRenderer(std::string_view fontFamily);
    ~GLTextRenderer();

    bool IsReady() const { return atlas_ && program_; }

    /// `origin` is the top of the first line, in pixels of a viewport of `targetSize` with y up:
    /// where each line starts, or ends when right-aligned. A line feed starts a new line. The
    /// colour's alpha weights the bold face, and is ignored by the plain one that stands in where
    /// there is no bold face. Leaves blending and culling off, and texture unit 0 active.
    void DrawText(std::string_view text, Int2 origin, Float4 color, TextAlignment alignment,
                  Int2 targetSize);

private:
    /// Where lines and glyphs sit in the face that was found.
    struct FaceLayout {
        bool bold = false;
        int lineStep = 0;
        int baselineBelowTop = 0;
        int leftMargin = 0;
    };

    std::vector<Float4> LayOut(std::u32string_view text, Int2 origin, TextAlignment alignment);
    void LayOutLine(std::u32string_view line, Int2& pen, std::vector<Float4>& vertices);

    std::unique_ptr<GlyphAtlas> atlas_;
    FaceLayout face_;
    GLProgram program_;
    GLBuffer vertexBuffer_;
    GLVertexArray vertexArray_;
};

/// The text of a file in this folder's `glsl`.
std::string_view GetTextShader(std::string_view path);

}  // namespace voxtrel
