"""The colours of the artwork, as (r, g, b) or (r, g, b, a).

The style: flat shapes and round-ended lines of STROKE on the dark panels, in ICON when idle, ACCENT
when switched on and MUTED when switched off. Other hues only where they carry a meaning.
"""

STROKE = 1.4

# Surfaces, from the deepest to the nearest.
EDGE = (10, 10, 10)
WELL = (17, 18, 20)
HEADER = (27, 28, 31)
PANEL = (30, 31, 34)
BAR = (34, 35, 38)
FACE = (44, 45, 49)
RAISED = (61, 63, 67)
BORDER = (84, 87, 93)

# Ink.
MUTED = (110, 112, 116)
ICON = (178, 181, 185)
BRIGHT = (228, 230, 232)
ACCENT = (116, 200, 243)
SELECTION = (70, 100, 170)

# Light fields, which carry black text.
LIGHT_TOP = (206, 209, 212)
LIGHT_BOTTOM = (170, 174, 178)

# Meanings: the three axes, folders, warnings.
RED = (226, 92, 86)
GREEN = (124, 196, 98)
BLUE = (92, 140, 232)
YELLOW = (226, 190, 96)
ORANGE = (232, 146, 70)


def faded(color, alpha):
    """`color` with an alpha from 0 to 1."""
    return (*color[:3], round(255 * alpha))
