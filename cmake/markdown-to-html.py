#!/usr/bin/env python3
"""Turns the help pages, written in Markdown, into HTML pages that any browser shows, at build
time, with Python-Markdown and its tables and fenced code. A link to a Markdown page leads to its
HTML page, in the same folder as every other page, and a heading's anchor is its text in lower case
with a dash for each run of other characters, so that "Files & folders" is "#files-folders".

    markdown-to-html.py OUTPUT_FOLDER PAGE.md... [PICTURE...]
"""
import html
import os
import re
import sys

import markdown
from markdown.extensions import Extension
from markdown.inlinepatterns import BACKTICK_RE, BacktickInlineProcessor, SimpleTagInlineProcessor
from markdown.treeprocessors import Treeprocessor
from markdown.util import STX, ETX, AtomicString, code_escape

STYLE = """
body { font: 15px/1.5 "DejaVu Sans", sans-serif; max-width: 52em; margin: 2em auto; padding: 0 1em;
       color: #222; background: #fdfdfd; }
h1, h2, h3 { line-height: 1.2; }
code, pre { font: 13px "DejaVu Sans Mono", monospace; background: #f0f0f0; }
pre { padding: 0.6em; overflow-x: auto; }
table { border-collapse: collapse; margin: 1em 0; }
th, td { border: 1px solid #ccc; padding: 0.3em 0.6em; text-align: left; vertical-align: top; }
img { max-width: 100%; }
"""


def Anchor(text, separator):
    return re.sub(r"[^a-z0-9]+", separator, text.lower()).strip(separator)


def Target(address, linked):
    """Pages lie side by side, so a link keeps only its leaf."""
    if re.match(r"[a-z]+:", address):
        return address
    path, _, anchor = address.partition("#")
    leaf = os.path.basename(path)
    if leaf.endswith(".md"):
        leaf = leaf[:-3] + ".html"
    if leaf:
        linked.add(leaf)
    return leaf + ("#" + anchor if anchor else "")


class CodeAsWritten(BacktickInlineProcessor):
    """A code span keeps its blanks, as in "` 10`", but for one space on both sides of it. A bar
    that it escapes, so that a table's cell holds it, is a bar."""

    def handleMatch(self, m, data):
        element, start, end = super().handleMatch(m, data)
        if m.group(3):
            code = m.group(3).replace("\\|", "|")
            if len(code) > 2 and code.startswith(" ") and code.endswith(" ") and code.strip():
                code = code[1:-1]
            element.text = AtomicString(code_escape(code))
        return element, start, end


class SideBySide(Treeprocessor):
    """Leads each link and picture to the leaf that the build puts beside the page."""

    def __init__(self, md, linked):
        super().__init__(md)
        self.linked = linked

    def run(self, root):
        for element in root.iter():
            attribute = {"a": "href", "img": "src"}.get(element.tag)
            if attribute and element.get(attribute) is not None:
                element.set(attribute, Target(element.get(attribute), self.linked))


class Pages(Extension):
    def __init__(self, linked):
        super().__init__()
        self.linked = linked

    def extendMarkdown(self, md):
        # A star marks emphasis only where it hugs the words, as in "*this*", and never across a
        # code span: one after a key, as in "`zoom`*", marks what can be keyframed, and stays.
        md.inlinePatterns.register(CodeAsWritten(BACKTICK_RE), "backtick", 190)
        md.inlinePatterns.deregister("em_strong")
        md.inlinePatterns.register(
            SimpleTagInlineProcessor(r"(\*\*)(.+?)\*\*", "strong"), "strong", 60)
        not_code = f"[^{STX}{ETX}]"
        md.inlinePatterns.register(SimpleTagInlineProcessor(
            rf"(?<![\w*{ETX}])(\*)(?![\s*])({not_code}+?)(?<![\s*])\*(?![\w*])", "em"), "em", 59)
        # After the inline patterns have made the links.
        md.treeprocessors.register(SideBySide(md, self.linked), "side_by_side", 1)


def Page(source, linked):
    with open(source, encoding="utf-8") as page:
        text = page.read()
    title = next((line[2:] for line in text.splitlines() if line.startswith("# ")), "Help")
    body = markdown.markdown(
        text,
        extensions=["tables", "fenced_code", "sane_lists", "toc", Pages(linked)],
        extension_configs={"toc": {"slugify": Anchor}},
    )
    # Some viewers show the line end after a block's last line as one more line.
    body = body.replace("\n</code></pre>", "</code></pre>")
    return "\n".join([
        "<!DOCTYPE html>",
        '<html lang="en">',
        '<head><meta charset="utf-8">',
        f"<title>{html.escape(title)}</title>",
        f"<style>{STYLE}</style></head>",
        "<body>",
        body,
        "</body>",
        "</html>",
        "",
    ])


def main():
    """Pictures are copied beside the pages by the build; a link to anything else that is not one
    of the pages fails it."""
    folder, sources = sys.argv[1], [s for s in sys.argv[2:] if s.endswith(".md")]
    shipped = {os.path.basename(s) for s in sys.argv[2:] if not s.endswith(".md")}
    os.makedirs(folder, exist_ok=True)
    made, linked = set(), set()
    for source in sources:
        leaf = os.path.basename(source)[:-3] + ".html"
        made.add(leaf)
        with open(os.path.join(folder, leaf), "w", encoding="utf-8") as page:
            page.write(Page(source, linked))
    broken = sorted(linked - made - shipped)
    if broken:
        sys.exit("markdown-to-html.py: the pages lead to " + ", ".join(broken) +
                 ", which are not among them")


if __name__ == "__main__":
    main()
