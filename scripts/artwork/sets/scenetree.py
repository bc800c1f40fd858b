"""The pictures of the scene tree: its rows, its group chooser and its footer."""

import math
from functools import reduce

from artwork import palette
from artwork.canvas import gradient, picture
from artwork.lettering import text
from artwork.shapes import Shape, arc_points, circle, ellipse, line, polygon, rect

# Normal, selected and hovered, for folders, models, meshes and materials.
_ROW_COLORS = [
    (palette.FACE, (62, 86, 142), (55, 57, 62)),
    (palette.FACE, palette.SELECTION, (55, 57, 62)),
    (palette.BAR, (54, 76, 128), palette.FACE),
    (palette.HEADER, (46, 64, 108), (39, 40, 44)),
]
_INK_ON_LIGHT = (0, 90, 173)
_THIN = 1.1


def _shade(color, factor):
    return tuple(min(round(channel * factor), 255) for channel in color)


def _union(shapes):
    return reduce(Shape.__or__, shapes)


# Rows


@picture(32, 72, frames=4)
def row_background(canvas, look):
    for band, color in enumerate(_ROW_COLORS[look]):
        top = 24 * band
        paint = gradient((0, top), _shade(color, 1.06), (0, top + 24), _shade(color, 0.94))
        canvas.fill(rect(0, top, 32, 24), paint)
        canvas.fill(rect(30, top, 1, 24), _shade(color, 0.6))
        canvas.fill(rect(31, top, 1, 24), _shade(color, 1.2))


