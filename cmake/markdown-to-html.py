#!/usr/bin/env python3
"""Turns the help pages, written in Markdown, into HTML pages that any browser shows, at build
time. It reads what the pages use: headings, paragraphs, lists, tables, fenced code, and inline
code, emphasis, links and pictures. A link to a Markdown page leads to its HTML page, in the same
folder as every other page.

    markdown-to-html.py OUTPUT_FOLDER PAGE.md... [PICTURE...]
"""
import html
import os
import re
import sys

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

INLINE = [
    (re.compile(r"!\[([^\]]*)\]\(([^)]+)\)"), lambda m: f'<img alt="{m[1]}" src="{Target(m[2])}">'),
    (re.compile(r"\[([^\]]+)\]\(([^)]+)\)"), lambda m: f'<a href="{Target(m[2])}">{m[1]}</a>'),
    (re.compile(r"\*\*(.+?)\*\*"), lambda m: f"<strong>{m[1]}</strong>"),
    (re.compile(r"(?<![\w*])\*(?!\s)(.+?)(?<!\s)\*(?![\w*])"), lambda m: f"<em>{m[1]}</em>"),
]


LINKED = set()  # The leaves that the pages lead to, which must be among them.


def Target(address):
    """Pages lie side by side, so a link keeps only its leaf."""
    if re.match(r"[a-z]+:", address):
        return address
    path, _, anchor = address.partition("#")
    leaf = os.path.basename(path)
    if leaf.endswith(".md"):
        leaf = leaf[:-3] + ".html"
    if leaf:
        LINKED.add(leaf)
    return leaf + ("#" + anchor if anchor else "")


def Inline(text):
    """Code spans first, so that nothing inside them is read as markup."""
    parts = re.split(r"(`[^`]*`)", text)
    out = []
    for part in parts:
        if part.startswith("`") and part.endswith("`") and len(part) > 1:
            out.append("<code>" + html.escape(part[1:-1]) + "</code>")
            continue
        part = html.escape(part, quote=False).replace("\\`", "`")
        for pattern, replace in INLINE:
            part = pattern.sub(replace, part)
        out.append(part)
    return "".join(out)


def Cells(line):
    return [cell.strip() for cell in line.strip().strip("|").split("|")]


def Convert(lines):
    body, paragraph, i = [], [], 0

    def EndParagraph():
        if paragraph:
            body.append("<p>" + Inline(" ".join(paragraph)) + "</p>")
            paragraph.clear()

    while i < len(lines):
        line = lines[i]
        if line.startswith("```"):
            EndParagraph()
            end = next(j for j in range(i + 1, len(lines)) if lines[j].startswith("```"))
            body.append("<pre><code>" + html.escape("\n".join(lines[i + 1:end])) + "</code></pre>")
            i = end + 1
        elif heading := re.match(r"(#{1,6}) (.*)", line):
            EndParagraph()
            level = len(heading[1])
            anchor = re.sub(r"[^a-z0-9]+", "-", heading[2].lower()).strip("-")
            body.append(f'<h{level} id="{anchor}">{Inline(heading[2])}</h{level}>')
            i += 1
        elif line.startswith("|"):
            EndParagraph()
            rows = []
            while i < len(lines) and lines[i].startswith("|"):
                if not re.fullmatch(r"[|\s:-]+", lines[i]):
                    rows.append(Cells(lines[i]))
                i += 1
            table = ["<table>", "<tr>" + "".join(f"<th>{Inline(c)}</th>" for c in rows[0]) + "</tr>"]
            for row in rows[1:]:
                table.append("<tr>" + "".join(f"<td>{Inline(c)}</td>" for c in row) + "</tr>")
            body.append("\n".join(table + ["</table>"]))
        elif item := re.match(r"(\s*)([-*]|\d+\.) (.*)", line):
            EndParagraph()
            tag = "ol" if item[2][0].isdigit() else "ul"
            entries = []
            while i < len(lines) and (m := re.match(r"\s*([-*]|\d+\.) (.*)", lines[i])):
                entry = [m[2]]
                i += 1
                # An entry goes on over the indented lines below it.
                while i < len(lines) and lines[i].startswith("  ") and lines[i].strip() and \
                        not re.match(r"\s*([-*]|\d+\.) ", lines[i]):
                    entry.append(lines[i].strip())
                    i += 1
                entries.append("<li>" + Inline(" ".join(entry)) + "</li>")
            body.append(f"<{tag}>\n" + "\n".join(entries) + f"\n</{tag}>")
        elif not line.strip():
            EndParagraph()
            i += 1
        else:
            paragraph.append(line.strip())
            i += 1
    EndParagraph()
    return body


def Page(source):
    with open(source, encoding="utf-8") as page:
        lines = page.read().splitlines()
    title = next((line[2:] for line in lines if line.startswith("# ")), "Help")
    return "\n".join([
        "<!DOCTYPE html>",
        '<html lang="en">',
        '<head><meta charset="utf-8">',
        f"<title>{html.escape(title)}</title>",
        f"<style>{STYLE}</style></head>",
        "<body>",
        *Convert(lines),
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
    made = set()
    for source in sources:
        leaf = os.path.basename(source)[:-3] + ".html"
        made.add(leaf)
        with open(os.path.join(folder, leaf), "w", encoding="utf-8") as page:
            page.write(Page(source))
    broken = sorted(LINKED - made - shipped)
    if broken:
        sys.exit("markdown-to-html.py: the pages lead to " + ", ".join(broken) +
                 ", which are not among them")


if __name__ == "__main__":
    main()
