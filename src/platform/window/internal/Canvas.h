/*
 * Pairs a widget with a QPainter that is opened on it at construction.
 */
#pragma once

#include <QPainter>
#include <QWidget>

#include "platform/window/Painter.h"

namespace voxtrel::platform {

struct Painter::Canvas {
    explicit Canvas(QWidget& target) : widget(target), qt(&target) {}

    QWidget& widget;
    QPainter qt;
};

}  // namespace voxtrel::platform
