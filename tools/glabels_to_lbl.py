#!/usr/bin/env python3
"""Writes the label-stock library: one plain .lbl layout library file per brand (docs/label-layout-library.md)
from the label templates of Debian's glabels-data package.

Usage: glabels_to_lbl.py <templates folder> <output folder>

Every template with one rectangular or round label kind in one grid becomes a layout named by its part number
and description; equivalent parts ("equiv") get the layout of the part they name. The stock's markup (margins,
lines, rectangles, circles) becomes annotations. Templates the format cannot express (several label kinds or
grids on one sheet, elliptical and CD labels) are skipped; the summary says how many and why.
"""
import re
import struct
import sys
import xml.etree.ElementTree as ElementTree
from collections import Counter, defaultdict
from pathlib import Path

TWIPS = {'pt': 20.0, 'in': 1440.0, 'mm': 1440.0 / 25.4, 'cm': 1440.0 / 2.54, 'pc': 240.0}
HEADER, RECORD, BLOCK, MAX_NAME = 57, 60, 46, 47
SHAPE_RECTANGLE, SHAPE_ROUNDED, SHAPE_ROUND = 0, 1, 2
TYPE_LASER, TYPE_THERMAL = 0, 4
THERMAL_BRANDS = {'dymo', 'brother', 'seiko'}
MARKUP_GREY = (0xA0, 0xA0, 0xA0)


def twips(value):
    """A glabels length ("2.5in", "3.2mm", "5" points) in whole twips, half away from zero."""
    match = re.fullmatch(r'\s*([-+]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][-+]?[0-9]+)?)\s*([a-z]*)\s*', value or '')
    if not match or (match.group(2) and match.group(2) not in TWIPS):
        raise ValueError(f'unknown length {value!r}')
    exact = float(match.group(1)) * TWIPS[match.group(2) or 'pt']
    return int(exact + 0.5) if exact >= 0 else -int(-exact + 0.5)


def fixed_text(text, width=48):
    data = text.encode('cp1252', errors='replace')[:width - 1]
    return data + b'\0' * (width - len(data))


def annotation(kind, ltrb, corner=(0, 0), rgb=MARKUP_GREY, pen=10, line=0, text=''):
    data = text.encode('cp1252', errors='replace') or b'\0'
    clamp = [max(-0x7FFFFFFF, min(0x7FFFFFFF, v)) for v in ltrb]
    corner = [max(0, min(0xFFFF, v)) for v in corner]
    return struct.pack('<BHH4i2H4BHBB', kind, 33 + len(data), 0, *clamp, *corner, *rgb, 0, pen, line, 0) + data


class Skipped(Exception):
    pass


def markup_annotations(label, shape, width, height):
    out = []
    for markup in label:
        tag = markup.tag
        if tag == 'Markup-margin':
            m = twips(markup.get('size', '0'))
            box = (m, m, width - m, height - m)
            if shape == SHAPE_ROUND or label.tag == 'Label-round':
                out.append(annotation(2, box))
            else:
                r = max(0, twips(label.get('round', '0')) - m)
                out.append(annotation(0, box, corner=(2 * r, 2 * r)))
        elif tag == 'Markup-line':
            x1, y1, x2, y2 = (twips(markup.get(k, '0')) for k in ('x1', 'y1', 'x2', 'y2'))
            out.append(annotation(1, (x1, y1, x2, y2)))
        elif tag == 'Markup-rect':
            x, y, w, h = (twips(markup.get(k, '0')) for k in ('x1', 'y1', 'w', 'h'))
            r = twips(markup.get('r', '0'))
            out.append(annotation(0, (x, y, x + w, y + h), corner=(2 * r, 2 * r)))
        elif tag == 'Markup-circle':
            x, y, r = (twips(markup.get(k, '0')) for k in ('x0', 'y0', 'radius'))
            out.append(annotation(2, (x - r, y - r, x + r, y + r)))
    return out


