/*
 * Draws UTF-8 text as textured quads from a glyph atlas, positioned in pixels of the target. The
 * constructor settles on a bold or a plain face and builds the program and the vertex layout, so
 * it needs a current GL context. DrawText() lays out the lines, uploads all quads afresh and draws
 * them in one call. LayOut() places the lines, and LayOutLine() moves the pen from glyph to glyph.
 */
#include "render/text/GLTextRenderer.h"

#include <cmath>
#include <span>

#include "foundation/math/Matrix4.h"
#include "foundation/text/Text.h"
#include "platform/image/FontFiles.h"
#include "render/gl/GL.h"
#include "render/gl/GLTextures.h"
#include "render/gl/ShaderProgram.h"
#include "render/text/GlyphAtlas.h"

namespace voxtrel {
namespace {

constexpr int kFontSize = 10;
// Without a bold face the plain one is set on a fixed line, a little in from the origin.
constexpr int kPlainLineHeight = 10;
constexpr int kPlainLeftMargin = 4;
constexpr int kPlainBaselineBelowTop = 9;

void AppendQuad(const GlyphEntry& glyph, Int2 pen, std::vector<Float4>& vertices) {
    // These are two triangles. Offsets run downwards in the atlas while pixel y runs upwards,
    // hence the minus for y below.
    constexpr Int2 kCorners[] = {{0, 0}, {1, 0}, {0, 1}, {1, 0}, {0, 1}, {1, 1}};
    const Int2 topLeft = pen + glyph.bearing;
    for (const Int2 corner : kCorners) {
        const Int2 offset = corner * glyph.size;
        const Int2 texel = glyph.corner + offset;
        vertices.emplace_back(float(topLeft.x + offset.x), float(topLeft.y - offset.y),
                              float(texel.x) / GlyphAtlas::kSize,
                              float(texel.y) / GlyphAtlas::kSize);
    }
}

Matrix4 GetPixelProjection(Int2 size) {
    // Scales first and then shifts: at a width of 200, x = 150 becomes 1.5 and then 0.5, and x = 0
    // ends at -1.
    return Matrix4::Scale({2.0f / float(size.x), 2.0f / float(size.y), -0.1f}) *
           Matrix4::Translation({-1, -1, 0});
}

}  // namespace

GLTextRenderer::GLTextRenderer(std::string_view fontFamily)
    : atlas_(GlyphAtlas::Open(platform::FindFontFile(fontFamily, {.bold = true}), kFontSize)) {
    // The bold face sits on its own metrics, and a plain face stands in when there is no bold one.
    if (atlas_ && atlas_->IsBold()) {
        face_ = {true, int(std::ceil(atlas_->GetLineHeight())), atlas_->GetAscent(), 0};
    } else {
        atlas_ = GlyphAtlas::Open(platform::FindFontFile(fontFamily), kPlainLineHeight);
        face_ = {false, kPlainLineHeight, kPlainBaselineBelowTop, kPlainLeftMargin};
    }
    // Without a face or a program the constructor stops early, which is why DrawText() asks
    // IsReady() before it touches either.
    if (!atlas_) return;
    const GLShader vertexStage = CompileShaderStage(GL_VERTEX_SHADER, {GetTextShader("Text.vert")});
    const GLShader fragmentStage =
        CompileShaderStage(GL_FRAGMENT_SHADER, {GetTextShader("Text.frag")});
    program_ = LinkShaderProgram({vertexStage.Name(), fragmentStage.Name()});
    if (!program_) return;

    vertexBuffer_ = GLBuffer::Create();
    vertexArray_ = GLVertexArray::Create();
    glBindVertexArray(vertexArray_.Name());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.Name());
    const GLint coord = glGetAttribLocation(program_.Name(), "coord");
    glEnableVertexAttribArray(coord);
    // Each vertex is one Float4, with the position in x and y and the atlas coordinates in z and
    // w. The call records the bound buffer in the vertex array, so unbinding it afterwards does no
    // harm.
    glVertexAttribPointer(coord, 4, GL_FLOAT, GL_FALSE, sizeof(Float4), nullptr);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

GLTextRenderer::~GLTextRenderer() = default;

void GLTextRenderer::DrawText(std::string_view text, Int2 origin, Float4 color,
                              TextAlignment alignment, Int2 targetSize) {
    if (!IsReady()) return;
    glActiveTexture(GL_TEXTURE0);
    const std::u32string characters = Utf8ToCodePoints(text);
    const int generation = atlas_->GetGeneration();
    std::vector<Float4> vertices = LayOut(characters, origin, alignment);
    // A new generation during layout means that texel positions taken earlier may no longer hold,
    // so the whole text is laid out again.
    if (atlas_->GetGeneration() != generation) vertices = LayOut(characters, origin, alignment);

    glUseProgram(program_.Name());
    glUniformMatrix4fv(glGetUniformLocation(program_.Name(), "projMatrix"), 1, GL_FALSE,
                       GetPixelProjection(targetSize).m.data());
    glUniform4f(glGetUniformLocation(program_.Name(), "color"), color.x, color.y, color.z, color.w);
    glUniform1i(glGetUniformLocation(program_.Name(), "weighted"), face_.bold);
    BindTexture(0, GL_TEXTURE_2D, atlas_->GetTexture());
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The two triangles of a quad wind in opposite directions, so culling would drop half of each
    // glyph.
    glDisable(GL_CULL_FACE);

    glBindVertexArray(vertexArray_.Name());
    // The vertex array does not bring back the GL_ARRAY_BUFFER binding, through which
    // glBufferData() writes.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.Name());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(std::span(vertices).size_bytes()), vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

std::vector<Float4> GLTextRenderer::LayOut(std::u32string_view text, Int2 origin,
                                           TextAlignment alignment) {
    std::vector<Float4> vertices;
    for (int baseline = origin.y - face_.baselineBelowTop; !text.empty();
         baseline -= face_.lineStep) {
        const std::u32string_view line = text.substr(0, text.find(U'\n'));
        // Skips the line and its newline. The last line may have none: with "cd" left, min(3, 2)
        // removes 2 characters. A newline at the very end adds no further line.
        text.remove_prefix(std::min(line.size() + 1, text.size()));

        const size_t first = vertices.size();
        Int2 pen(0, baseline);
        LayOutLine(line, pen, vertices);
        // The line was laid out from x = 0 and is shifted only now, because right alignment needs
        // its width, which is where the pen stopped.
        const int start =
            origin.x + (alignment == TextAlignment::Right ? -pen.x : face_.leftMargin);
        for (Float4& vertex : std::span(vertices).subspan(first)) vertex.x += float(start);
    }
    return vertices;
}

void GLTextRenderer::LayOutLine(std::u32string_view line, Int2& pen,
                                std::vector<Float4>& vertices) {
    uint32_t previousIndex = 0;
    for (const char32_t character : line) {
        const GlyphEntry glyph = atlas_->GetGlyph(character);
        // The first glyph is paired with index 0, and std::exchange() keeps the current index for
        // the next one.
        pen.x += atlas_->GetKerning(std::exchange(previousIndex, glyph.index), glyph.index);
        // A glyph without pixels, such as a space, gets no quad but still moves the pen.
        if (glyph.size.x > 0) AppendQuad(glyph, pen, vertices);
        // The bold face advances by its true widths, rounded up so that glyphs never touch.
        pen += face_.bold ? Int2(int(std::ceil(glyph.width)), 0) : glyph.advance;
    }
}

}  // namespace voxtrel
