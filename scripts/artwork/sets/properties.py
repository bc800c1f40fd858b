"""The pictures of the property editor: its section icons, its texture rows and their popup."""

from functools import reduce

from artwork import palette
from artwork.canvas import gradient, picture
from artwork.shapes import Shape, arc, arc_points, circle, ellipse, line, polygon, rect

_THIN = 1.1


def _union(shapes):
    return reduce(Shape.__or__, shapes)


def _spokes(count, inner, outer, width=1.3):
    spoke = line((10, 10 - inner), (10, 10 - outer), width=width)
    return _union(spoke.rotated(360 * i / count, 10, 10) for i in range(count))


def _arrow(*points):
    """A line whose last point is the tip."""
    (ax, ay), (bx, by) = points[-2:]
    length = ((bx - ax) ** 2 + (by - ay) ** 2) ** 0.5
    dx, dy = 2.6 * (bx - ax) / length, 2.6 * (by - ay) / length
    head = line((bx - dx - dy, by - dy + dx), (bx, by), (bx - dx + dy, by - dy - dx))
    return line(*points) | head


# Section icons, in a square of 20


def _material_type():
    return circle(10, 10, 7.5) - ellipse(7.5, 7, 2.4, 1.9)


def _basic_settings():
    knobs = (13, 5), (7, 10), (12, 15)
    return _union(line((3, y), (17, y)) | circle(x, y, 2.2) for x, y in knobs)


def _bevel():
    return polygon((3, 17), (3, 9), (9, 3), (17, 3), (17, 17)) - line(
        (7, 18), (7, 10.7), (10.7, 7), (18, 7), width=_THIN
    )


def _surface():
    return line(*arc_points(10, 20, 9, 7, 205, 335), width=1.8) | _arrow((10, 13), (10, 3))


def _reflect_mode():
    return line((2, 16), (18, 16), width=1.8) | _arrow((3.5, 4), (10, 13), (16.5, 4))


def _extrusion():
    front = rect(3, 8, 9, 9)
    return front | line((3.7, 8), (8, 3.5), (16.5, 3.5), (16.5, 12), (12, 16.3)) | line((12, 8), (16.5, 3.5))


def _illumination():
    return circle(10, 10, 3.6) | _spokes(8, 6, 8)


def _uv_mapping():
    cells = (rect(3 + 5 * x, 3 + 5 * y, 5, 5) for x in range(3) for y in range(3) if (x + y) % 2 == 0)
    return rect(3, 3, 15, 15).outline(1) | _union(cells)


def _reflection():
    ball = circle(10, 10, 7.5)
    return ball.outline() | ball & (line((4, 12), (12, 4), width=2.6) | line((7, 15), (15, 7), width=_THIN))


def _refraction():
    return polygon((10, 2.5), (17.5, 17), (2.5, 17)).outline() | line((1, 12), (10, 9), (19, 12))


def _subsurface():
    grains = (6, 11), (10, 13), (14, 11), (7, 15.5), (13, 15.5), (10, 8.5)
    return arc(10, 12, 7.5, 180, 360, width=1.8) | _union(circle(x, y, 1.2) for x, y in grains)


def _tesselation():
    outer = line((10, 3), (18, 16.5), (2, 16.5), (10, 3))
    return outer | line((6, 9.75), (14, 9.75), (10, 16.5), (6, 9.75), width=_THIN)


def _textures():
    hills = polygon((4, 15), (8, 8.5), (11, 12.5), (13, 10.5), (16, 15))
    return rect(2, 3, 16, 14, radius=1.5).outline() | hills | circle(13.5, 7, 1.4)


def _transform():
    return _union(_arrow((10, 10), (10, 2)).rotated(90 * i, 10, 10) for i in range(4))


def _wireframe():
    meridians = line(*arc_points(10, 10, 3.3, 7, 0, 360), width=_THIN)
    return circle(10, 10, 7.8).outline() | meridians | line((3, 10), (17, 10), width=_THIN)


def _animation():
    return circle(10, 10, 7.8).outline() | polygon((8, 6), (14, 10), (8, 14))


def _auxiliary():
    keys = (rect(x - 2.3, y - 2.3, 4.6, 4.6).rotated(45, x, y) for x, y in ((4.5, 14), (15.5, 6)))
    return _union(keys) | line((4.5, 14), (9, 14), (11, 6), (15.5, 6), width=_THIN)


