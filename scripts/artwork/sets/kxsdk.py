"""The pictures of the kxsdk toolkit's controls."""

from artwork import palette
from artwork.canvas import gradient, picture
from artwork.shapes import rect


@picture(14, 14, frames=2)
def check_box(canvas, checked):
    top, bottom = (palette.ACCENT, palette.BLUE) if checked else (palette.RAISED, palette.FACE)
    canvas.clear(palette.WELL)
    canvas.fill(rect(3, 3, 8, 8), gradient((0, 3), top, (0, 11), bottom))


@picture(8, 8)
def scroll_arrows(canvas):
    for y, width in enumerate((2, 4, 6, 8, 8, 6, 4, 2)):
        canvas.fill(rect(4 - width / 2, y, width, 1), (222, 222, 222))
