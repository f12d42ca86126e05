#!/usr/bin/env python3
"""Writes a manual page from one of the repository's Markdown documents, so that the page says
what the document says whenever the document changes. It knows the Markdown the documents use:
headings, paragraphs, fenced code, tables, lists, code spans, emphasis and links.

usage: markdown-to-man.py DOCUMENT PAGE --name NAME --section N --summary TEXT
                          --source TEXT --date TEXT [--see-also PAGE]...
"""
import argparse
import re
import sys


def escaped(text):
    """Text as roff prints it: backslashes shown, no line read as a request."""
    return text.replace("\\", "\\e")


def inline(text):
    """Code spans bold, emphasis italic, links as their text and address."""
    pieces = re.split(r"(`[^`]*`)", text)
    out = []
    for piece in pieces:
        if piece.startswith("`") and piece.endswith("`") and len(piece) >= 2:
            # Never hyphenated: a name copied from the page must work.
            out.append("\\fB\\%" + escaped(piece[1:-1]).replace("-", "\\-") + "\\fR")
            continue
        piece = escaped(piece)
        piece = re.sub(r"\[([^\]]+)\]\(([^)]+)\)", r"\1 <\2>", piece)
        piece = re.sub(r"\*\*([^*]+)\*\*", r"\\fB\1\\fR", piece)
        piece = re.sub(r"(?<![\w*])[*_]([^*_]+)[*_](?![\w*])", r"\\fI\1\\fR", piece)
        out.append(piece)
    return "".join(out)


def line_of(text):
    """One output line of text; a leading dot or quote would be a request."""
    return ("\\&" + text) if text[:1] in (".", "'") else text


def cells(row):
    return [cell.strip() for cell in row.strip().strip("|").split("|")]


# The titles man(7) gives the sections of the manual.
MANUALS = {"1": "User Commands", "5": "File Formats"}


def convert(lines, arguments):
    out = [
        '.TH %s %s "%s" "%s" "%s"'
        % (arguments.name.upper(), arguments.section, arguments.date, arguments.source,
           MANUALS[arguments.section]),
        ".SH NAME",
        "%s \\- %s" % (arguments.name, escaped(arguments.summary)),
    ]
    paragraph = []
    sectioned = [False]

    # What comes before the document's first section describes the whole.
    def section():
        if not sectioned[0]:
            out.append(".SH DESCRIPTION")
            sectioned[0] = True

    def flush():
        if paragraph:
            section()
            out.append(".PP")
            out.extend(line_of(inline(text)) for text in paragraph)
            paragraph.clear()

    in_item = False  # the lines that follow a list item, indented, go on with it
    i = 0
    while i < len(lines):
        text = lines[i].rstrip("\n")
        stripped = text.strip()
        if stripped.startswith("```"):
            flush()
            section()
            in_item = False
            out += [".PP", ".RS", ".nf"]
            i += 1
            while i < len(lines) and not lines[i].strip().startswith("```"):
                out.append(line_of(escaped(lines[i].rstrip("\n"))))
                i += 1
            out += [".fi", ".RE"]
        elif stripped.startswith("#"):
            flush()
            in_item = False
            level = len(stripped) - len(stripped.lstrip("#"))
            title = inline(stripped[level:].strip())
            # The document's own title is the page's name line.
            if level == 2:
                out.append(".SH " + title.upper())
                sectioned[0] = True
            elif level > 2:
                section()
                out.append(".SS " + title)
        elif stripped.startswith("|"):
            flush()
            section()
            in_item = False
            header = cells(stripped)
            i += 2  # the header and the line under it
            while i < len(lines) and lines[i].strip().startswith("|"):
                row = cells(lines[i])
                out += [".TP", line_of(inline(row[0]))]
                described = [inline(row[1])] if len(row) > 1 else []
                described += [
                    "%s: %s" % (escaped(name), inline(cell))
                    for name, cell in zip(header[2:], row[2:])
                ]
                out.append(line_of("; ".join(described)))
                i += 1
            continue
        elif re.match(r"([-*]|\d+\.) ", stripped):
            flush()
            section()
            in_item = True
            out += [".IP \\(bu 2", line_of(inline(re.sub(r"^([-*]|\d+\.) ", "", stripped)))]
        elif not stripped:
            flush()
            in_item = False
        elif in_item:
            out.append(line_of(inline(stripped)))
        else:
            paragraph.append(stripped)
        i += 1
    flush()
    if arguments.see_also:
        out.append(".SH SEE ALSO")
        out.append(",\n".join(".BR %s (%s)" % tuple(page.rstrip(")").split("(")) for page in
                              arguments.see_also))
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("document")
    parser.add_argument("page")
    parser.add_argument("--name", required=True)
    parser.add_argument("--section", required=True, choices=sorted(MANUALS))
    parser.add_argument("--summary", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--date", required=True)
    parser.add_argument("--see-also", action="append", default=[])
    arguments = parser.parse_args()
    with open(arguments.document, encoding="utf-8") as document:
        page = convert(document.readlines(), arguments)
    with open(arguments.page, "w", encoding="utf-8") as output:
        output.write(page)


if __name__ == "__main__":
    sys.exit(main())