def _shape():
    ball = circle(13, 13, 5)
    return (rect(2, 2, 11, 11) - ball.grown(1.2)) | ball


def _gear_segments():
    return (circle(10, 10, 5.8) | _spokes(8, 5, 6.8, width=3)) - circle(10, 10, 2.6)


def _bevel_outline():
    return rect(2, 2, 16, 16, radius=4).outline() | rect(6, 6, 8, 8, radius=1.5).outline()


def _advanced():
    head = circle(10, 5, 4.4) - rect(8.4, 0, 3.2, 5.5)
    return (head | line((10, 9), (10, 18), width=3)).rotated(45, 10, 10)


def _symmetry():
    right = polygon((12.5, 4), (18.5, 16), (12.5, 16)).outline(_THIN)
    return polygon((7.5, 4), (7.5, 16), (1.5, 16)) | right | line((10, 2), (10, 18), width=_THIN)


# By SectionIcon.
_SECTIONS = [
    _material_type, _basic_settings, _bevel, _surface, None,
    _reflect_mode, _extrusion, _illumination, None, _uv_mapping,
    _reflection, _refraction, _subsurface, _tesselation, _textures,
    _transform, _wireframe, _animation, _auxiliary, _shape,
    _gear_segments, None, _bevel_outline, _advanced, _symmetry,
]


@picture(20, 20, frames=len(_SECTIONS))
def section_icons(canvas, section):
    if _SECTIONS[section]:
        canvas.fill(_SECTIONS[section](), palette.ICON)


@picture(25, 25, frames=len(_SECTIONS))
def shortcut_icons(canvas, section):
    if _SECTIONS[section]:
        canvas.fill(_SECTIONS[section]().moved(2, 3), palette.ICON)


@picture(38, 30)
def shortcut_button(canvas):
    canvas.clear(palette.WELL)
    canvas.fill(rect(0, 0, 38, 30, radius=2), gradient((0, 0), palette.FACE, (0, 30), palette.BAR))


# Texture rows


def _field(canvas, top, bottom):
    field = rect(0, 0, canvas.width, canvas.height, radius=2)
    canvas.fill(field, gradient((0, 0), top, (0, canvas.height), bottom))
    canvas.fill(field.outline(1), palette.EDGE)


@picture(102, 17, frames=2)
def path_face(canvas, empty):
    _field(canvas, *((palette.FACE, palette.BAR) if empty else (palette.LIGHT_TOP, palette.LIGHT_BOTTOM)))


@picture(14, 14, frames=2)
def map_switch(canvas, enabled):
    canvas.fill(circle(7, 7, 6), palette.WELL)
    canvas.fill(circle(7, 7, 6).outline(1), palette.BORDER)
    if enabled:
        canvas.fill(circle(7, 7, 3.5), palette.ACCENT)


# The texture popup


@picture(280, 26)
def path_box(canvas):
    _field(canvas, palette.LIGHT_TOP, palette.LIGHT_BOTTOM)


@picture(28, 27)
def load_texture(canvas):
    _field(canvas, palette.RAISED, palette.FACE)
    canvas.fill(polygon((8.5, 11), (19.5, 11), (14, 17.5)), palette.BRIGHT)


@picture(28, 27)
def reload_texture(canvas):
    _field(canvas, palette.RAISED, palette.FACE)
    head = polygon((21, 6.5), (21, 12.5), (15, 12.5))
    canvas.fill(arc(14, 13.5, 5.8, 30, 320, width=1.8) | head, palette.BRIGHT)


def _handle(canvas, state, color):
    shape = polygon((5.5, -0.5), (11.3, 6), (-0.3, 6))
    canvas.fill(shape, (palette.MUTED, palette.BRIGHT, palette.ACCENT)[state])
    canvas.fill(shape.grown(-0.9), color)


@picture(11, 6, frames=3)
def handle_black(canvas, state):
    _handle(canvas, state, (0, 0, 0))


@picture(11, 6, frames=3)
def handle_middle(canvas, state):
    _handle(canvas, state, (140, 140, 140))


@picture(11, 6, frames=3)
def handle_white(canvas, state):
    _handle(canvas, state, (255, 255, 255))
