#!/usr/bin/python3
"""Draws Rasterlot's artwork into assets/.

Run from anywhere: tools/make_assets.py. Every run writes the same bytes, so the
generated files are committed and the build never runs this script. Needs
Debian's python3-numpy, python3-pil and python3-skimage (the photograph is
skimage's astronaut portrait; see tools/ASSETS.md).

The BMP, ICO and CUR files are written here byte by byte: Pillow cannot write a
4-bit BMP, and its ICO writer does not give a 16-colour image with an empty mask.

The window's images are also written as pixels in C++ (artwork_pixels.h), which
the program compiles in: Qt 6 loads every image-format plugin installed at the
first image it reads through QImageReader, and the start should load none.
"""

import io
import pathlib
import struct
import sys

import numpy as np
from PIL import Image
import skimage.data

ASSETS = pathlib.Path(__file__).resolve().parent.parent / "assets"

# The standard 16-colour palette, in its usual index order.
PALETTE16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
# Letters of the pixel maps below, as palette indexes.
INK = {
    "K": 0,   # black
    "M": 1,   # dark red
    "O": 3,   # olive
    ".": 3,   # olive, the background of the glyphs
    "N": 4,   # dark blue
    "T": 6,   # blue-green
    "S": 7,   # light grey
    "G": 8,   # grey
    "R": 9,   # red
    "C": 14,  # light cyan
    "W": 15,  # white
}
OLIVE, GREY, WHITE = 3, 8, 15

PIXELS_PER_METRE = 3780  # 96 pixels per inch


# --- file formats ---------------------------------------------------------

def info_header(width, height, bits, image_size, colours):
    """A BITMAPINFOHEADER; height is the stored height (doubled in icons)."""
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, image_size,
                       PIXELS_PER_METRE, PIXELS_PER_METRE, colours, 0)


def palette_bytes(colours):
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in colours)


def pack_rows(rows, bits):
    """Bottom-up pixel rows of palette indexes, each padded to 4 bytes."""
    out = bytearray()
    for row in reversed(rows):
        if bits == 4:
            padded = list(row) + [0] * (len(row) % 2)
            data = bytes((padded[i] << 4) | padded[i + 1] for i in range(0, len(padded), 2))
        elif bits == 1:
            padded = list(row) + [0] * (-len(row) % 8)
            data = bytes(int("".join(str(v) for v in padded[i:i + 8]), 2)
                         for i in range(0, len(padded), 8))
        else:
            raise ValueError(bits)
        out += data + b"\0" * (-len(data) % 4)
    return bytes(out)


def write_bmp24(path, rgb):
    height, width, _ = rgb.shape
    bgr = rgb[::-1, :, ::-1].astype(np.uint8)  # bottom-up, blue first
    stride = (width * 3 + 3) // 4 * 4
    rows = bytearray()
    for row in bgr:
        data = row.tobytes()
        rows += data + b"\0" * (stride - len(data))
    header = info_header(width, height, 24, len(rows), 0)
    write_bitmap_file(path, header, b"", bytes(rows))


def write_bmp4(path, indexes):
    height, width = len(indexes), len(indexes[0])
    pixels = pack_rows(indexes, 4)
    header = info_header(width, height, 4, len(pixels), 16)
    write_bitmap_file(path, header, palette_bytes(PALETTE16), pixels)


def write_bitmap_file(path, header, palette, pixels):
    offset = 14 + len(header) + len(palette)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    path.write_bytes(file_header + header + palette + pixels)


def icon_file(kind, entry_fields, image):
    """An ICO (kind 1) or CUR (kind 2) file holding one 32 x 32 image."""
    width, height, colours, planes_or_x, bits_or_y = entry_fields
    directory = struct.pack("<HHH", 0, kind, 1)
    entry = struct.pack("<BBBBHHII", width, height, colours, 0, planes_or_x, bits_or_y,
                        len(image), 6 + 16)
    return directory + entry + image


def icon_image(indexes, bits, colours, opaque):
    """The image of an icon entry: header, palette, colour rows, then the AND mask
    (1 = transparent)."""
    height, width = len(indexes), len(indexes[0])
    xor = pack_rows(indexes, bits)
    mask = pack_rows([[0 if o else 1 for o in row] for row in opaque], 1)
    header = info_header(width, 2 * height, bits, len(xor) + len(mask), len(colours))
    return header + palette_bytes(colours) + xor + mask


