#!/usr/bin/env python3
"""Draws Fendrilux's button glyphs and application icons.

The pictures are described as vector shapes (signed distance functions) and
rasterised with supersampling, so they stay smooth at their small sizes.  The
build embeds the files this writes; it never runs this script, so rerun it and
commit the results whenever a picture changes.

Only the Python standard library is used, so it runs on any machine.

    python3 tools/draw_pictures.py              # rewrite resources/glyphs and resources/icons
    python3 tools/draw_pictures.py --preview p.png   # also write an enlarged overview
"""

import argparse
import math
import os
import struct
import zlib

SUPERSAMPLE = 8  # sub-samples per pixel along each axis

# Button glyphs are drawn by removing one exact colour, taken from their
# bottom-left pixel.  Anti-aliased edges cannot be partly transparent, so they
# are blended toward the usual button face instead; over a light face that
# leaves no visible fringe.
GLYPH_KEY = (216, 233, 236)
BUTTON_FACE = (240, 240, 240)

# The standard Windows 16-colour palette, in its usual order.
VGA16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER, GREY, RED, LIME, \
    YELLOW, BLUE, FUCHSIA, AQUA, WHITE = VGA16


# ---------------------------------------------------------------- geometry

def _clamp(v, lo, hi):
    return lo if v < lo else hi if v > hi else v


class Shape:
    """A region given by its signed distance: negative inside, in pixels."""

    def __init__(self, sdf):
        self.sdf = sdf

    def __or__(self, other):
        a, b = self.sdf, other.sdf
        return Shape(lambda x, y: min(a(x, y), b(x, y)))

    def __and__(self, other):
        a, b = self.sdf, other.sdf
        return Shape(lambda x, y: max(a(x, y), b(x, y)))

    def __sub__(self, other):
        a, b = self.sdf, other.sdf
        return Shape(lambda x, y: max(a(x, y), -b(x, y)))

    def grown(self, w):
        a = self.sdf
        return Shape(lambda x, y: a(x, y) - w)

    def moved(self, dx, dy):
        a = self.sdf
        return Shape(lambda x, y: a(x - dx, y - dy))

    def placed(self, ox, oy, angle_deg, scale=1.0):
        """Rotates (clockwise on screen), scales and moves a shape drawn around the origin."""
        a = self.sdf
        c, s = math.cos(math.radians(angle_deg)), math.sin(math.radians(angle_deg))

        def sdf(x, y):
            dx, dy = (x - ox) / scale, (y - oy) / scale
            return a(dx * c + dy * s, -dx * s + dy * c) * scale
        return Shape(sdf)

    def normal(self, x, y, eps=0.02):
        """Outward unit normal of the nearest edge."""
        f = self.sdf
        nx = f(x + eps, y) - f(x - eps, y)
        ny = f(x, y + eps) - f(x, y - eps)
        n = math.hypot(nx, ny) or 1.0
        return nx / n, ny / n


def union(*shapes):
    fs = [s.sdf for s in shapes]
    return Shape(lambda x, y: min(f(x, y) for f in fs))


def circle(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r)


def ellipse(cx, cy, rx, ry):
    # Not an exact distance, but good enough for soft highlights.
    k = min(rx, ry)
    return Shape(lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * k)


def box(x0, y0, x1, y1, r=0.0):
    cx, cy, hw, hh = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2

    def sdf(x, y):
        qx = abs(x - cx) - hw + r
        qy = abs(y - cy) - hh + r
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return Shape(sdf)


