"""The pictures of the relink window."""

from artwork.canvas import picture
from artwork.shapes import line


@picture(13, 10)
def found(canvas):
    canvas.fill(line((1.5, 5.2), (4.8, 8.4), (11.5, 1.5), width=2), (147, 148, 150))
