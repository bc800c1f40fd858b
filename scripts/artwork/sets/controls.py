"""The faces of the buttons in the host's effect controls window. They must stay grey and opaque."""

from artwork.canvas import picture
from artwork.shapes import arc_points, line, rect

_BORDER, _FILL, _CAPTION = (92, 92, 92), (24, 24, 24), (190, 190, 190)
_BASELINE, _SPACING, _PEN = 16.5, 3, 1.1


def _bowl(start=0, end=360, width=5):
    return arc_points(width / 2, -3, width / 2, 3, start, end)


def _stem(x, top, bottom=0):
    return [(x, top), (x, bottom)]


def _ess(width, height):
    rx, ry = width / 2, height / 4
    return arc_points(rx, -3 * ry, rx, ry, -30, -270) + arc_points(rx, -ry, rx, ry, -90, 150)


_HEAD = [(0, -9), *arc_points(3, -6.5, 2.5, 2.5, -90, 90), (0, -4)]

# A width, then strokes. The origin is on the baseline; capitals are 9 high and small letters 6.
_GLYPHS = {
    "C": (7, arc_points(4, -4.5, 4, 4.5, 45, 315)),
    "D": (7, _stem(0, -9), [(0, -9), *arc_points(2.5, -4.5, 4.5, 4.5, -90, 90), (0, 0)]),
    "G": (7, [*arc_points(4, -4.5, 4, 4.5, 315, 45), (7, -4), (4.5, -4)]),
    "P": (5, _stem(0, -9), _HEAD),
    "R": (6, _stem(0, -9), _HEAD, [(3, -4), (6, 0)]),
    "S": (6, _ess(6, 9)),
    "U": (6, [(0, -9), *arc_points(3, -3, 3, 3, 180, 0), (6, -9)]),
    "a": (5, _bowl(), _stem(5, -6)),
    "c": (4, _bowl(50, 310)),
    "e": (5, [(0, -3), *_bowl(360, 45)]),
    "i": (0, _stem(0, -6), _stem(0, -9, -8.7)),
    "k": (4, _stem(0, -9), [(4, -6), (0.5, -3), (4, 0)]),
    "l": (0, _stem(0, -9)),
    "n": (5, _stem(0, -6), [*arc_points(2.5, -3.5, 2.5, 2.5, 180, 360), (5, 0)]),
    "o": (5, _bowl()),
    "p": (5, _bowl(), _stem(0, -6, 3)),
    "r": (2, _stem(0, -6), arc_points(3, -3, 3, 3, 180, 270)),
    "s": (4, _ess(4, 6)),
    "t": (2, [(0, -8), *arc_points(1.5, -1.5, 1.5, 1.5, 180, 70)], [(-1, -6), (2, -6)]),
    "u": (5, _stem(5, -6), [(0, -6), *arc_points(2.5, -2.5, 2.5, 2.5, 180, 0)]),
    "y": (5, [(0, -6), (2.5, 0)], [(5, -6), (1.5, 2.6), (0, 3)]),
    " ": (1,),
}


def _face(caption, width=73):
    @picture(width, 24)
    def draw(canvas):
        canvas.clear(_BORDER)
        canvas.fill(rect(1, 1, width - 2, 22), _FILL)
        extent = sum(_GLYPHS[letter][0] + _SPACING for letter in caption) - _SPACING
        x = (width - extent - 1) // 2 + 0.5
        for letter in caption:
            advance, *strokes = _GLYPHS[letter]
            for stroke in strokes:
                canvas.fill(line(*stroke, width=_PEN).moved(x, _BASELINE), _CAPTION)
            x += advance + _SPACING

    return draw


scene_setup = _face("Scene Setup", 106)
copy = _face("Copy")
paste = _face("Paste")
reset = _face("Reset")
create = _face("Create")
delete = _face("Delete")
generate = _face("Generate")
unlink = _face("Unlink")
