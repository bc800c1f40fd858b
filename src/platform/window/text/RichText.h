#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/window/Geometry.h"

namespace voxtrel::platform {

class Painter;

/// A read-only RTF document (see RtfReader.h), wrapped to a width.
class RichText {
public:
    explicit RichText(std::string_view rtf);
    ~RichText();

    /// Wraps the text, and returns the height that it then takes.
    int LayOut(int width);
    /// Draws the part that lies in `visible`, in the painter's coordinates.
    void Draw(Painter& painter, Point origin, const Rect& visible, Color defaultColor) const;
    std::string PlainText() const;

private:
    struct Document;
    std::unique_ptr<Document> document_;
};

}  // namespace voxtrel::platform
