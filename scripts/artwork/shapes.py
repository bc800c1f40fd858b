"""Shapes, as signed distances: negative inside. Coordinates are pixel edges, y runs down.

Whole numbers give crisp fills, and halves crisp lines of width 1. Shapes combine: `a | b` is their
union, `a & b` their intersection and `a - b` cuts b out of a.
"""

import math

from artwork.palette import STROKE


class Shape:
    def __init__(self, distance, bounds):
        self.distance = distance
        self.bounds = bounds  # left, top, right, bottom

    def __or__(self, other):
        a, b = self.bounds, other.bounds
        bounds = min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3])
        return Shape(lambda x, y: min(self.distance(x, y), other.distance(x, y)), bounds)

    def __and__(self, other):
        return Shape(lambda x, y: max(self.distance(x, y), other.distance(x, y)), self.bounds)

    def __sub__(self, other):
        return Shape(lambda x, y: max(self.distance(x, y), -other.distance(x, y)), self.bounds)

    def grown(self, by):
        left, top, right, bottom = self.bounds
        bounds = left - by, top - by, right + by, bottom + by
        return Shape(lambda x, y: self.distance(x, y) - by, bounds)

    def outline(self, width=STROKE):
        """A line along the inside of the edge."""
        return self - self.grown(-width)

    def moved(self, dx, dy):
        left, top, right, bottom = self.bounds
        bounds = left + dx, top + dy, right + dx, bottom + dy
        return Shape(lambda x, y: self.distance(x - dx, y - dy), bounds)

    def rotated(self, degrees, cx, cy):
        """Clockwise about (cx, cy)."""
        cos, sin = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
        left, top, right, bottom = self.bounds
        reach = math.hypot(max(cx - left, right - cx), max(cy - top, bottom - cy))

        def distance(x, y):
            x, y = x - cx, y - cy
            return self.distance(cx + x * cos + y * sin, cy - x * sin + y * cos)

        return Shape(distance, (cx - reach, cy - reach, cx + reach, cy + reach))


def rect(x, y, width, height, radius=0):
    def distance(px, py):
        dx = abs(px - x - width / 2) - width / 2 + radius
        dy = abs(py - y - height / 2) - height / 2 + radius
        return math.hypot(max(dx, 0), max(dy, 0)) + min(max(dx, dy), 0) - radius

    return Shape(distance, (x, y, x + width, y + height))


def circle(cx, cy, radius):
    return rect(cx - radius, cy - radius, 2 * radius, 2 * radius, radius)


def ellipse(cx, cy, rx, ry):
    return polygon(*arc_points(cx, cy, rx, ry, 0, 360)[:-1])


def line(*points, width=STROKE):
    """Through the (x, y) points, with round ends and corners."""
    segments = list(zip(points, points[1:]))
    path = Shape(lambda x, y: min(_to_segment(x, y, *s) for s in segments), _bounds_of(points))
    return path.grown(width / 2)


def arc(cx, cy, radius, start, end, width=STROKE):
    """Angles are degrees, clockwise from the right."""
    return line(*arc_points(cx, cy, radius, radius, start, end), width=width)


def polygon(*points):
    edges = list(zip(points, points[1:] + points[:1]))

    def distance(x, y):
        crossings = sum(
            (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay)
            for (ax, ay), (bx, by) in edges
        )
        nearest = min(_to_segment(x, y, *edge) for edge in edges)
        return -nearest if crossings % 2 else nearest

    return Shape(distance, _bounds_of(points))


def arc_points(cx, cy, rx, ry, start, end):
    steps = max(2, round(abs(end - start) / 10))
    angles = (math.radians(start + (end - start) * i / steps) for i in range(steps + 1))
    return [(cx + rx * math.cos(angle), cy + ry * math.sin(angle)) for angle in angles]


def _bounds_of(points):
    xs, ys = zip(*points)
    return min(xs), min(ys), max(xs), max(ys)


def _to_segment(x, y, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    along = ((x - a[0]) * dx + (y - a[1]) * dy) / (dx * dx + dy * dy or 1)
    along = min(max(along, 0), 1)
    return math.hypot(x - a[0] - along * dx, y - a[1] - along * dy)