def write_png(path, rgb_or_rgba):
    mode = "RGBA" if rgb_or_rgba.shape[2] == 4 else "RGB"
    Image.fromarray(rgb_or_rgba.astype(np.uint8), mode).save(path, format="PNG", optimize=False,
                                                              compress_level=9)


def png_bytes(rgb_or_rgba):
    out = io.BytesIO()
    write_png(out, rgb_or_rgba)
    return out.getvalue()


def png_icon_file(pngs):
    """An ICO file of PNG images, one entry a size, as Windows Vista and later
    read them; `pngs` maps the size in pixels to the PNG's bytes."""
    directory = struct.pack("<HHH", 0, 1, len(pngs))
    offset = 6 + 16 * len(pngs)
    entries, images = b"", b""
    for size, png in sorted(pngs.items()):
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(png),
                               offset + len(images))
        images += png
    return directory + entries + images


def parse_map(text):
    rows = [line.strip() for line in text.strip().splitlines()]
    assert len({len(r) for r in rows}) == 1, "ragged pixel map"
    return rows


# --- the picture ----------------------------------------------------------

PICTURE_W, PICTURE_H = 300, 372
SHARP_W = 138   # the left part in full detail, a little under half the width
BLOCK = 18      # the rest in square blocks; 162 = 9 x 18


def make_picture():
    source = Image.fromarray(skimage.data.astronaut())  # 512 x 512
    crop_w = source.height * PICTURE_W / PICTURE_H      # same aspect as the picture
    left = 30.0  # puts the line between sharp and blocky down the middle of the face
    picture = source.resize((PICTURE_W, PICTURE_H), Image.LANCZOS,
                            box=(left, 0.0, left + crop_w, float(source.height)))
    pixels = np.asarray(picture, dtype=np.int64).copy()
    for top in range(0, PICTURE_H, BLOCK):
        for x in range(SHARP_W, PICTURE_W, BLOCK):
            block = pixels[top:top + BLOCK, x:x + BLOCK]
            count = block.shape[0] * block.shape[1]
            block[:, :] = (block.sum(axis=(0, 1)) + count // 2) // count
    write_bmp24(ASSETS / "picture.bmp", pixels)
    return pixels


# --- the button glyphs ----------------------------------------------------

ARROW_RIGHT = parse_map("""
    ................
    ................
    ........K.......
    ........KK......
    ........KRK.....
    .KKKKKKKKRRK....
    .KRRRRRRRRRRK...
    .KRRRRRRRRRRRK..
    .KMMMMMMMRRRK...
    .KKKKKKKKRMK....
    ........KMK.....
    ........KK......
    ........K.......
    ................
    ................
    ................
""")

# The question mark's stroke; relief() lights its upper-left edges in light
# cyan and shades its lower-right side in dark blue.
QUESTION_MARK = parse_map("""
    ..................
    ..................
    ......TTTTTT......
    .....TTTTTTTT.....
    ....TTT....TTT....
    ....TTT....TTT....
    ...........TTT....
    ..........TTT.....
    .........TTT......
    ........TTT.......
    ........TTT.......
    ..................
    ........TTT.......
    ........TTT.......
    ..................
    ..................
    ..................
    ..................
""")


def relief(stroke):
    """Light cyan where the stroke's top or left edge catches the light, dark blue
    just outside its right and bottom edges."""
    size_y, size_x = len(stroke), len(stroke[0])

    def inside(x, y):
        return 0 <= x < size_x and 0 <= y < size_y and stroke[y][x] != "."

    rows = []
    for y in range(size_y):
        row = ""
        for x in range(size_x):
            if inside(x, y):
                row += "C" if not inside(x - 1, y) or not inside(x, y - 1) else "T"
            elif inside(x - 1, y) or inside(x, y - 1):
                row += "N"
            else:
                row += "."
        rows.append(row)
    return rows


def disabled_cell(cell):
    """The disabled look: the figure's silhouette in grey over a white copy of it
    shifted one pixel right and down, on the olive background."""
    size_y, size_x = len(cell), len(cell[0])
    figure = [[cell[y][x] != "." for x in range(size_x)] for y in range(size_y)]
    out = [[OLIVE] * size_x for _ in range(size_y)]
    for y in range(size_y):
        for x in range(size_x):
            if figure[y][x] and y + 1 < size_y and x + 1 < size_x:
                out[y + 1][x + 1] = WHITE
    for y in range(size_y):
        for x in range(size_x):
            if figure[y][x]:
                out[y][x] = GREY
    return out


def glyph(cell, figure=None):
    """Both cells: the figure, then its disabled look (of `figure` when given)."""
    enabled = [[INK[c] for c in row] for row in cell]
    disabled = disabled_cell(figure or cell)
    return [a + b for a, b in zip(enabled, disabled)]


def make_glyphs():
    """Writes the glyph files; returns {C++ name: (file name, palette indexes)}."""
    arrow_left = [row[::-1] for row in ARROW_RIGHT]
    glyphs = {
        "GlyphScan": ("glyph_scan.bmp", glyph(ARROW_RIGHT)),
        "GlyphPrint": ("glyph_print.bmp", glyph(arrow_left)),
        "GlyphHelp": ("glyph_help.bmp", glyph(relief(QUESTION_MARK), QUESTION_MARK)),
    }
    for name, indexes in glyphs.values():
        write_bmp4(ASSETS / name, indexes)
    return glyphs


# --- the icon -------------------------------------------------------------

# A landscape in coarse raster: grey sky, dark-red sun, white cloud, olive valley.
MOSAIC = parse_map("""
    GGGGGGGG
    GGGGGMMG
    SSSSSMMS
    SWWSSSSS
    WWSSSSSS
    OSSSSSOO
    OOGSSOOO
    OOOOOOOO
""")


def mosaic_rgb(size):
    cell = size // len(MOSAIC)
    rows = [[PALETTE16[INK[c]] for c in row] for row in MOSAIC]
    small = np.array(rows, dtype=np.uint8)
    return small.repeat(cell, axis=0).repeat(cell, axis=1)


# The sizes of the Windows program's icon and of the window's icon: every size
# Windows asks for up to 256 pixels, so that the icon stays sharp at any display
# scaling; the mosaic's 8 x 8 cells are whole pixels in each.
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)


