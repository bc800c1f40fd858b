"""The pictures of the KX toolkit's own controls."""

from artwork import palette
from artwork.canvas import gradient, picture
from artwork.shapes import circle, line, polygon, rect


@picture(14, 14, frames=2)
def check_box(canvas, checked):
    box = rect(0, 0, 14, 14, radius=2)
    canvas.fill(box, palette.WELL)
    canvas.fill(box.outline(1), palette.BORDER)
    if checked:
        canvas.fill(line((3.6, 7.3), (6, 9.8), (10.5, 4.2), width=1.9), palette.ACCENT)


def _combo(canvas, top, bottom, divider, arrow):
    field = rect(0, 0, 110, 17, radius=2)
    canvas.fill(field, gradient((0, 0), top, (0, 17), bottom))
    canvas.fill(field.outline(1), palette.EDGE)
    canvas.fill(rect(93, 1, 1, 15), divider)
    canvas.fill(polygon((97.5, 7), (105.5, 7), (101.5, 11.5)), arrow)


@picture(110, 17)
def combo_light(canvas):
    _combo(canvas, palette.LIGHT_TOP, palette.LIGHT_BOTTOM, palette.MUTED, palette.HEADER)


@picture(110, 17)
def combo_dark(canvas):
    _combo(canvas, palette.RAISED, palette.FACE, palette.HEADER, palette.ICON)


@picture(18, 18, frames=2)
def link(canvas, linked):
    bar = line((6.3, 9), (11.7, 9), width=1.5)
    rings = rect(0.8, 5.8, 7.6, 6.4, 3.2).outline() | rect(9.6, 5.8, 7.6, 6.4, 3.2).outline()
    chain = (rings - bar.grown(0.8)) | bar if linked else rings - rect(6.8, 0, 4.4, 18)
    canvas.fill(chain.rotated(-45, 9, 9), palette.ACCENT if linked else palette.MUTED)


@picture(25, 27, frames=2)
def pane_menu(canvas, active):
    for y in (9, 13, 17):
        canvas.fill(rect(7, y, 11, 2, radius=1), palette.ACCENT if active else palette.ICON)


@picture(16, 16)
def search(canvas):
    glass = circle(7, 7.5, 4.8).outline() | line((10.3, 10.8), (13.4, 13.9), width=1.8)
    canvas.fill(glass, palette.MUTED)


@picture(16, 15)
def search_clear(canvas):
    cross = line((5.8, 5.3), (10.2, 9.7)) | line((10.2, 5.3), (5.8, 9.7))
    canvas.fill(circle(8, 7.5, 6) - cross, palette.MUTED)
