/*
 * Converts geometry and colours between the platform's types and Qt's field by field, and UTF-8
 * text to QString.
 */
#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <string_view>

#include "platform/window/Geometry.h"

namespace voxtrel::platform {

inline QString ToQt(std::string_view text) {
    // The length is passed along, so the view need not end in a zero.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
inline QPoint ToQt(Point p) {
    return {p.x, p.y};
}
inline QSize ToQt(Size s) {
    return {s.width, s.height};
}
inline QRect ToQt(const Rect& r) {
    return {r.x, r.y, r.width, r.height};
}
inline QColor ToQt(Color c) {
    return {c.r, c.g, c.b, c.a};
}

inline Point FromQt(QPoint p) {
    return {p.x(), p.y()};
}
inline Size FromQt(QSize s) {
    return {s.width(), s.height()};
}
inline Rect FromQt(const QRect& r) {
    // Uses the width and height because QRect::right() is one less than x plus width.
    return {r.x(), r.y(), r.width(), r.height()};
}

}  // namespace voxtrel::platform
