"""A picture being drawn, and its PNG file."""

import math
import struct
import zlib


class Canvas:
    """A paint is a colour, or a function from (x, y) to one. Pictures start transparent."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self._pixels = [[(0, 0, 0, 0)] * width for _ in range(height)]  # premultiplied, 0 to 1

    def clear(self, paint):
        """Covers the whole picture."""
        for y in range(self.height):
            for x in range(self.width):
                self._blend(x, y, _color_at(paint, x + 0.5, y + 0.5), 1)

    def fill(self, shape, paint):
        left, top, right, bottom = shape.bounds
        for y in range(max(math.floor(top), 0), min(math.ceil(bottom), self.height)):
            for x in range(max(math.floor(left), 0), min(math.ceil(right), self.width)):
                coverage = min(0.5 - shape.distance(x + 0.5, y + 0.5), 1)
                if coverage > 0:
                    self._blend(x, y, _color_at(paint, x + 0.5, y + 0.5), coverage)

    def paste(self, other, left, top):
        for y, row in enumerate(other._pixels[: self.height - top]):
            for x, color in enumerate(row[: self.width - left]):
                self._blend(left + x, top + y, color, 1)

    def png(self, zoom=1):
        rows = (b"\0" + b"".join(_to_bytes(color) * zoom for color in row) for row in self._pixels)
        header = struct.pack(">2I5B", self.width * zoom, self.height * zoom, 8, 6, 0, 0, 0)
        data = zlib.compress(b"".join(row * zoom for row in rows), 9)
        return b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) + _chunk(b"IDAT", data) + _chunk(b"IEND")

    def _blend(self, x, y, color, coverage):
        kept = 1 - color[3] * coverage
        below = self._pixels[y][x]
        self._pixels[y][x] = tuple(new * coverage + old * kept for new, old in zip(color, below))


def picture(width, height, frames=1):
    """Marks `draw(canvas)` as a picture of that size.

    With several frames it is `draw(canvas, frame)`, called for each with a canvas of that size, and
    the frames are placed side by side.
    """

    def mark(draw):
        def render():
            strip = Canvas(width * frames, height)
            for frame in range(frames):
                canvas = Canvas(width, height)
                draw(*((canvas, frame) if frames > 1 else (canvas,)))
                strip.paste(canvas, frame * width, 0)
            return strip

        draw.render = render
        return draw

    return mark


def gradient(start, first, end, last):
    """A paint that goes from colour `first` at the point `start` to `last` at `end`."""
    dx, dy = end[0] - start[0], end[1] - start[1]

    def paint(x, y):
        along = ((x - start[0]) * dx + (y - start[1]) * dy) / (dx * dx + dy * dy)
        along = min(max(along, 0), 1)
        return tuple(a + (b - a) * along for a, b in zip(_with_alpha(first), _with_alpha(last)))

    return paint


def _with_alpha(color):
    return (*color, 255)[:4]


def _color_at(paint, x, y):
    *rgb, alpha = (channel / 255 for channel in _with_alpha(paint(x, y) if callable(paint) else paint))
    return (*(channel * alpha for channel in rgb), alpha)


def _to_bytes(color):
    *rgb, alpha = color
    return bytes(round(255 * min(c, 1)) for c in (*(c / (alpha or 1) for c in rgb), alpha))


def _chunk(kind, data=b""):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
