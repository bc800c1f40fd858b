#!/usr/bin/python3
"""Writes mac-roman-only.ttf: the A, em dash and o acute of Liberation Sans with a Mac Roman character
map alone, as old Mac TrueType fonts have. Needs fontTools (`scripts/install-deps --measuring`)."""

import subprocess

from fontTools.subset import Options, Subsetter
from fontTools.ttLib import TTFont
from fontTools.ttLib.tables._c_m_a_p import cmap_format_0

path = subprocess.run(["fc-match", "-f", "%{file}", "Liberation Sans"], check=True,
                      capture_output=True, text=True).stdout
font = TTFont(path)
options = Options()
options.glyph_names = True
options.notdef_outline = True
options.name_IDs = []
options.hinting = False
options.layout_features = []
options.drop_tables += ["FFTM", "GDEF", "GPOS", "GSUB", "gasp", "kern"]
subsetter = Subsetter(options)
subsetter.populate(unicodes=[ord("A"), 0x2014, 0xF3])
subsetter.subset(font)
mac = cmap_format_0(0)
mac.platformID, mac.platEncID, mac.language = 1, 0, 0
mac.cmap = {0x41: "A", 0xD1: "emdash", 0x97: "oacute"}
font["cmap"].tables = [mac]
font["post"].formatType = 3.0
font.save("mac-roman-only.ttf")