def convert_template(template, paper_sizes):
    """The layout block with its annotations, or Skipped with the reason."""
    size = template.get('size', '')
    if size in paper_sizes:
        page = paper_sizes[size]
    elif template.get('width') and template.get('height'):
        page = (twips(template.get('width')), twips(template.get('height')))
    else:
        raise Skipped(f'page size "{size}" unknown')
    labels = [child for child in template if child.tag.startswith('Label-')]
    if len(labels) != 1:
        raise Skipped('several label sizes on one sheet')
    label = labels[0]
    layouts = label.findall('Layout')
    if len(layouts) != 1:
        raise Skipped('several label grids on one sheet')
    layout = layouts[0]
    if label.tag == 'Label-rectangle':
        width, height = twips(label.get('width')), twips(label.get('height'))
        shape = SHAPE_ROUNDED if twips(label.get('round', '0')) > 0 else SHAPE_RECTANGLE
    elif label.tag == 'Label-round':
        width = height = 2 * twips(label.get('radius'))
        shape = SHAPE_ROUND
    else:
        raise Skipped(f'{label.tag[6:]} labels (a shape the format lacks)')
    nx, ny = int(layout.get('nx', '1')), int(layout.get('ny', '1'))
    if not (1 <= nx <= 0xFFFF and 1 <= ny <= 0xFFFF) or width <= 0 or height <= 0:
        raise Skipped('empty or oversized grid')
    x0, y0 = twips(layout.get('x0', '0')), twips(layout.get('y0', '0'))
    dx = twips(layout.get('dx')) if layout.get('dx') else width
    dy = twips(layout.get('dy')) if layout.get('dy') else height
    annotations = markup_annotations(label, shape, width, height)
    if shape == SHAPE_ROUND and dy != height:
        # The format's round label is as wide as the vertical repeat; a circle on a wider pitch stands in a
        # square cell of its own diameter with its outline drawn.
        shape = SHAPE_RECTANGLE
        annotations.insert(0, annotation(2, (0, 0, width, height)))
    brand = template.get('brand', '').lower()
    label_type = TYPE_THERMAL if brand in THERMAL_BRANDS else TYPE_LASER
    fields = struct.pack('<IBBiiHHiiiiiiHH', 0, label_type, shape, height, width, nx, ny, y0, x0, dx, dy, *page,
                         len(annotations), 0)
    return fields + b''.join(annotations)


def layout_name(part, description):
    name = f'{part} - {description}' if description else part
    return name.encode('cp1252', errors='replace').decode('cp1252')[:MAX_NAME]


def library_file(title, layouts):
    out = bytearray(fixed_text(title) + b'\0' + b'lbl\0' + b'\0\0' + bytes([5, 0]))
    for index, (name, body) in enumerate(layouts):
        at = len(out)
        following = at + RECORD + len(body) if index + 1 < len(layouts) else 0
        out += fixed_text(name) + b'\0\0\0' + struct.pack('<II', at + RECORD, following) + b'\5'
        out += body
    return bytes(out)


def file_name_of_brand(brand):
    return re.sub(r'[^A-Za-z0-9]+', '_', brand).strip('_').upper() or 'BRAND'


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    source, target = Path(argv[1]), Path(argv[2])
    paper_sizes = {}
    for paper in ElementTree.parse(source / 'paper-sizes.xml').getroot().iter('Paper-size'):
        if paper.get('width') and paper.get('height'):
            paper_sizes[paper.get('id')] = (twips(paper.get('width')), twips(paper.get('height')))

    blocks = {}  # (brand, part) -> block bytes
    brands = defaultdict(list)  # brand -> [(name, block)]
    names = defaultdict(set)
    skipped = Counter()
    pending_equivalents = []
    for path in sorted(source.glob('*-templates.xml')):
        for template in ElementTree.parse(path).getroot().iter('Template'):
            brand, part = template.get('brand', '').strip(), template.get('part', '').strip()
            if not brand or not part:
                skipped['no brand or part'] += 1
                continue
            if template.get('equiv'):
                pending_equivalents.append((brand, part, template.get('equiv').strip(), template))
                continue
            try:
                block = convert_template(template, paper_sizes)
            except Skipped as reason:
                skipped[str(reason)] += 1
                continue
            except (ValueError, TypeError) as error:
                skipped[f'unreadable template ({error})'] += 1
                continue
            blocks[(brand, part)] = (block, template.get('_description', ''))
            add_layout(brands, names, skipped, brand, layout_name(part, template.get('_description', '')), block)
    for brand, part, equiv, template in pending_equivalents:
        original = blocks.get((brand, equiv))
        if not original:
            skipped['equivalent of a part that was not converted'] += 1
            continue
        block, description = original
        add_layout(brands, names, skipped, brand, layout_name(part, description), block)

    target.mkdir(parents=True, exist_ok=True)
    files = 0
    for brand, layouts in sorted(brands.items()):
        title = brand.encode('cp1252', errors='replace').decode('cp1252')[:MAX_NAME]
        out = target / f'{file_name_of_brand(brand)}.lbl'
        if out.name == 'USER.LBL':
            out = target / 'USER_BRAND.lbl'
        out.write_bytes(library_file(title, layouts))
        files += 1
    written = sum(len(layouts) for layouts in brands.values())
    print(f'glabels_to_lbl: {files} brands, {written} layouts written, {sum(skipped.values())} templates skipped')
    for reason, count in skipped.most_common():
        print(f'  skipped {count}: {reason}')
    return 0


def add_layout(brands, names, skipped, brand, name, block):
    if name.casefold() in names[brand]:
        skipped['same name as another layout of the brand'] += 1
        return
    names[brand].add(name.casefold())
    brands[brand].append((name, block))


if __name__ == '__main__':
    sys.exit(main(sys.argv))
