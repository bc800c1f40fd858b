"""Scene Setup's tool bar, and the shapes that drop from it."""

import math

from artwork import palette
from artwork.canvas import Canvas, gradient, picture
from artwork.lettering import text
from artwork.shapes import arc, arc_points, circle, ellipse, line, polygon, rect

HEIGHT = 37
CY = HEIGHT / 2
CELL = 46


def _face(canvas, top=palette.FACE, bottom=palette.BAR):
    face = rect(0, 0, canvas.width, HEIGHT, radius=3)
    canvas.fill(face, gradient((0, 0), top, (0, HEIGHT), bottom))
    canvas.fill(face.outline(1), palette.EDGE)


def _words(canvas, words, left, right):
    """Centred between two edges. Letters stand on whole pixels, which keeps them crisp."""
    pitch = 8
    x = round((left + right - len(words) * pitch + 2) / 2)
    for index, letter in enumerate(words):
        if letter != " ":
            canvas.fill(text(letter, x + index * pitch, 14, 8.8, 1.15), palette.BRIGHT)


def _button(canvas, icon, words, ink=palette.ACCENT, right_margin=6):
    """`icon` is drawn about the origin."""
    _face(canvas)
    canvas.fill(icon.moved(19, CY), ink)
    _words(canvas, words, 29, canvas.width - right_margin)


def _cube(radius):
    corners = [(radius * math.sin(i * math.pi / 3), -radius * math.cos(i * math.pi / 3)) for i in range(6)]
    return line(*corners, corners[0]) | line(corners[1], (0, 0), corners[5]) | line((0, 0), corners[3])


def _ring(cy, rx, ry, start=0, end=360):
    return line(*arc_points(0, cy, rx, ry, start, end))


def _turning_arrow(side):
    bend = [(-side * x, y) for x, y in arc_points(1.5, 2, 5, 5, -90, 90)]
    shaft = line((4 * side, -3), *bend, (3 * side, 7), width=1.8)
    return shaft | polygon((8.5 * side, -3), (3 * side, -7.5), (3 * side, 1.5))


@picture(103, HEIGHT)
def import_model(canvas):
    tray = line((-8, 2), (-8, 7.5), (8, 7.5), (8, 2), width=1.6)
    arrow = line((0, -8), (0, -1), width=2) | polygon((-4.5, -2), (4.5, -2), (0, 3.5))
    _button(canvas, tray | arrow, "IMPORT")


@picture(77, HEIGHT)
def undo(canvas):
    _button(canvas, _turning_arrow(-1), "UNDO")


@picture(77, HEIGHT)
def redo(canvas):
    _button(canvas, _turning_arrow(1), "REDO")


@picture(153, HEIGHT)
def environment(canvas):
    _button(canvas, _ring(0, 8.5, 8.5) | _ring(0, 3.8, 8.5) | line((-8, 0), (8, 0)), "ENVIRONMENT")


@picture(120, HEIGHT)
def extrude(canvas):
    depth = line((-8, -3), (-3, -8), (8, -8), (8, 3), (3, 8)) | line((3, -3), (8, -8))
    _button(canvas, rect(-8.5, -3.5, 12, 12) | depth, "EXTRUDE")


@picture(128, HEIGHT)
def create(canvas):
    _button(canvas, _cube(9), "CREATE", right_margin=22)
    canvas.fill(polygon((108, 16), (117, 16), (112.5, 21.5)), palette.ICON)


@picture(115, HEIGHT)
def help(canvas):
    _face(canvas)
    _words(canvas, "HELP CENTER", 0, canvas.width)


@picture(128, HEIGHT)
def store(canvas):
    bag = rect(-7.5, -3.5, 15, 12, radius=2) | arc(0, -4, 4, 180, 360)
    _button(canvas, bag, "PACK STORE", ink=palette.YELLOW)


@picture(41, HEIGHT)
def cancel(canvas):
    _face(canvas)
    stroke = line((15.5, CY - 5), (25.5, CY + 5), width=2)
    canvas.fill(stroke | stroke.rotated(90, 20.5, CY), palette.ICON)


@picture(117, HEIGHT)
def ok(canvas):
    _face(canvas, palette.BLUE, palette.SELECTION)
    canvas.fill(text("OK", 58.5, 12, 14, 2, "center"), palette.BRIGHT)


@picture(22, 22)
def badge(canvas):
    canvas.fill(circle(11, 11, 11), palette.EDGE)
    canvas.fill(circle(11, 11, 10), palette.RED)


def _shape_outlines():
    """In the order of the shapes' numbers, about the origin."""
    barrel = _ring(-9, 11, 4.5) | line((-11, -9), *arc_points(0, 9, 11, 4.5, 180, 0), (11, -9))
    cone = line((0, -14), *arc_points(0, 9, 12, 4.5, 185, -5), (0, -14))
    return (
        _cube(14.5),
        _ring(0, 13.5, 13.5) | _ring(0, 13.5, 5, 0, 180),
        barrel,
        barrel | ellipse(0, -9, 6.5, 2.2),
        _ring(0, 15.5, 10) | _ring(-3, 8, 4.5, 10, 170) | _ring(1.5, 6, 3.5, 205, 335),
        cone,
        line((-8, -7), (16, -7), (8, 7), (-16, 7), (-8, -7)) | line((4, -7), (-4, 7)) | line((-12, 0), (12, 0)),
        rect(-8.5, -15, 17, 30, radius=8.5).outline() | _ring(-6, 7.8, 3, 0, 180) | _ring(5, 7.8, 3, 0, 180),
    )


@picture(8 * CELL, 2 * CELL)
def shapes(canvas):
    """A column for each shape: at rest above, under the pointer below."""
    for column, outline in enumerate(_shape_outlines()):
        for row, (face, ink) in enumerate(((palette.BAR, palette.ICON), (palette.RAISED, palette.ACCENT))):
            cell = Canvas(CELL, CELL)
            cell.fill(rect(0, 0, CELL, CELL, radius=3), face)
            cell.fill(outline.moved(CELL / 2, CELL / 2), ink)
            canvas.paste(cell, column * CELL, row * CELL)
