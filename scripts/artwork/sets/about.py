"""The picture of the about box."""

import math

from artwork import palette
from artwork.canvas import gradient, picture
from artwork.lettering import text
from artwork.shapes import polygon

EDGE = 30  # of one cube


def _cube(canvas, i, j, k, color):
    dx, dy = EDGE * math.sqrt(3) / 2, EDGE / 2
    x, y = 250 + (i - j) * dx, 108 + (i + j) * dy - k * EDGE
    faces = (
        (((x, y), (x - dx, y - dy), (x, y - EDGE), (x + dx, y - dy)), 1.0),
        (((x, y), (x - dx, y - dy), (x - dx, y + dy), (x, y + EDGE)), 0.66),
        (((x, y), (x + dx, y - dy), (x + dx, y + dy), (x, y + EDGE)), 0.42),
    )
    for corners, light in faces:
        face = polygon(*corners)
        canvas.fill(face, palette.WELL)
        canvas.fill(face.grown(-0.7), tuple(round(channel * light) for channel in color))


@picture(500, 300)
def logo(canvas):
    canvas.clear(gradient((0, 0), (38, 50, 68), (0, 300), palette.WELL))
    for i, j, k in ((0, 0, 0), (1, 0, 0), (0, 1, 0), (0, 0, 1), (2, 0, 0), (0, 2, 0)):
        _cube(canvas, i, j, k, palette.ORANGE if k else palette.ACCENT)
    for index, letter in enumerate("VOXTREL"):
        canvas.fill(text(letter, 136 + 38 * index, 200, 40, 4, "center"), palette.BRIGHT)
