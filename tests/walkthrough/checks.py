#!/usr/bin/env python3
"""What the walk-through of a new user checks in the files that it leaves. Each command prints
what it found and ends with status 1, and a line that says why, when something is not as it should
be.

    checks.py saved SUMMARY.json             the scene that Scene Setup saved, as walkthrough_scene
                                             prints it, after the first session
    checks.py relinked SUMMARY.json FOLDER   every texture now lies in FOLDER
    checks.py render PICTURE.png             the render shows the walk-through's models
    checks.py model FILE.obj                 an exported model with faces
    checks.py assets FOLDER                  writes the block model, its material and texture,
                                             and the cube of one unit
    checks.py bunny FOLDER C4D               copies the C4D sample into the folder, with the
                                             texture that its material names and the samples lack
    checks.py seen SCREEN.png X Y W H        the cube's texture shows in that part of the screen
    checks.py wire SHADED.png WIRE.png X Y W H
                                             the cube shows as lines in the second picture
    checks.py zoomed BEFORE.png AFTER.png NOTCHES X Y W H
                                             the cube grew by that many equal steps of the wheel
    checks.py changed BEFORE.png AFTER.png X Y W H
                                             the pictures differ in that part of the screen
    checks.py same BEFORE.png AFTER.png X Y W H
                                             the pictures are alike in that part of the screen
    checks.py borders SCREEN.png X Y W H     prints where the black borders between panes cross
                                             that band of the screen
    checks.py moved BORDERS BORDERS MOVES... each border moved by the pixels given
    checks.py typed SUMMARY.json             the number typed into the cube's place was kept
    checks.py pasted SUMMARY.json            the second text took the first one's bevel
"""

import json
import shutil
import struct
import sys
import zlib

# The walk-through gives the text's material this diffuse colour in the colour dialog.
CHANGED_COLOUR = (200, 50, 20)
# The two squares of the block's texture.
CHECKER = ((230, 120, 20), (30, 60, 200))
# The texture of the C4D model.
BUNNY_GREY = (128, 128, 128)
# Where the walk-through types the sphere; the gizmo's two drags move it right from there, and the
# undo takes the second back.
SPHERE_TYPED = (0.9, 0.5, 0.0)
SLACK = 0.02
# Typed into the cube's x without a Return, before Ctrl+Enter saved and closed.
CUBE_TYPED_X = 2.5
# One notch of the wheel brings the camera this much closer.
NOTCH_FACTOR = 0.916


