"""The pictures of the library browsers."""

import random

from artwork import palette
from artwork.canvas import picture
from artwork.lettering import text
from artwork.shapes import line, polygon, rect


@picture(25, 28, frames=2)
def pane_menu(canvas, active):
    for y in (9, 13, 17):
        canvas.fill(rect(7, y, 11, 2, radius=1), palette.ACCENT if active else palette.ICON)


@picture(20, 20, frames=2)
def folder(canvas, selected):
    color = palette.BRIGHT if selected else palette.ICON
    canvas.fill(rect(2, 3, 7, 5, radius=1.5) | rect(2, 5, 16, 4, radius=1.5), palette.faded(color, 0.6))
    canvas.fill(rect(2, 7, 16, 9, radius=1.5), color)


@picture(20, 20, frames=2)
def pack(canvas, selected):
    box = rect(2, 3, 16, 4, radius=1) | rect(3, 8, 14, 8, radius=1)
    canvas.fill(box - line((8, 11), (12, 11), width=2), palette.BRIGHT if selected else palette.YELLOW)


@picture(20, 20, frames=2)
def arrow(canvas, opened):
    head = polygon((8, 5), (14, 9), (8, 13))
    canvas.fill(head.rotated(90, 10.5, 9) if opened else head, palette.ICON)


def _format_card(canvas, word):
    grain = random.Random(word)
    canvas.clear(lambda x, y: (round(46 - y * 0.45 + grain.random() * 8),) * 3)
    canvas.fill(text(word, 52.5, 16, height=21, width=3, align="center"), palette.ICON)


@picture(105, 53)
def hdr(canvas):
    _format_card(canvas, "HDR")


@picture(105, 53)
def exr(canvas):
    _format_card(canvas, "EXR")