def _seg_dist(x, y, ax, ay, bx, by):
    ex, ey = bx - ax, by - ay
    t = _clamp(((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey), 0.0, 1.0)
    return math.hypot(x - ax - ex * t, y - ay - ey * t)


def stroke(points, width):
    """A polyline drawn with a round pen."""
    segs = list(zip(points, points[1:]))
    hw = width / 2

    def sdf(x, y):
        return min(_seg_dist(x, y, a[0], a[1], b[0], b[1]) for a, b in segs) - hw
    return Shape(sdf)


def arc(cx, cy, radius, start_deg, sweep_deg, width):
    """An arc drawn with a round pen; angles run clockwise on screen from +x."""
    a0, sweep, hw = math.radians(start_deg), math.radians(sweep_deg), width / 2
    ends = [(cx + radius * math.cos(a), cy + radius * math.sin(a)) for a in (a0, a0 + sweep)]

    def sdf(x, y):
        rel = (math.atan2(y - cy, x - cx) - a0) % (2 * math.pi)
        if rel <= sweep:
            return abs(math.hypot(x - cx, y - cy) - radius) - hw
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - hw
    return Shape(sdf)


def polygon(pts):
    n = len(pts)

    def sdf(x, y):
        d = (x - pts[0][0]) ** 2 + (y - pts[0][1]) ** 2
        inside = False
        j = n - 1
        for i in range(n):
            (xi, yi), (xj, yj) = pts[i], pts[j]
            ex, ey = xj - xi, yj - yi
            wx, wy = x - xi, y - yi
            t = _clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0, 1.0)
            d = min(d, (wx - ex * t) ** 2 + (wy - ey * t) ** 2)
            if (yi > y) != (yj > y) and x < xi + (y - yi) * ex / ey:
                inside = not inside
            j = i
        return -math.sqrt(d) if inside else math.sqrt(d)
    return Shape(sdf)


# ---------------------------------------------------------------- paint

def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def solid(colour, alpha=1.0):
    c = (colour[0], colour[1], colour[2], alpha)
    return lambda x, y: c


def linear(p0, c0, p1, c1, alpha=1.0):
    """Gradient from colour c0 at point p0 to c1 at point p1."""
    dx, dy = p1[0] - p0[0], p1[1] - p0[1]
    ll = dx * dx + dy * dy

    def paint(x, y):
        t = _clamp(((x - p0[0]) * dx + (y - p0[1]) * dy) / ll, 0.0, 1.0)
        return mix(c0, c1, t) + (alpha,)
    return paint


def radial(centre, radius, c0, c1, alpha=1.0):
    def paint(x, y):
        t = _clamp(math.hypot(x - centre[0], y - centre[1]) / radius, 0.0, 1.0)
        return mix(c0, c1, t) + (alpha,)
    return paint


def fading(colour, p0, a0, p1, a1):
    """One colour whose opacity runs from a0 at p0 to a1 at p1."""
    dx, dy = p1[0] - p0[0], p1[1] - p0[1]
    ll = dx * dx + dy * dy

    def paint(x, y):
        t = _clamp(((x - p0[0]) * dx + (y - p0[1]) * dy) / ll, 0.0, 1.0)
        return (colour[0], colour[1], colour[2], a0 + (a1 - a0) * t)
    return paint


LIGHT = (-0.6, -0.8)  # toward the light: from the upper left, as Windows draws


def bevel(paint, shape, width, lift=0.55, shade=0.35):
    """Lightens edges that face the light and darkens those turned away,
    so a flat fill reads as a rounded, raised surface."""
    def bevelled(x, y):
        r, g, b, a = paint(x, y)
        depth = -shape.sdf(x, y)
        if depth < width:
            nx, ny = shape.normal(x, y)
            k = (nx * LIGHT[0] + ny * LIGHT[1]) * (1.0 - depth / width)
            if k > 0:
                r, g, b = mix((r, g, b), (255, 255, 255), k * lift)
            else:
                r, g, b = mix((r, g, b), (0, 0, 0), -k * shade)
        return (r, g, b, a)
    return bevelled


# ---------------------------------------------------------------- raster

def render(width, height, layers, flat=False, scale=1.0):
    """Rasterises (shape, paint) layers, painted in order, into straight-alpha
    RGBA floats.  With flat, each pixel takes the single colour that covers
    most of it instead of an average, which keeps palette images free of
    in-between shades.  The layers are drawn in 96-dpi pixels; scale enlarges
    them for a finer screen, sampled afresh at each of its pixels."""
    n = SUPERSAMPLE
    offs = [(i + 0.5) / n for i in range(n)]
    out = []
    for py in range(height):
        row = []
        for px in range(width):
            sr = sg = sb = sa = 0.0
            votes = {}
            for oy in offs:
                y = (py + oy) / scale
                for ox in offs:
                    x = (px + ox) / scale
                    r = g = b = a = 0.0  # premultiplied
                    for shape, paint in layers:
                        if shape.sdf(x, y) < 0.0:
                            cr, cg, cb, ca = paint(x, y)
                            r = cr * ca + r * (1 - ca)
                            g = cg * ca + g * (1 - ca)
                            b = cb * ca + b * (1 - ca)
                            a = ca + a * (1 - ca)
                    if flat:
                        key = (round(r / a), round(g / a), round(b / a)) if a >= 0.5 else None
                        votes[key] = votes.get(key, 0) + 1
                    else:
                        sr += r
                        sg += g
                        sb += b
                        sa += a
            if flat:
                best = max(votes, key=votes.get)
                row.append((0.0, 0.0, 0.0, 0.0) if best is None else best + (1.0,))
            else:
                k = n * n
                if sa <= 0.0:
                    row.append((0.0, 0.0, 0.0, 0.0))
                else:
                    row.append((sr / sa, sg / sa, sb / sa, sa / k))
        out.append(row)
    return out