class Fault(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise Fault(message)


# Scenes.

def walk(models, parent=None):
    for model in models:
        yield model, parent
        yield from walk(model["children"], model)


def find(scene, name):
    found = [(model, parent) for model, parent in walk(scene["models"]) if model["name"] == name]
    expect(found, f'no model "{name}" in the saved scene')
    return found[0]


def check_saved(summary):
    scene = json.load(open(summary))
    names = [model["name"] for model, _ in walk(scene["models"])]
    print("saved models:", ", ".join(names))

    block, block_folder = find(scene, "block")
    sphere, sphere_folder = find(scene, "Sphere Model")
    text, _ = find(scene, "Extrusion Model")
    expect(block["type"] == 2 and block["path"].endswith("block.obj"),
           f"the block is not the imported OBJ: {block}")
    expect(sphere["type"] == 6, "the sphere is not a parametric shape")
    expect(text["type"] == 3, "the text is not an extrusion of a host layer")
    if any(model["path"].lower().endswith(".c4d") for model, _ in walk(scene["models"])):
        print("the C4D model is in the scene")

    # Grouped: the block and the sphere share a new folder of their own.
    expect(block_folder is not None and block_folder is sphere_folder,
           "the block and the sphere are not in one folder")
    expect(block_folder["type"] == 8, "their folder is no group folder")
    expect(not any(child["name"] == "Extrusion Model" for child in block_folder["children"]),
           "the text went into the new folder as well")

    # The changed colour, and the material dragged onto the sphere.
    materials = {material["name"]: material for material in scene["materials"]}
    changed = [name for name, material in materials.items()
               if tuple(material["color"]) == CHANGED_COLOUR]
    expect(changed, f"no material has the colour {CHANGED_COLOUR}: {list(materials.values())}")
    expect(sphere["materials"] == ["Checker"],
           f'the sphere has {sphere["materials"]}, not the dragged "Checker"')
    checker = materials.get("Checker")
    expect(checker and any(path.endswith("checker.png") for path in checker["textures"]),
           f"the Checker material lost its texture: {checker}")

    # Two drags along x, and one undo.
    x, y, z = sphere["position"]
    print(f"sphere at {x:.3f} {y:.3f} {z:.3f}")
    typed_x, typed_y, typed_z = SPHERE_TYPED
    expect(abs(y - typed_y) < 1e-4 and abs(z - typed_z) < 1e-4,
           "the gizmo moved the sphere off its axis")
    expect(x > typed_x + SLACK, "the gizmo did not move the sphere, or the undo took both drags")


def check_relinked(summary, folder):
    scene = json.load(open(summary))
    textures = [path for material in scene["materials"] for path in material["textures"]]
    print("textures:", ", ".join(textures))
    expect(textures, "the scene has no texture")
    folder = folder.rstrip("/") + "/"
    for path in textures:
        expect(path.startswith(folder), f"{path} is not in {folder}")


def check_typed(summary):
    scene = json.load(open(summary))
    cube, _ = find(scene, "cube")
    print(f'cube at {cube["position"]}')
    expect(abs(cube["position"][0] - CUBE_TYPED_X) < 1e-4,
           f"the typed x {CUBE_TYPED_X} was lost when Ctrl+Enter saved")


def check_pasted(summary):
    scene = json.load(open(summary))
    texts = [model for model, _ in walk(scene["models"]) if model["name"] == "Extrusion Model"]
    print("texts:", [text["materials"] for text in texts])
    expect(len(texts) == 2, f"there are {len(texts)} texts, not two")
    materials = {material["name"]: material for material in scene["materials"]}
    expect(all(tuple(materials[name]["color"]) == CHANGED_COLOUR
               for text in texts for name in text["materials"] if name),
           "the second text did not take the first one's bevel, with its material")


def check_later(summary):
    scene = json.load(open(summary))
    names = [model["name"] for model, _ in walk(scene["models"])]
    print("later models:", ", ".join(names))
    expect(names.count("cube") == 2, "the click on the cube's preset did not add another cube")
    expect(names.count("Walk Ball") == 1, "the chosen shape was not added once, and renamed")


# Pictures.

def read_png(path):
    """Width, height and rows of (r, g, b) of an 8-bit RGB or RGBA PNG."""
    data = open(path, "rb").read()
    expect(data[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is no PNG")
    at, idat = 8, b""
    while at < len(data):
        (length,) = struct.unpack(">I", data[at : at + 4])
        kind, body = data[at + 4 : at + 8], data[at + 8 : at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    expect(depth == 8 and colour in (2, 6) and not interlace, f"{path}: an unexpected PNG kind")
    channels = 3 if colour == 2 else 4
    raw, stride = zlib.decompress(idat), width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1 : (y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x : x + 3]) for x in range(0, stride, channels)])
        previous = line
    return width, height, rows


def hue_class(pixel):
    """Which of the walk-through's colours a lit pixel comes from, by its hue alone."""
    r, g, b = pixel
    high, low = max(pixel), min(pixel)
    if high < 40 or high - low < 0.35 * high:
        return None
    if b == high:
        return "blue"
    if r == high and g > 0.35 * r:
        return "orange"
    if r == high:
        return "red"
    return None


def check_render(path):
    width, height, rows = read_png(path)
    background = rows[0][0]
    counts = {"model": 0, "blue": 0, "orange": 0, "red": 0}
    # The checker is on the block, left of the text, and on the sphere, right of it.
    checker_columns, red_columns = [0] * width, 0
    for row in rows:
        for x, pixel in enumerate(row):
            if max(abs(a - b) for a, b in zip(pixel, background)) > 24:
                counts["model"] += 1
            kind = hue_class(pixel)
            if kind:
                counts[kind] += 1
            if kind in ("blue", "orange"):
                checker_columns[x] += 1
            elif kind == "red":
                red_columns += x
    text_x = red_columns // max(counts["red"], 1)
    counts["block"] = sum(checker_columns[:text_x])
    print(f"{width}x{height}:", ", ".join(f"{count} {kind}" for kind, count in counts.items()))
    area = width * height
    expect(counts["model"] > area // 200, "the render shows next to no model")
    expect(counts["blue"] > area // 2000 and counts["orange"] > area // 2000,
           "the render does not show the checker texture")
    expect(counts["red"] > area // 2000, "the render does not show the changed colour")
    expect(counts["block"] > area // 200, "the render does not show the textured block left of the text")


def crop(path, x, y, width, height):
    _, _, rows = read_png(path)
    return [row[x : x + width] for row in rows[y : y + height]]


def cube_pixels(rows):
    """Where the cube's orange squares show. Nothing else of the preview is orange."""
    return [(x, y) for y, row in enumerate(rows) for x, pixel in enumerate(row)
            if hue_class(pixel) == "orange"]


def check_seen(path, *area):
    rows = crop(path, *map(int, area))
    found = cube_pixels(rows)
    print(f"{path}: {len(found)} pixels of the cube")
    expect(len(found) > len(rows) * len(rows[0]) // 50, "the cube is not seen in the preview")


def check_wire(shaded, wire, *area):
    area = tuple(map(int, area))
    filled, lines = len(cube_pixels(crop(shaded, *area))), len(cube_pixels(crop(wire, *area)))
    print(f"the cube: {filled} pixels shaded, {lines} as wire")
    expect(lines > 0, "the cube is not drawn as wire")
    expect(lines < filled // 3, "the cube's wireframe still covers its faces")


def check_zoomed(before, after, notches, *area):
    area = tuple(map(int, area))

    def width(path):
        found = cube_pixels(crop(path, *area))
        expect(found, f"{path} does not show the cube")
        return max(x for x, _ in found) - min(x for x, _ in found) + 1

    grown, expected = width(after) / width(before), NOTCH_FACTOR ** -int(notches)
    print(f"the cube grew {grown:.3f} times by {notches} notches, {expected:.3f} expected")
    expect(abs(grown / expected - 1) < 0.06, "the notches did not zoom by equal steps")


def check_changed(before, after, *area):
    area = tuple(map(int, area))
    expect(crop(before, *area) != crop(after, *area), f"{after} shows no change")


def check_same(before, after, *area):
    area = tuple(map(int, area))
    expect(crop(before, *area) == crop(after, *area), f"{after} differs from {before}")


# The borders between panes are black, and 4 pixels wide.
BORDER = (0, 0, 0)
BORDER_WIDTH = 4


def check_borders(path, x, y, width, height):
    """Prints the x of each border that crosses the whole band, from the left."""
    rows = crop(path, int(x), int(y), int(width), int(height))
    black = [all(row[column] == BORDER for row in rows) for column in range(int(width))]
    borders, run = [], 0
    for column, is_black in enumerate(black + [False]):
        if is_black:
            run += 1
            continue
        if run == BORDER_WIDTH:
            borders.append(column - run)
        run = 0
    print(" ".join(map(str, borders)))


def check_moved(before, after, *moves):
    before, after = before.split(), after.split()
    print(f"borders {' '.join(before)} became {' '.join(after)}")
    expect(len(before) == len(moves) and len(after) == len(moves),
           f"not {len(moves)} borders in the band")
    for old, new, move in zip(before, after, moves):
        expect(int(new) - int(old) == int(move), f"the border at {old} moved to {new}, not by {move}")


def check_model(path):
    vertices = faces = 0
    for line in open(path):
        vertices += line.startswith("v ")
        faces += line.startswith("f ")
    print(f"{path}: {vertices} vertices, {faces} faces")
    expect(vertices >= 3 and faces >= 1, f"{path} holds no geometry")


def write_png(path, width, height, pixel):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows))
                  + chunk(b"IEND", b""))


def write_tiff(path, width, height, pixel):
    """Uncompressed RGB in one strip: the header, one directory of nine entries, the three
    sample sizes, then the pixels."""
    entries = ((256, 4, 1, width), (257, 4, 1, height), (258, 3, 3, 122), (259, 3, 1, 1),
               (262, 3, 1, 2), (273, 4, 1, 128), (277, 3, 1, 3), (278, 4, 1, height),
               (279, 4, 1, 3 * width * height))
    directory = struct.pack("<H", len(entries))
    directory += b"".join(struct.pack("<HHII", *entry) for entry in entries) + struct.pack("<I", 0)
    pixels = b"".join(bytes(pixel(x, y)) for y in range(height) for x in range(width))
    with open(path, "wb") as out:
        out.write(b"II*\0" + struct.pack("<I", 8) + directory + struct.pack("<HHH", 8, 8, 8) + pixels)


# The block: a long box with a tower on one end, so that a picture shows which way it stands. Its
# units are the composition's pixels, as an imported model's are.
BLOCK_BOXES = (((-60, -30, -30), (60, 30, 30)), ((24, 30, -30), (60, 84, 30)))
# A cube one unit wide, as many files are: imported at its natural size it is small.
CUBE_BOXES = (((-0.5, -0.5, -0.5), (0.5, 0.5, 0.5)),)
# The faces of a box by the corners' bits (x, y, z), each wound against the clock seen from outside,
# with its normal.
BOX_FACES = (((0, 2, 3, 1), (0, 0, -1)), ((4, 5, 7, 6), (0, 0, 1)), ((0, 1, 5, 4), (0, -1, 0)),
             ((2, 6, 7, 3), (0, 1, 0)), ((0, 4, 6, 2), (-1, 0, 0)), ((1, 3, 7, 5), (1, 0, 0)))


def write_box_model(path, library, material, boxes):
    lines = [f"mtllib {library}", "vt 0 0", "vt 1 0", "vt 1 1", "vt 0 1"]
    lines += [f"vn {x} {y} {z}" for _, (x, y, z) in BOX_FACES]
    faces = []
    for box, (low, high) in enumerate(boxes):
        for corner in range(8):
            lines.append("v " + " ".join(str(high[axis] if corner >> axis & 1 else low[axis])
                                         for axis in range(3)))
        for face, (corners, _) in enumerate(BOX_FACES):
            faces.append("f " + " ".join(f"{box * 8 + corner + 1}/{place + 1}/{face + 1}"
                                         for place, corner in enumerate(corners)))
    with open(path, "w") as out:
        out.write("\n".join(lines + [f"usemtl {material}"] + faces) + "\n")


def write_assets(folder):
    """The block, its material and its checker texture; and a cube one unit wide, as many files
    are, with a texture of its own that stays where it is."""
    side, square = 64, 16
    for name in ("checker", "cube"):
        write_png(f"{folder}/{name}.png", side, side,
                  lambda x, y: CHECKER[(x // square + y // square) % 2])
    with open(f"{folder}/block.mtl", "w") as out:
        out.write("newmtl Checker\nKd 1 1 1\nmap_Kd checker.png\n")
    write_box_model(f"{folder}/block.obj", "block.mtl", "Checker", BLOCK_BOXES)
    with open(f"{folder}/cube.mtl", "w") as out:
        out.write("newmtl Cube\nKd 1 1 1\nmap_Kd cube.png\n")
    write_box_model(f"{folder}/cube.obj", "cube.mtl", "Cube", CUBE_BOXES)


def write_bunny(folder, sample):
    shutil.copy(sample, folder)
    write_tiff(f"{folder}/Mat_Color_0.tif", 16, 16, lambda x, y: BUNNY_GREY)


def main():
    command, *arguments = sys.argv[1:]
    commands = {"saved": check_saved, "relinked": check_relinked, "render": check_render,
                "model": check_model, "assets": write_assets, "bunny": write_bunny,
                "seen": check_seen,
                "wire": check_wire, "zoomed": check_zoomed, "changed": check_changed,
                "typed": check_typed, "pasted": check_pasted, "later": check_later,
                "same": check_same, "borders": check_borders, "moved": check_moved}
    try:
        commands[command](*arguments)
    except Fault as fault:
        print(f"walk-through: {fault}", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