@picture(7, 7, frames=6)
def expand_arrow(canvas, frame):
    down, right = polygon((0, 1), (7, 1), (3.5, 6.5)), polygon((1, 0), (6.5, 3.5), (1, 7))
    color = (palette.ICON, palette.BRIGHT, palette.MUTED)[frame // 2]
    canvas.fill(right if frame % 2 else down, color)


@picture(12, 12, frames=2)
def enable(canvas, enabled):
    canvas.fill(circle(6, 6, 5.5), palette.WELL)
    canvas.fill(circle(6, 6, 5.5).outline(1), palette.BORDER)
    if enabled:
        canvas.fill(circle(6, 6, 3.2), palette.ACCENT)


@picture(16, 16)
def remove(canvas):
    canvas.fill(line((5, 5), (11, 11)) | line((11, 5), (5, 11)), palette.ICON)


@picture(18, 54)
def remove_backdrop(canvas):
    for frame, alpha in enumerate((0.4, 0.25, 0.3)):
        canvas.fill(rect(0, 18 * frame, 18, 18, radius=3), palette.faded(palette.EDGE, alpha))


# Icons, about (16, 10)


def _cube(cx=16):
    corners = [(cx, 2.5), (cx + 7, 6), (cx + 7, 14), (cx, 17.5), (cx - 7, 14), (cx - 7, 6)]
    middle = (cx, 9.5)
    return polygon(*corners), line(corners[5], middle, corners[1], width=_THIN) | line(
        middle, corners[3], width=_THIN
    )


def _model():
    front = circle(20, 13, 5)
    return (polygon((7, 16), (14, 2), (21, 16)) - front.grown(1.2)) | front, None


def _animated_model():
    body, edges = _cube(19)
    trail = _union(line((x, y), (9.5, y), width=_THIN) for x, y in ((6, 6.5), (4, 10.5), (6, 14.5)))
    return body | trail, edges


def _mesh():
    corners = (8, 16), (12, 4), (24, 5), (21, 17)
    edges = line(*corners, corners[0], corners[2], width=_THIN)
    return edges | _union(circle(x, y, 1.8) for x, y in corners), None


def _extrusion():
    letter = rect(9, 5, 12, 3) | rect(13, 5, 4, 13)
    return _union(letter.moved(step / 2, -step / 2) for step in range(6)), letter.grown(1) - letter


def _sphere():
    return circle(16, 10, 7.5), line(*arc_points(16, 9.5, 7.5, 3, 0, 180), width=_THIN)


def _cylinder():
    body = ellipse(16, 5, 6.5, 2.8) | rect(9.5, 5, 13, 10) | ellipse(16, 15, 6.5, 2.8)
    return body, line(*arc_points(16, 5, 6.5, 2.8, 0, 180), width=_THIN)


def _tube():
    body, rim = _cylinder()
    return body - ellipse(16, 4.8, 3.8, 1.3), rim


def _torus():
    return ellipse(16, 10, 9, 6) - ellipse(16, 9.2, 4, 1.8), None


def _cone():
    return polygon((16, 2), (23, 15), (9, 15)) | ellipse(16, 15, 7, 2.8), None


def _plane():
    return polygon((11, 6), (25, 6), (21, 15), (7, 15)), None


def _capsule():
    return line((12.5, 13.5), (19.5, 6.5), width=8.5), line((12, 6), (20, 14), width=_THIN)


def _star():
    angles = ((math.radians(36 * i), 3.8 if i % 2 else 8.8) for i in range(10))
    return polygon(*((16 + r * math.sin(a), 10.8 - r * math.cos(a)) for a, r in angles)), None


def _gear():
    teeth = _union(rect(14.3, 2, 3.4, 16).rotated(45 * i, 16, 10) for i in range(4))
    return (circle(16, 10, 5.8) | teeth) - circle(16, 10, 2.6), None


_TYPE_ICONS = [
    _model, _animated_model, _mesh, _extrusion, _cube, _sphere, _cylinder,
    _tube, _torus, _cone, _plane, _capsule, _star, _gear,
]


@picture(32, 22, frames=len(_TYPE_ICONS))
def type_icons(canvas, frame):
    body, edges = _TYPE_ICONS[frame]()
    canvas.fill(body - edges if edges else body, palette.ICON)


def _folder():
    return rect(8, 3, 7, 5, radius=1) | rect(8, 5, 16, 12, radius=1.5)


@picture(32, 22)
def folder_icon(canvas):
    canvas.fill(_folder(), _shade(palette.YELLOW, 0.75))
    canvas.fill(rect(8, 7, 16, 10, radius=1.5), palette.YELLOW)


# Output groups


def _light_field(canvas, height):
    canvas.clear(gradient((0, 0), palette.BRIGHT, (0, height), palette.LIGHT_TOP))


def _digit(group, x, y):
    return text(str(group + 1), x, y, width=1.3, align="center")


@picture(53, 16)
def group_button(canvas):
    canvas.fill(rect(0, 0, 53, 16, radius=2), palette.EDGE)
    canvas.fill(rect(35, 1, 17, 14, radius=1), palette.RAISED)
    canvas.fill(polygon((39.5, 6), (47.5, 6), (43.5, 10.5)), palette.ICON)


@picture(33, 14, frames=8)
def group_indicator(canvas, frame):
    several, none = 5, 6
    dash = rect(12, 6, 9, 2)
    if frame == none:
        canvas.clear(palette.BAR)
        canvas.fill(dash, palette.BORDER)
        return
    _light_field(canvas, 14)
    if frame <= several:
        canvas.fill(dash if frame == several else _digit(frame, 17, 3), _INK_ON_LIGHT)


@picture(211, 36)
def chooser_background(canvas):
    canvas.clear(palette.PANEL)
    canvas.fill(rect(0, 0, 211, 36).outline(1), palette.BORDER)
    for group in range(5):
        left = 14 + 31 * group
        canvas.fill(rect(left, 10, 29, 15), palette.EDGE)
        canvas.fill(rect(left + 1, 11, 27, 13), palette.FACE)
        canvas.fill(_digit(group, left + 14, 14), palette.ICON)
    canvas.fill(rect(178, 8, 19, 19), palette.EDGE)


@picture(27, 13, frames=5)
def chooser_groups(canvas, group):
    _light_field(canvas, 13)
    canvas.fill(_digit(group, 13, 3), _INK_ON_LIGHT)


@picture(17, 34, frames=2)
def chooser_emitter(canvas, emits):
    angles = (math.radians(60 * i) for i in range(6))
    sparks = _union(circle(8.5 + 5.3 * math.sin(a), 8.5 + 5.3 * math.cos(a), 1.2) for a in angles)
    canvas.clear(palette.FACE)
    for top in (0, 17):
        icon = (sparks | circle(8.5, 8.5, 2.4)).moved(0, top)
        canvas.fill(icon, palette.ACCENT if emits else palette.MUTED)


# The footer


def _footer_button(canvas, active=False):
    face = rect(0, 0, canvas.width, canvas.height, radius=2)
    canvas.fill(face, palette.WELL if active else palette.BAR)
    canvas.fill(face.outline(1), palette.WELL)
    return palette.ACCENT if active else palette.ICON


@picture(24, 26)
def new_folder(canvas):
    plus = rect(8, 13, 8, 2) | rect(11, 10, 2, 8)
    canvas.fill(_folder().moved(-4, 3) - plus, _footer_button(canvas))


@picture(30, 26, frames=2)
def material_view(canvas, active):
    canvas.fill(circle(15, 13, 7.5) - circle(12.5, 10.3, 2), _footer_button(canvas, active))


@picture(30, 26, frames=2)
def mesh_view(canvas, active):
    canvas.fill(_mesh()[0].moved(-1, 2.5), _footer_button(canvas, active))


@picture(110, 26)
def add_to_group_badge(canvas):
    canvas.fill(rect(0, 0, 110, 26, radius=2), palette.HEADER)