def _byte(v):
    return int(_clamp(round(v), 0, 255))


def glyph_pixels(rgba):
    """Flattens a picture for a colour-keyed button glyph."""
    rows = []
    for row in rgba:
        out = []
        for r, g, b, a in row:
            if a < 0.04:
                out.append(GLYPH_KEY)
                continue
            c = tuple(_byte(v) for v in mix(BUTTON_FACE, (r, g, b), a))
            if c == GLYPH_KEY:  # would be punched out with the background
                c = (c[0] + 1, c[1], c[2])
            out.append(c)
        rows.append(out)
    return rows


# ---------------------------------------------------------------- file formats

def bmp24(rows):
    h, w = len(rows), len(rows[0])
    stride = (w * 3 + 3) & ~3
    data = bytearray()
    for row in reversed(rows):  # bottom-up
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        data += line + bytes(stride - len(line))
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    head = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(data), 0, 0, 14 + len(info))
    return head + info + bytes(data)


def _and_mask(opaque):
    """1-bpp mask, bottom-up, rows padded to 4 bytes; a set bit is transparent."""
    w = len(opaque[0])
    stride = ((w + 31) // 32) * 4
    data = bytearray()
    for row in reversed(opaque):
        line = bytearray(stride)
        for x, solid_px in enumerate(row):
            if not solid_px:
                line[x >> 3] |= 0x80 >> (x & 7)
        data += line
    return bytes(data)


def icon_image_32(rgba):
    h, w = len(rgba), len(rgba[0])
    xor = bytearray()
    opaque = []
    for row in reversed(rgba):
        for r, g, b, a in row:
            ab = _byte(a * 255)
            if ab == 0:
                xor += bytes(4)
            else:
                xor += bytes((_byte(b), _byte(g), _byte(r), ab))
    for row in rgba:
        opaque.append([_byte(a * 255) > 0 for _, _, _, a in row])
    mask = _and_mask(opaque)
    info = struct.pack('<IiiHHIIiiII', 40, w, h * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return info + bytes(xor) + mask


def icon_image_4(indices, opaque):
    h, w = len(indices), len(indices[0])
    stride = ((w * 4 + 31) // 32) * 4
    palette = b''.join(bytes((b, g, r, 0)) for r, g, b in VGA16)
    xor = bytearray()
    for row in reversed(indices):
        line = bytearray(stride)
        for x, i in enumerate(row):
            line[x >> 1] |= i << (0 if x & 1 else 4)
        xor += line
    mask = _and_mask(opaque)
    info = struct.pack('<IiiHHIIiiII', 40, w, h * 2, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    return info + palette + bytes(xor) + mask


def ico(images):
    """images: (width, height, colour_count, bit_count, image bytes)."""
    head = struct.pack('<HHH', 0, 1, len(images))
    offset = len(head) + 16 * len(images)
    entries, bodies = b'', b''
    for w, h, colours, bits, body in images:
        entries += struct.pack('<BBBBHHII', w % 256, h % 256, colours, 0, 1, bits,
                               len(body), offset)
        offset += len(body)
        bodies += body
    return head + entries + bodies


def png(rows):
    """RGB rows to a PNG, for the preview only."""
    h, w = len(rows), len(rows[0])
    raw = b''.join(b'\0' + bytes(v for px in row for v in px) for row in rows)

    def chunk(tag, data):
        return (struct.pack('>I', len(data)) + tag + data
                + struct.pack('>I', zlib.crc32(tag + data) & 0xffffffff))
    return (b'\x89PNG\r\n\x1a\n'
            + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


# ---------------------------------------------------------------- pictures

GOLD_LIGHT = (255, 230, 126)
GOLD_DARK = (226, 158, 30)
GOLD_EDGE = (116, 72, 6)
GOLD_SHINE = (255, 250, 214)


class Key:
    """A key lying along +x with its bow centred on the origin and its teeth
    toward +y, in pixels at scale 1.  After placing it at -45 degrees the bow
    sits lower left, the teeth point lower right and the light, which comes
    from the upper left, falls on the shaft's -y side."""

    def __init__(self, length=23.5, bow=6.2, hole=2.7, shaft=1.9, teeth=True,
                 bit=(10.0, 5.0)):
        tip = length
        bow_shape = circle(0, 0, bow) - circle(0, 0, hole)
        collar = box(bow - 1.6, -shaft - 1.1, bow + 1.4, shaft + 1.1, 0.6)
        blade = box(bow - 1.6, -shaft, tip, shaft, 0.5)
        # The notch is wide enough to stay open once the outline is drawn round it.
        bit = box(tip - bit[0], 0.0, tip, shaft + bit[1], 0.5)
        if teeth:
            bit = bit - box(tip - 6.6, shaft + 1.7, tip - 2.8, shaft + 9.0, 0.4)
        self.shape = bow_shape | collar | blade | bit
        # Where the light catches: a streak along the top of the shaft and
        # an arc around the upper rim of the bow.
        mid = (bow + hole) / 2
        self.shine = (box(bow + 1.8, -shaft + 0.45, tip - 1.2, -shaft + 1.15, 0.35)
                      | arc(0, 0, mid + 0.9, 215, 95, 0.8))


def key_layers(key, placement, edge=1.0, flat=False):
    """Outline, bevelled fill and shine of a key; placement is (x, y, angle, scale)."""
    shape = key.shape.placed(*placement)
    outline = shape.grown(edge)
    if flat:
        return [(outline, solid(OLIVE)), (shape, solid(YELLOW))]
    x, y, angle, scale = placement
    # The fill darkens along the key, away from the light at the bow's upper left.
    a = math.radians(angle)
    far = (x + 26 * scale * math.cos(a), y + 26 * scale * math.sin(a) + 8 * scale)
    fill = linear((x - 4 * scale, y - 10 * scale), GOLD_LIGHT, far, GOLD_DARK)
    return [
        (outline, solid(GOLD_EDGE)),
        (shape, bevel(fill, shape, 1.5 * max(scale, 0.6), lift=0.6, shade=0.5)),
        (key.shine.placed(*placement), solid(GOLD_SHINE, 0.75)),
    ]


def scaled(length, scale):
    """A length of 96-dpi pixels on a finer screen, rounded as the program
    scales its layout (halves up)."""
    return int(length * scale + 0.5)


def draw_key_glyph(scale=1.0):
    return render(scaled(31, scale), scaled(31, scale), key_layers(Key(), (7.8, 23.0, -45, 1.0), edge=1.05),
                  scale=scale)


def draw_arrow_glyph(scale=1.0):
    cy = 15.0
    body = polygon([(3.6, cy - 4.2), (15.4, cy - 4.2), (15.4, cy - 10.6), (28.6, cy),
                    (15.4, cy + 10.6), (15.4, cy + 4.2), (3.6, cy + 4.2)]).grown(0.9)
    outline = body.grown(1.05)
    fill = linear((0, 4), (140, 222, 104), (0, 26), (38, 140, 44))
    gloss = body.grown(-1.6) & box(0, 0, 40, cy - 0.6)
    return render(scaled(33, scale), scaled(30, scale), [
        (outline, solid((22, 96, 30))),
        (body, bevel(fill, body, 1.5, lift=0.5, shade=0.3)),
        (gloss, fading((255, 255, 255), (0, 5), 0.45, (0, cy), 0.08)),
    ], scale=scale)


def draw_help_glyph(scale=1.0):
    cx, cy, r = 16.0, 15.5, 13.6
    disc = circle(cx, cy, r)
    rim = disc.grown(1.05)
    fill = radial((cx - 4.5, cy - 6.0), 21.0, (118, 178, 246), (26, 82, 186))
    shine = ellipse(cx, cy - 7.2, 9.0, 5.6)
    mark = (arc(cx, 11.2, 4.4, 172, 238, 3.5)
            | stroke([(cx + 4.4 * math.cos(math.radians(50)), 11.2 + 4.4 * math.sin(math.radians(50))),
                      (cx, 16.4), (cx, 18.4)], 3.5)
            | circle(cx, 23.1, 2.05))
    return render(scaled(32, scale), scaled(31, scale), [
        (rim, solid((18, 52, 128))),
        (disc, bevel(fill, disc, 1.4, lift=0.3, shade=0.3)),
        (shine, fading((255, 255, 255), (0, cy - 12.8), 0.55, (0, cy - 1.6), 0.0)),
        (mark.moved(0.55, 0.75), solid((10, 36, 96), 0.45)),
        (mark, linear((0, 5), (255, 255, 255), (0, 26), (222, 232, 246))),
    ], scale=scale)


def draw_tick_glyph(scale=1.0):
    tick = stroke([(5.6, 15.4), (12.4, 22.4), (26.6, 6.6)], 5.6)
    outline = tick.grown(1.05)
    fill = linear((4, 4), (132, 220, 96), (24, 26), (34, 136, 40))
    return render(scaled(32, scale), scaled(30, scale), [
        (outline, solid((20, 92, 28))),
        (tick, bevel(fill, tick, 1.6, lift=0.55, shade=0.3)),
    ], scale=scale)


# The application icon, in 32-pixel units.  Bars are (left, right) edges.
FRAME = (1.5, 4.5, 30.5, 27.5)
BARS = [(5, 6), (7, 9), (10, 11), (12, 13), (14, 17), (18, 19), (20, 22), (23, 24),
        (25, 27)]
BARS_TOP, BARS_BOTTOM = 8, 24


def _snapped_bars(scale):
    """Bar edges fitted to whole pixels, keeping every bar and gap at least a pixel
    wide; at 16 pixels some bars merge rather than smear into a blue haze."""
    out = []
    for x0, x1 in BARS:
        a = round(x0 * scale)
        b = max(a + 1, round(x1 * scale))
        if out and a <= out[-1][1]:
            continue
        out.append((a, b))
    return out


def app_icon_layers(size, flat=False):
    s = size / 32.0
    # The one-pixel border is centred on pixel centres so it stays crisp at any size.
    fx0, fy0, fx1, fy1 = (math.floor(v * s) + 0.5 for v in FRAME)
    frame = box(fx0, fy0, fx1, fy1, 3.0 * s)
    border = frame.grown(0.5)
    inner = frame.grown(-0.5)
    bars = union(*[box(a, round(BARS_TOP * s), b, round(BARS_BOTTOM * s))
                   for a, b in _snapped_bars(s)])
    # At 16 pixels the teeth and the shadow would only be noise, and the hole
    # must be wider to stay open inside its outline.
    small = size < 32
    if small:
        key = Key(length=20.0, bow=6.2, hole=3.8, shaft=1.9, teeth=False, bit=(6.5, 4.0))
    else:
        key = Key(length=21.0, bow=6.0, hole=2.9, shaft=1.8)
    placement = (8.0 * s, 23.0 * s, -42, 0.95 * s)
    if flat:
        layers = [(border, solid(GREY)), (inner, solid(WHITE)), (bars, solid(NAVY))]
    else:
        layers = [
            (border, solid((128, 134, 146))),
            (inner, linear((0, fy0), (255, 255, 255), (0, fy1), (224, 230, 240))),
            (bars, linear((0, BARS_TOP * s), (48, 100, 210), (0, BARS_BOTTOM * s), (14, 48, 146))),
        ]
        if not small:
            # A soft shadow lifts the key off the bars.
            shadow = key.shape.placed(*placement).grown(1.0).moved(0.8, 1.0)
            layers.append((shadow, solid((0, 0, 0), 0.25)))
    return layers + key_layers(key, placement, edge=0.7 if small else 1.0, flat=flat)


def draw_app_icon(size):
    return render(size, size, app_icon_layers(size))


def draw_app_icon_16_colours(size=32):
    rgba = render(size, size, app_icon_layers(size, flat=True), flat=True)
    indices, opaque = [], []
    for row in rgba:
        irow, orow = [], []
        for r, g, b, a in row:
            if a < 0.5:
                irow.append(0)
                orow.append(False)
            else:
                irow.append(min(range(16), key=lambda i: sum((VGA16[i][k] - (r, g, b)[k]) ** 2
                                                            for k in range(3))))
                orow.append(True)
        indices.append(irow)
        opaque.append(orow)
    return indices, opaque


# ---------------------------------------------------------------- main

# Screen resolutions above 96 dpi (125, 150, 175 and 200 %) that get pictures
# drawn for them; the program takes the nearest.
FINER_DPIS = (120, 144, 168, 192)
APP_ICON_SIZES = (16, 20, 24, 32, 40, 48, 64)


def dpi_suffix(dpi):
    return '' if dpi == 96 else '_%d' % dpi


def _preview(glyphs, icons, path, zoom=8):
    """Each glyph as a button shows it (key colour removed, over the face),
    then the icons over white and over a dark background."""
    tiles = []
    for rows in glyphs:
        tiles.append([[BUTTON_FACE if px == GLYPH_KEY else px for px in row] for row in rows])
    for rgba in icons:
        for bg in ((255, 255, 255), (40, 44, 52)):
            tiles.append([[tuple(_byte(v) for v in mix(bg, (r, g, b), a)) for r, g, b, a in row]
                          for row in rgba])
    gap = 2
    h = max(len(t) for t in tiles) * zoom + 2 * gap
    w = sum(len(t[0]) * zoom + gap for t in tiles) + gap
    canvas = [[(200, 200, 200)] * w for _ in range(h)]
    x0 = gap
    for t in tiles:
        for y, row in enumerate(t):
            for x, px in enumerate(row):
                for dy in range(zoom):
                    line = canvas[gap + y * zoom + dy]
                    for dx in range(zoom):
                        line[x0 + x * zoom + dx] = px
        x0 += len(t[0]) * zoom + gap
    with open(path, 'wb') as f:
        f.write(png(canvas))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--root', default=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'),
                    help='repository root to write into')
    ap.add_argument('--preview', help='also write an enlarged PNG overview here')
    args = ap.parse_args()

    glyph_dir = os.path.join(args.root, 'resources', 'glyphs')
    icon_dir = os.path.join(args.root, 'resources', 'icons')
    os.makedirs(glyph_dir, exist_ok=True)
    os.makedirs(icon_dir, exist_ok=True)

    glyphs = []
    for name, draw in (('key', draw_key_glyph), ('arrow', draw_arrow_glyph),
                       ('help', draw_help_glyph), ('tick', draw_tick_glyph)):
        for dpi in (96,) + FINER_DPIS:
            rows = glyph_pixels(draw(dpi / 96.0))
            assert rows[-1][0] == GLYPH_KEY, name + ': the bottom-left pixel must stay background'
            with open(os.path.join(glyph_dir, name + dpi_suffix(dpi) + '.bmp'), 'wb') as f:
                f.write(bmp24(rows))
            if dpi == 96:
                glyphs.append(rows)

    # Windows picks the image nearest the size it asks for: the 16 and 32
    # pixel ones at 96 dpi, the others on finer screens and in Explorer.
    icons = {size: draw_app_icon(size) for size in APP_ICON_SIZES}
    with open(os.path.join(icon_dir, 'fendrilux.ico'), 'wb') as f:
        f.write(ico([(size, size, 0, 32, icon_image_32(icons[size])) for size in APP_ICON_SIZES]))
    big, small = icons[32], icons[16]

    # The window's own 16-colour icon: one file per screen resolution with
    # its large and small size, so that no size is stretched from another.
    indices, opaque = draw_app_icon_16_colours()
    with open(os.path.join(icon_dir, 'fendrilux16colors.ico'), 'wb') as f:
        f.write(ico([(32, 32, 16, 4, icon_image_4(indices, opaque))]))
    for dpi in FINER_DPIS:
        images = []
        for size in (scaled(32, dpi / 96.0), scaled(16, dpi / 96.0)):
            images.append((size, size, 16, 4, icon_image_4(*draw_app_icon_16_colours(size))))
        with open(os.path.join(icon_dir, 'fendrilux16colors' + dpi_suffix(dpi) + '.ico'), 'wb') as f:
            f.write(ico(images))

    if args.preview:
        paletted = [[VGA16[i] + (1.0,) if o else (0, 0, 0, 0.0) for i, o in zip(ir, orow)]
                    for ir, orow in zip(indices, opaque)]
        _preview(glyphs, [big, small, paletted], args.preview)


if __name__ == '__main__':
    main()
