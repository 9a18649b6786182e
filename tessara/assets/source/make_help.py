#!/usr/bin/env python3
"""Writes ../Help.pdf and ../Ajuda.pdf from Help.txt and Ajuda.txt (standard library only).

Source format: "# " a title, "## " a heading, any other line a paragraph. Text is set in the
PDF standard fonts Helvetica and Helvetica-Bold with WinAnsi encoding (Portuguese accents).
"""
import os
import textwrap

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.dirname(HERE)
PAGE_W, PAGE_H, MARGIN = 595, 842, 56


def escape(text):
    data = text.encode("cp1252")
    out = ""
    for b in data:
        ch = chr(b)
        if ch in "()\\":
            out += "\\" + ch
        elif b < 32 or b > 126:
            out += "\\%03o" % b
        else:
            out += ch
    return out


def layout(lines):
    """Returns pages, each a list of (font, size, y, text)."""
    pages, page, y = [], [], PAGE_H - MARGIN
    def put(font, size, text, gap):
        nonlocal page, y
        if y - gap < MARGIN:
            pages.append(page)
            page, y = [], PAGE_H - MARGIN
        y -= gap
        page.append((font, size, y, text))
    for line in lines:
        line = line.rstrip("\n")
        if line.startswith("# "):
            put("F2", 18, line[2:], 24)
            y -= 8
        elif line.startswith("## "):
            put("F2", 13, line[3:], 26)
        elif line.strip():
            for part in textwrap.wrap(line, 88):
                put("F1", 10.5, part, 15)
            y -= 4
    pages.append(page)
    return pages


def pdf(pages):
    objects = []
    def add(body):
        objects.append(body)
        return len(objects)
    font1 = add(b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>")
    font2 = add(b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>")
    pages_id = len(objects) + 1 + 2 * len(pages)
    page_ids = []
    for page in pages:
        stream = "".join("BT /%s %g Tf %d %d Td (%s) Tj ET\n" % (f, s, MARGIN, y, escape(t))
                         for f, s, y, t in page).encode("latin-1")
        content = add(b"<< /Length %d >>\nstream\n" % len(stream) + stream + b"endstream")
        page_ids.append(add(("<< /Type /Page /Parent %d 0 R /MediaBox [0 0 %d %d] /Contents %d 0 R "
                             "/Resources << /Font << /F1 %d 0 R /F2 %d 0 R >> >> >>" %
                             (pages_id, PAGE_W, PAGE_H, content, font1, font2)).encode()))
    kids = " ".join("%d 0 R" % i for i in page_ids)
    assert add(("<< /Type /Pages /Kids [%s] /Count %d >>" % (kids, len(page_ids))).encode()) == pages_id
    catalog = add(b"<< /Type /Catalog /Pages %d 0 R >>" % pages_id)
    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root %d 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (
        len(objects) + 1, catalog, xref)
    return bytes(out)


def main():
    for source, target in (("Help.txt", "Help.pdf"), ("Ajuda.txt", "Ajuda.pdf")):
        with open(os.path.join(HERE, source), encoding="utf-8") as f:
            pages = layout(f.readlines())
        with open(os.path.join(ASSETS, target), "wb") as f:
            f.write(pdf(pages))


if __name__ == "__main__":
    main()
