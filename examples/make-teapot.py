#!/usr/bin/env python3
"""Writes teapot.obj and teapot.mtl beside this script: a teapot turned on a lathe, with a spout
swept along a curve and a handle bent on an arc. Every number is here; nothing is read.

    python3 examples/make-teapot.py
"""
import math
import os

SIDES = 32  # Around the lathe and around the swept tubes.

# The outline of the pot and of its lid, (radius, height) from the bottom up.
BODY = [(0.0, 0.0), (0.8, 0.0), (1.05, 0.06), (1.25, 0.25), (1.4, 0.55), (1.45, 0.85),
        (1.38, 1.15), (1.2, 1.4), (1.0, 1.52), (0.92, 1.58), (0.96, 1.62), (0.9, 1.64)]
LID = [(0.92, 1.6), (0.86, 1.7), (0.7, 1.8), (0.45, 1.86), (0.2, 1.88), (0.12, 1.92),
       (0.16, 2.0), (0.14, 2.08), (0.07, 2.12), (0.0, 2.13)]


class Mesh:
    def __init__(self):
        self.vertices, self.uvs, self.groups = [], [], []

    def grid(self, name, rings, closed_around=True):
        """Faces between successive rings of points; each ring has SIDES + 1 points, the last
        repeating the first, so that the texture wraps once."""
        first = len(self.vertices) + 1
        for i, ring in enumerate(rings):
            for j, point in enumerate(ring):
                self.vertices.append(point)
                self.uvs.append((j / SIDES, i / (len(rings) - 1)))
        faces, width = [], SIDES + 1
        for i in range(len(rings) - 1):
            for j in range(SIDES):
                a = first + i * width + j
                faces.append((a, a + 1, a + width + 1, a + width))
        self.groups.append((name, faces))

    def write(self, folder):
        with open(os.path.join(folder, "teapot.obj"), "w") as obj:
            obj.write("# A teapot made by make-teapot.py, free to use for anything.\n")
            obj.write("mtllib teapot.mtl\n")
            for x, y, z in self.vertices:
                obj.write(f"v {x:.4f} {y:.4f} {z:.4f}\n")
            for u, v in self.uvs:
                obj.write(f"vt {u:.4f} {v:.4f}\n")
            for name, faces in self.groups:
                obj.write(f"g {name}\nusemtl {'Knob' if name == 'lid' else 'Glaze'}\n")
                for face in faces:
                    # Counter-clockwise seen from outside.
                    obj.write("f " + " ".join(f"{i}/{i}" for i in reversed(face)) + "\n")
        with open(os.path.join(folder, "teapot.mtl"), "w") as mtl:
            mtl.write("newmtl Glaze\nKd 0.12 0.3 0.55\nKs 0.6 0.6 0.6\nNs 60\n\n")
            mtl.write("newmtl Knob\nKd 0.75 0.72 0.66\nKs 0.4 0.4 0.4\nNs 30\n")


def lathe(outline):
    return [[(r * math.cos(2 * math.pi * j / SIDES), y, r * math.sin(2 * math.pi * j / SIDES))
             for j in range(SIDES + 1)] for r, y in outline]


def sweep(centre, radius, steps):
    """Rings around a curve: `centre(t)` gives a point of the curve for t in [0, 1], `radius(t)`
    the tube's radius there. The curve lies in the plane z = 0."""
    rings = []
    for i in range(steps + 1):
        t = i / steps
        x, y = centre(t)
        ahead = centre(min(t + 1e-3, 1.0))
        behind = centre(max(t - 1e-3, 0.0))
        tx, ty = ahead[0] - behind[0], ahead[1] - behind[1]
        length = math.hypot(tx, ty)
        nx, ny = -ty / length, tx / length  # In the plane, across the curve.
        rings.append([(x + radius(t) * math.cos(a) * nx, y + radius(t) * math.cos(a) * ny,
                       radius(t) * math.sin(a))
                      for a in (2 * math.pi * j / SIDES for j in range(SIDES + 1))])
    return rings


def bezier(p0, p1, p2, p3):
    def at(t):
        s = 1 - t
        return tuple(s**3 * a + 3 * s * s * t * b + 3 * s * t * t * c + t**3 * d
                     for a, b, c, d in zip(p0, p1, p2, p3))
    return at


def main():
    mesh = Mesh()
    mesh.grid("body", lathe(BODY))
    mesh.grid("lid", lathe(LID))
    spout = bezier((1.1, 0.45), (1.9, 0.5), (1.9, 1.2), (2.35, 1.55))
    mesh.grid("spout", sweep(spout, lambda t: 0.26 - 0.15 * t, 24))
    handle_start, handle_end = math.radians(-75), math.radians(95)

    def handle(t):
        a = handle_start + (handle_end - handle_start) * t
        return (-1.3 - 0.55 * math.cos(a), 0.9 + 0.5 * math.sin(a))

    mesh.grid("handle", sweep(handle, lambda t: 0.09, 24))
    mesh.write(os.path.dirname(os.path.abspath(__file__)))


if __name__ == "__main__":
    main()
