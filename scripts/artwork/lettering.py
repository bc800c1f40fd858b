"""Capitals and digits drawn with lines, for the few pictures that hold a word."""

from functools import reduce

from artwork.shapes import Shape, line

# Strokes on a grid 4 wide and 6 high: each pair of digits is a point, each word a stroke.
_O = "1030414536160501 0110"
_GLYPHS = {
    "A": "062046 1434", "B": "06003041423303 3344453606", "C": "4130100105163645",
    "D": "00304145360600", "E": "40000646 0333", "F": "400006 0333", "G": "41301001051636454323",
    "H": "0006 4046 0343", "I": "1030 2026 1636", "J": "4045361605", "K": "0006 401303 1346",
    "L": "000646", "M": "0600244046", "N": "06004640", "O": _O, "P": "06003041423303",
    "Q": _O + " 2446", "R": "06003041423303 2346", "S": "413010010213334445361605",
    "T": "0040 2026", "U": "000516364540", "V": "002640", "W": "0016223640", "X": "0046 4006",
    "Y": "002340 2326", "Z": "00400646",
    "0": _O, "1": "112026 1636", "2": "01103041420646", "3": "01103041423323 334445361605",
    "4": "36300444", "5": "400002324345361605", "6": "30100105163645443303", "7": "004016",
    "8": "13020110304142331304051636454433", "9": "16364541301001021343",
    "+": "0343 2125", "-": "1333", ".": "2626", "!": "2024 2626", "/": "0640", " ": "",
}
_ADVANCE = 6


def text(words, x, y, height=7, width=1, align="left"):
    """`words` with the top of its capitals at y. Multiples of 6, plus 1, are the crispest heights."""
    unit = (height - width) / 6
    extent = (len(words) * _ADVANCE - 2) * unit + width
    left = x - {"left": 0, "center": round(extent / 2), "right": round(extent)}[align]

    strokes = []
    for index, letter in enumerate(words.upper()):
        corner = left + width / 2 + index * _ADVANCE * unit, y + width / 2
        for stroke in _GLYPHS[letter].split():
            grid = zip(map(int, stroke[::2]), map(int, stroke[1::2]))
            points = [(corner[0] + gx * unit, corner[1] + gy * unit) for gx, gy in grid]
            strokes.append(line(*points, width=width))
    return reduce(Shape.__or__, strokes)