def mosaic_indexes():
    return [[INK[c] for c in row] for row in MOSAIC]


def make_icon():
    cell = 32 // len(MOSAIC)
    indexes = [[INK[MOSAIC[y // cell][x // cell]] for x in range(32)] for y in range(32)]
    opaque = [[True] * 32 for _ in range(32)]
    image = icon_image(indexes, 4, PALETTE16, opaque)
    (ASSETS / "rasterlot.ico").write_bytes(icon_file(1, (32, 32, 16, 1, 4), image))
    icons = ASSETS / "icons"
    icons.mkdir(exist_ok=True)
    for size in (32, 48, 64, 128, 256):
        write_png(icons / f"rasterlot-{size}.png", mosaic_rgb(size))
    # The Windows program's icon (Explorer, the task bar, the Start menu).
    (ASSETS / "rasterlot-windows.ico").write_bytes(
        png_icon_file({size: png_bytes(mosaic_rgb(size)) for size in ICON_SIZES}))


# --- the hand cursor ------------------------------------------------------

HOT_SPOT = (7, 1)
HAND = parse_map("""
    ................................
    ......KKK.......................
    .....KWWWK......................
    .....KWWWK......................
    .....KWWWK......................
    .....KWWWK......................
    .....KWWWKKK....................
    .....KWWWKWWKKK.................
    .....KWWWKWWKWWKKK..............
    .....KWWWKWWKWWKWWK.............
    .....KWWWKWWKWWKWWK.............
    .KK..KWWWKWWKWWKWWK.............
    KWWK.KWWWWWWWWWWWWK.............
    KWWWKKWWWWWWWWWWWWK.............
    .KWWWKWWWWWWWWWWWWK.............
    ..KWWWWWWWWWWWWWWWK.............
    ..KWWWWWWWWWWWWWWWK.............
    ...KWWWWWWWWWWWWWWK.............
    ...KWWWWWWWWWWWWWK..............
    ....KWWWWWWWWWWWWK..............
    .....KWWWWWWWWWWK...............
    .....KWWWWWWWWWWK...............
    .....KKKKKKKKKKKK...............
    ................................
    ................................
    ................................
    ................................
    ................................
    ................................
    ................................
    ................................
    ................................
""")


# The hand's colours for the compiled-in pixels: transparent, black, white.
HAND_PALETTE = (0x00000000, 0xFF000000, 0xFFFFFFFF)


def make_cursor():
    """Writes the cursor files; returns the hand as indexes into HAND_PALETTE."""
    assert HAND[HOT_SPOT[1]][HOT_SPOT[0]] == "K", "the hot spot must be on the fingertip"
    colour = [[1 if c == "W" else 0 for c in row] for row in HAND]  # palette: black, white
    opaque = [[c != "." for c in row] for row in HAND]
    image = icon_image(colour, 1, [(0, 0, 0), (255, 255, 255)], opaque)
    (ASSETS / "hand.cur").write_bytes(icon_file(2, (32, 32, 2, HOT_SPOT[0], HOT_SPOT[1]), image))
    rgba = np.zeros((32, 32, 4), dtype=np.uint8)
    for y, row in enumerate(HAND):
        for x, c in enumerate(row):
            if c != ".":
                rgba[y, x] = (255, 255, 255, 255) if c == "W" else (0, 0, 0, 255)
    write_png(ASSETS / "hand.png", rgba)
    return [[{".": 0, "K": 1, "W": 2}[c] for c in row] for row in HAND]


# --- the pixels compiled in -------------------------------------------------

def argb(rgb, alpha=0xFF):
    return alpha << 24 | rgb[0] << 16 | rgb[1] << 8 | rgb[2]


def cpp_numbers(values, indent="    ", width=100):
    """The values as C++ initialiser lines of at most `width` columns."""
    lines, line = [], indent
    for text in (f"{v}," for v in values):
        if len(line) + len(text) > width and line != indent:
            lines.append(line.rstrip())
            line = indent
        line += text + " "
    if line != indent:
        lines.append(line.rstrip())
    return lines


def cpp_pixels(name, comment, rows, bytes_per_pixel, palette=None):
    """An image as bytes, a row a line (or more), top down, each row padded to
    a multiple of 4 bytes, and its Pixels entry; `palette` names a colour
    table written before."""
    height, width = len(rows), len(rows[0]) // bytes_per_pixel
    stride = (width * bytes_per_pixel + 3) // 4 * 4
    lines = [f"// {comment}", f"alignas(4) inline constexpr std::uint8_t {name}Bytes[] = {{"]
    for row in rows:
        lines += cpp_numbers(list(row) + [0] * (stride - len(row)))
    table = f"{palette[0]}, {len(palette[1])}" if palette else "nullptr, 0"
    fields = f"{width}, {height}, {stride}, {name}Bytes, {table}"
    lines += ["};", f"inline constexpr Pixels {name}{{{fields}}};", ""]
    return "\n".join(lines)


def cpp_palette(name, colours, comment):
    return "\n".join([f"// {comment}", f"inline constexpr std::uint32_t {name}[] = {{",
                      *cpp_numbers(f"0x{c:08X}" for c in colours), "};", ""])


def write_pixels(picture, glyphs, hand):
    standard = ("Standard16", [argb(c) for c in PALETTE16])
    hand_palette = ("HandColours", HAND_PALETTE)
    sections = [
        "// The window's artwork as pixels: the images of the files beside this one,",
        "// written with them by tools/make_assets.py and committed; do not edit.",
        "// The program hands them to Qt from memory (ui/artwork.cpp), so that no",
        "// image reader, and with it no image-format plugin, takes part in its start.",
        "#pragma once",
        "",
        "#include <cstdint>",
        "",
        "// clang-format off",
        "namespace rasterlot::pixels {",
        "",
        "// Rows top down, each `bytesPerLine` long. With a palette: one byte a pixel,",
        "// an index into it (colours as 0xAARRGGBB); without: red, green, blue.",
        "struct Pixels {",
        "    int width;",
        "    int height;",
        "    int bytesPerLine;",
        "    const std::uint8_t* bytes;",
        "    const std::uint32_t* palette;",
        "    int paletteSize;",
        "};",
        "",
        cpp_palette(*standard, "The standard 16 colours, in their usual index order."),
        cpp_palette(*hand_palette, "The hand's colours: transparent, black, white."),
        cpp_pixels("Picture", "picture.bmp",
                   [row.reshape(-1).tolist() for row in picture.astype(np.uint8)], 3),
    ]
    for name, (file, indexes) in glyphs.items():
        sections.append(cpp_pixels(name, f"{file}: both cells", indexes, 1, standard))
    sections += [
        cpp_pixels("Hand", "hand.png and hand.cur", hand, 1, hand_palette),
        f"inline constexpr int HandHotSpotX = {HOT_SPOT[0]};",
        f"inline constexpr int HandHotSpotY = {HOT_SPOT[1]};",
        "",
        cpp_pixels("IconMosaic",
                   "The icon's mosaic, a pixel a cell; each size of the icon enlarges it.",
                   mosaic_indexes(), 1, standard),
        "// The sizes of the window's icon, as in rasterlot-windows.ico.",
        "inline constexpr int IconSizes[] = {" + ", ".join(str(s) for s in ICON_SIZES) + "};",
        "",
        "} // namespace rasterlot::pixels",
        "// clang-format on",
        "",
    ]
    (ASSETS / "artwork_pixels.h").write_text("\n".join(sections), encoding="ascii")


# --- the web page ---------------------------------------------------------

# The web app's icons: the sizes its manifest names, and the maskable form,
# whose mosaic stays inside the circle of 80 % that every mask leaves whole.
WEB_ICON_SIZES = (192, 512)
APPLE_TOUCH_ICON_SIZE = 180


def make_web_images(picture, glyphs):
    """The page's copies: the picture as JPEG (as BMP it alone would outweigh the
    whole page), the glyphs' enabled cells with the olive background clear, and
    the icons of the web app."""
    web = ASSETS / "web"
    web.mkdir(exist_ok=True)
    Image.fromarray(picture.astype(np.uint8), "RGB").save(web / "picture.jpg", format="JPEG",
                                                          quality=88, optimize=True)
    for name, indexes in glyphs.values():
        cell = [row[:len(row) // 2] for row in indexes]
        rgba = np.array([[PALETTE16[i] + ((0,) if i == OLIVE else (255,)) for i in row]
                         for row in cell], dtype=np.uint8)
        write_png(web / name.replace(".bmp", ".png"), rgba)
    for size in WEB_ICON_SIZES:
        # 8 x 8 cells: nearest-neighbour scaling keeps the mosaic exact.
        big = mosaic_rgb(256).repeat(4, axis=0).repeat(4, axis=1)
        icon = np.asarray(Image.fromarray(big).resize((size, size), Image.NEAREST))
        write_png(web / f"icon-{size}.png", icon)
        inner = size * 9 // 16 // 8 * 8  # its corners within the circle of 80 %
        mosaic = np.asarray(Image.fromarray(big).resize((inner, inner), Image.NEAREST))
        maskable = np.empty((size, size, 3), dtype=np.uint8)
        maskable[:, :] = PALETTE16[INK["S"]]
        top = (size - inner) // 2
        maskable[top:top + inner, top:top + inner] = mosaic
        write_png(web / f"icon-maskable-{size}.png", maskable)
    # iOS takes its home-screen icon from the page, not the manifest, and
    # rounds its corners: the mosaic in whole 22-px cells, a 2-px light grey
    # edge around it, no transparency.
    size = APPLE_TOUCH_ICON_SIZE
    inner = size // 8 * 8
    big = mosaic_rgb(256).repeat(4, axis=0).repeat(4, axis=1)
    apple = np.empty((size, size, 3), dtype=np.uint8)
    apple[:, :] = PALETTE16[INK["S"]]
    top = (size - inner) // 2
    apple[top:top + inner, top:top + inner] = np.asarray(
        Image.fromarray(big).resize((inner, inner), Image.NEAREST))
    write_png(web / "apple-touch-icon.png", apple)


def main():
    ASSETS.mkdir(exist_ok=True)
    picture = make_picture()
    glyphs = make_glyphs()
    make_icon()
    hand = make_cursor()
    write_pixels(picture, glyphs, hand)
    make_web_images(picture, glyphs)
    return 0


if __name__ == "__main__":
    sys.exit(main())
