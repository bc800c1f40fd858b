"""The preview pane's tool buttons, and the controls that lie on its picture."""

from artwork import palette
from artwork.canvas import gradient, picture
from artwork.shapes import arc, circle, line, polygon, rect

ACTIVE, NORMAL, HOVERED = range(3)
CX, CY = 22, 15.5


def _button(canvas, frame, icon):
    top, bottom, ink = {
        ACTIVE: (palette.WELL, palette.HEADER, palette.ACCENT),
        NORMAL: (palette.FACE, palette.BAR, palette.ICON),
        HOVERED: (palette.RAISED, palette.FACE, palette.BRIGHT),
    }[frame]
    face = rect(0, 0, 44, 31, radius=3)
    canvas.fill(face, gradient((0, 0), top, (0, 31), bottom))
    canvas.fill(face.outline(1), palette.EDGE)
    canvas.fill(icon, ink)


def _four_ways(shape):
    half = shape | shape.rotated(90, CX, CY)
    return half | half.rotated(180, CX, CY)


@picture(44, 31, frames=3)
def camera_tool(canvas, frame):
    body = rect(12, 10, 14, 11, radius=2)
    _button(canvas, frame, body | polygon((27, 14), (32, 10.5), (32, 20.5), (27, 17)))


@picture(44, 31, frames=3)
def selection_tool(canvas, frame):
    head = polygon((17, 7), (28.5, 17), (21.5, 17.5), (17, 22))
    _button(canvas, frame, head | line((21.5, 16.5), (24.8, 23.2), width=2.4))


@picture(44, 31, frames=3)
def move_tool(canvas, frame):
    arrow = line((CX, CY), (CX, 9)) | polygon((CX, 5.5), (CX + 3.3, 9.8), (CX - 3.3, 9.8))
    _button(canvas, frame, _four_ways(arrow))


@picture(44, 31, frames=3)
def rotate_tool(canvas, frame):
    head = polygon((25, 13.2), (31.2, 13.2), (30.4, 6.8))
    _button(canvas, frame, arc(CX, CY, 7.5, 25, 325, width=1.8) | head | circle(CX, CY, 1.6))


@picture(44, 31, frames=3)
def scale_tool(canvas, frame):
    arrow = line((22.5, 15), (27, 10.5)) | polygon((28.5, 9), (28.5, 14), (23.5, 9))
    boxes = rect(13, 7, 18, 17, radius=1).outline(1) | rect(13, 16, 8, 8, radius=1)
    _button(canvas, frame, boxes | arrow)


@picture(44, 31, frames=3)
def axis_lock(canvas, frame):
    stock = circle(CX, 8.8, 2.6).outline() | line((CX, 11.5), (CX, 23)) | line((18.5, 14), (25.5, 14))
    _button(canvas, frame, stock | arc(CX, 16, 7.3, 15, 165, width=1.6))


@picture(44, 31, frames=3)
def view_options(canvas, frame):
    eye = circle(CX, CY + 6, 12) & circle(CX, CY - 6, 12)
    _button(canvas, frame, eye.outline() | circle(CX, CY, 3))


@picture(44, 31, frames=3)
def center_camera(canvas, frame):
    corner = line((14.5, 12), (14.5, 8), (18.5, 8))
    _button(canvas, frame, _four_ways(corner) | circle(CX, CY, 3))


@picture(110, 25)
def drop_down(canvas):
    field = rect(0, 0, 110, 25, radius=3)
    canvas.fill(field, palette.faded(palette.FACE, 0.9))
    canvas.fill(field.outline(1), palette.EDGE)
    canvas.fill(polygon((95, 10.5), (103, 10.5), (99, 15.5)), palette.ICON)


@picture(23, 23, frames=2)
def maximize(canvas, maximized):
    face = rect(0, 0, 23, 23, radius=3)
    canvas.fill(face, palette.faded(palette.FACE, 0.9))
    canvas.fill(face.outline(1), palette.EDGE)
    tip, tail = (12.5, 10.5), (17, 6)
    if maximized:
        arrow = line(tip, tail) | line((12.5, 6.5), tip, (16.5, 10.5))
    else:
        arrow = line(tip, tail) | line((13, 6), tail, (17, 10))
    ink = palette.ACCENT if maximized else palette.ICON
    canvas.fill(arrow | arrow.rotated(180, 11.5, 11.5), ink)
