// The sides of a dropped or picked picture, from its header alone: the page
// sizes a 100-megapixel scan without decoding it, and most browsers cannot
// decode TIFF at all. The format comes from the bytes, never from the name.
//
// The sides are the stored ones, before any EXIF or TIFF orientation would
// turn the picture: the pixels a scan or a camera wrote. HEIF and AVIF are
// the exception: their crop (clap) and rotation (irot) are part of the
// picture itself, and the sides are given cropped and turned by them.

const CHUNK = 4096; // one read covers any header below, and the next few JPEG segments
const MAX_READS = 64; // a file that needs more to show its size is hostile or broken
const MAX_SIDE = 2 ** 31 - 1; // the calculator takes 32-bit sides

/**
 * @param {(offset: number, length: number) => Promise<Uint8Array>} read
 *   the file's bytes; may return fewer at the end of the file. A failing read
 *   rejects this call too: that is the file system's fault, not the file's.
 * @param {number} size the file's length in bytes
 * @returns {Promise<{width: number, height: number} | null>} null for anything
 *   that is no PNG, JPEG, GIF, BMP, WebP, TIFF, HEIF (HEIC) or AVIF, is cut
 *   short or damaged, or
 *   has an empty or too long side
 */
export async function readPictureSize(read, size) {
  if (typeof read !== 'function') throw new TypeError('read must be a function');
  if (!Number.isSafeInteger(size) || size < 0) throw new TypeError('size must be a byte count');
  const src = new Source(read, size);
  const head = await src.bytes(0, Math.min(size, 12));
  if (!head) return null;
  const starts = (text, at = 0) =>
    head.length >= at + text.length && [...text].every((c, i) => head[at + i] === c.charCodeAt(0));

  let sides = null;
  if (starts('\x89PNG\r\n\x1a\n')) sides = await png(src);
  else if (starts('\xff\xd8')) sides = await jpeg(src);
  else if (starts('GIF87a') || starts('GIF89a')) sides = await gif(src);
  else if (starts('BM')) sides = await bmp(src);
  else if (starts('RIFF') && starts('WEBP', 8)) sides = await webp(src);
  else if (starts('II') || starts('MM')) sides = await tiff(src, head[0] === 0x49);
  else if (starts('ftyp', 4)) sides = await heif(src);
  if (!sides) return null;
  const [width, height] = sides.map(Number);
  const fits = (n) => Number.isInteger(n) && n >= 1 && n <= MAX_SIDE;
  return fits(width) && fits(height) ? { width, height } : null;
}

/** A read function over a browser File or Blob, for readPictureSize. */
export function fileReader(file) {
  return async (offset, length) =>
    new Uint8Array(await file.slice(offset, offset + length).arrayBuffer());
}

// The file through one window of recent bytes, so that a header's many small
// fields cost one read, and with a budget of reads, so that no file can keep
// the page reading.
class Source {
  constructor(read, size) {
    this.read = read;
    this.size = size;
    this.reads = 0;
    this.start = 0;
    this.data = new Uint8Array(0);
  }

  /** Exactly `length` bytes at `offset`, or null past the end or the budget. */
  async bytes(offset, length) {
    if (!Number.isSafeInteger(offset) || offset < 0 || offset + length > this.size) return null;
    const from = offset - this.start;
    if (from >= 0 && from + length <= this.data.length) return this.data.subarray(from, from + length);
    if (this.reads >= MAX_READS) return null;
    this.reads++;
    const want = Math.min(Math.max(length, CHUNK), this.size - offset);
    let got = await this.read(offset, want);
    if (got instanceof ArrayBuffer) got = new Uint8Array(got);
    this.start = offset;
    this.data = got.subarray(0, want);
    return this.data.length >= length ? this.data.subarray(0, length) : null;
  }

  /** The byte at `offset` if the window holds it, else undefined. */
  peek(offset) {
    return this.data[offset - this.start];
  }

  /** A view of `length` bytes if the window holds them, else undefined. */
  held(offset, length) {
    const from = offset - this.start;
    if (from < 0 || from + length > this.data.length) return undefined;
    return new DataView(this.data.buffer, this.data.byteOffset + from, length);
  }

  /** A view of `length` bytes at `offset` for reading numbers, or null. */
  async view(offset, length) {
    const b = await this.bytes(offset, length);
    return b && new DataView(b.buffer, b.byteOffset, b.byteLength);
  }
}

async function png(src) {
  // IHDR must come first; its checksum tells a damaged header from a picture.
  const b = await src.bytes(8, 25);
  if (!b) return null;
  const v = new DataView(b.buffer, b.byteOffset, b.byteLength);
  if (v.getUint32(0) !== 13 || String.fromCharCode(...b.subarray(4, 8)) !== 'IHDR') return null;
  if (crc32(b.subarray(4, 21)) !== v.getUint32(21)) return null;
  return [v.getUint32(8), v.getUint32(12)];
}

// Frame headers are SOF0 to SOF15 but for DHT (C4), JPG (C8) and DAC (CC),
// which share their range of marker codes.
const isFrameHeader = (m) => m >= 0xc0 && m <= 0xcf && m !== 0xc4 && m !== 0xc8 && m !== 0xcc;

async function jpeg(src) {
  // Byte by byte from the window, awaiting only a read: a walk through a
  // window of garbage stays quick.
  const at = async (i) => (await src.bytes(i, 1))?.[0];
  let pos = 2;
  for (;;) {
    // Bytes before a marker are garbage that decoders pass over, and so do
    // we; any number of 0xFF may pad a marker.
    const b = src.peek(pos) ?? (await at(pos));
    if (b === undefined) return null;
    pos++;
    if (b !== 0xff) continue;
    const m = src.peek(pos) ?? (await at(pos));
    if (m === 0xff || m === 0x00) continue; // fill, or a stuffed zero, which is no marker
    if (m === undefined) return null;
    pos++;
    if (m === 0x01 || (m >= 0xd0 && m <= 0xd8)) continue; // TEM, RSTn, SOI stand alone
    if (m === 0xd9 || m === 0xda) return null; // the image ends or its data starts: no frame
    const hi = src.peek(pos) ?? (await at(pos));
    const lo = src.peek(pos + 1) ?? (await at(pos + 1));
    if (lo === undefined) return null;
    const length = (hi << 8) | lo;
    if (isFrameHeader(m)) {
      if (length < 8) return null;
      const f = await src.view(pos + 2, 5); // precision, lines, samples per line
      return f && [f.getUint16(3), f.getUint16(1)];
    }
    if (length < 2) return null;
    pos += length; // EXIF and ICC segments run to 64 KB: skipped, never read
  }
}

async function gif(src) {
  const v = await src.view(6, 4);
  return v && [v.getUint16(0, true), v.getUint16(2, true)];
}

// The header sizes Windows and OS/2 wrote; all but the first give 32-bit sides.
const BMP_INFO_SIZES = new Set([40, 52, 56, 64, 108, 124]);

async function bmp(src) {
  const h = await src.view(14, 4);
  if (!h) return null;
  const headerSize = h.getUint32(0, true);
  if (headerSize === 12) {
    const v = await src.view(18, 6);
    return v && v.getUint16(4, true) === 1 ? [v.getUint16(0, true), v.getUint16(2, true)] : null;
  }
  if (!BMP_INFO_SIZES.has(headerSize)) return null;
  const v = await src.view(18, 10);
  if (!v || v.getUint16(8, true) !== 1) return null;
  // A negative height stores the rows top-down; a negative width means nothing.
  return [v.getInt32(0, true), Math.abs(v.getInt32(4, true))];
}

async function webp(src) {
  const c = await src.bytes(12, 4);
  if (!c) return null;
  const chunk = String.fromCharCode(...c);
  if (chunk === 'VP8 ') {
    // A key frame's tag, then its start code and 14-bit sides (the top two
    // bits are a scaling hint).
    const v = await src.view(20, 10);
    if (!v || (v.getUint8(0) & 1) !== 0) return null;
    if (v.getUint8(3) !== 0x9d || v.getUint8(4) !== 0x01 || v.getUint8(5) !== 0x2a) return null;
    return [v.getUint16(6, true) & 0x3fff, v.getUint16(8, true) & 0x3fff];
  }
  if (chunk === 'VP8L') {
    const v = await src.view(20, 5);
    if (!v || v.getUint8(0) !== 0x2f) return null;
    const bits = v.getUint32(1, true);
    if (bits >>> 29 !== 0) return null; // a later version we cannot vouch for
    return [(bits & 0x3fff) + 1, ((bits >>> 14) & 0x3fff) + 1];
  }
  if (chunk === 'VP8X') {
    // The canvas, which animated and layered pictures are drawn on.
    const v = await src.view(24, 6);
    if (!v) return null;
    const u24 = (at) => v.getUint16(at, true) + (v.getUint8(at + 2) << 16);
    return [u24(0) + 1, u24(3) + 1];
  }
  return null;
}

const SHORT = 3;
const LONG = 4;
const LONG8 = 16;

async function tiff(src, le) {
  const h = await src.view(2, 14);
  const version = h?.getUint16(0, le);
  const big = version === 43;
  if (version !== 42 && !big) return null;
  if (big && (h.getUint16(2, le) !== 8 || h.getUint16(4, le) !== 0)) return null; // 8-byte offsets
  const ifd = big ? h.getBigUint64(6, le) : BigInt(h.getUint32(2, le));
  // An IFD overlapping the header is damage, or a loop back to the start.
  if (ifd < (big ? 16n : 8n) || ifd > BigInt(Number.MAX_SAFE_INTEGER)) return null;

  const at = Number(ifd);
  const countSize = big ? 8 : 2;
  const entrySize = big ? 20 : 12;
  const c = await src.view(at, countSize);
  if (!c) return null;
  const count = big ? Number(c.getBigUint64(0, le)) : c.getUint16(0, le);

  // Only the first IFD: the main picture. A huge count walks into the end
  // of the file or the read budget, whichever comes first.
  const sides = new Map();
  for (let i = 0; i < count; i++) {
    const offset = at + countSize + i * entrySize;
    const e = src.held(offset, entrySize) ?? (await src.view(offset, entrySize));
    if (!e) return null;
    const tag = e.getUint16(0, le);
    if ((tag !== 256 && tag !== 257) || sides.has(tag)) continue;
    const type = e.getUint16(2, le);
    const n = big ? e.getBigUint64(4, le) : BigInt(e.getUint32(4, le));
    if (n !== 1n) return null;
    const value = big ? 12 : 8;
    if (type === SHORT) sides.set(tag, e.getUint16(value, le));
    else if (type === LONG) sides.set(tag, e.getUint32(value, le));
    else if (type === LONG8 && big) sides.set(tag, e.getBigUint64(value, le));
    else return null;
    if (sides.size === 2) return [sides.get(256), sides.get(257)];
  }
  return null;
}

// HEIF (HEIC, AVIF): ISO boxes. The sizes are in the meta box: pitm names
// the primary item, ipma lists each item's properties by their index into
// ipco, where ispe holds the coded sides. The first ispe in the file is
// often the thumbnail's; only the primary item's counts. HEVC codes even
// sides: libheif codes a 321x203 picture as 322x204 and crops it to 321x203
// by a clean aperture (clap), which, like irot, applies in the order the
// item lists them.

const HEIF_BRANDS = new Set(['mif1', 'msf1', 'heic', 'heix', 'heim', 'heis', 'hevc', 'hevx', 'avif', 'avis']);
const MAX_META = 1 << 20; // an iPhone's is a few KB, tiles and all

// The boxes in `b` from `from` to `to`, as [type, start of content, end].
function* isoBoxes(b, from, to) {
  const v = new DataView(b.buffer, b.byteOffset, b.byteLength);
  let at = from;
  while (at + 8 <= to) {
    let size = v.getUint32(at);
    let header = 8;
    if (size === 1) {
      if (at + 16 > to) throw new RangeError('cut short');
      const large = v.getBigUint64(at + 8);
      size = large > BigInt(to - at) ? Infinity : Number(large);
      header = 16;
    } else if (size === 0) {
      size = to - at;
    }
    if (size < header || at + size > to) throw new RangeError('a box past its parent');
    yield [String.fromCharCode(...b.subarray(at + 4, at + 8)), at + header, at + size];
    at += size;
  }
  if (at !== to) throw new RangeError('bytes after the last box');
}

async function heif(src) {
  // ftyp: a brand of a still picture, major or compatible.
  const f = await src.view(0, 8);
  const ftypSize = f.getUint32(0);
  if (ftypSize < 16 || ftypSize > 4096) return null;
  const ftyp = await src.bytes(8, ftypSize - 8);
  if (!ftyp) return null;
  const brands = [];
  for (let i = 0; i + 4 <= ftyp.length; i += 4) if (i !== 4) brands.push(String.fromCharCode(...ftyp.subarray(i, i + 4)));
  if (!brands.some((brand) => HEIF_BRANDS.has(brand))) return null;

  // The top-level boxes up to meta; mdat and others are stepped over.
  let at = ftypSize;
  for (;;) {
    const h = await src.view(at, 8);
    if (!h) return null;
    let size = h.getUint32(0);
    const type = String.fromCharCode(h.getUint8(4), h.getUint8(5), h.getUint8(6), h.getUint8(7));
    let header = 8;
    if (size === 1) {
      const large = await src.view(at + 8, 8);
      if (!large || large.getBigUint64(0) > BigInt(Number.MAX_SAFE_INTEGER)) return null;
      size = Number(large.getBigUint64(0));
      header = 16;
    } else if (size === 0) {
      size = src.size - at;
    }
    if (size < header) return null;
    if (type === 'meta') {
      if (size > MAX_META) return null;
      const meta = await src.bytes(at, size);
      if (!meta) return null;
      try {
        return primarySides(meta, header);
      } catch {
        return null; // a box that runs past its parent, or cut short
      }
    }
    at += size;
  }
}

function primarySides(meta, header) {
  const v = new DataView(meta.buffer, meta.byteOffset, meta.byteLength);
  const children = new Map();
  for (const [type, from, to] of isoBoxes(meta, header + 4, meta.length)) {
    if (!children.has(type)) children.set(type, [from, to]);
  }
  const box = (type) => {
    const found = children.get(type);
    if (!found) throw new RangeError(`no ${type}`);
    return found;
  };
  const [pitm, pitmEnd] = box('pitm');
  const primary = meta[pitm] === 0 ? v.getUint16(pitm + 4) : v.getUint32(pitm + 4);
  if (pitm + (meta[pitm] === 0 ? 6 : 8) > pitmEnd) throw new RangeError('cut short');

  // The primary item must be one of the file's items.
  const [iinf, iinfEnd] = box('iinf');
  const entriesAt = iinf + (meta[iinf] === 0 ? 6 : 8);
  let known = false;
  for (const [type, from] of isoBoxes(meta, entriesAt, iinfEnd)) {
    if (type !== 'infe' || meta[from] < 2) continue;
    const id = meta[from] === 2 ? v.getUint16(from + 4) : v.getUint32(from + 4);
    if (id === primary) known = true;
  }
  if (!known) return null;

  const [iprp, iprpEnd] = box('iprp');
  const parts = new Map([...isoBoxes(meta, iprp, iprpEnd)].map(([type, from, to]) => [type, [from, to]]));
  const [ipco, ipcoEnd] = parts.get('ipco') ?? [];
  const [ipma, ipmaEnd] = parts.get('ipma') ?? [];
  if (ipco === undefined || ipma === undefined) return null;
  const properties = [...isoBoxes(meta, ipco, ipcoEnd)];

  // ipma: for each item its associations, each a 1-based index into ipco
  // (7 bits, or 15 with flag 1) behind an "essential" bit.
  const version = meta[ipma];
  const wide = (meta[ipma + 3] & 1) === 1;
  let p = ipma + 4;
  const count = v.getUint32(p);
  p += 4;
  for (let i = 0; i < count; i++) {
    const id = version < 1 ? v.getUint16(p) : v.getUint32(p);
    p += version < 1 ? 2 : 4;
    const n = v.getUint8(p);
    p += 1;
    const indices = [];
    for (let k = 0; k < n; k++) {
      indices.push(wide ? v.getUint16(p) & 0x7fff : v.getUint8(p) & 0x7f);
      p += wide ? 2 : 1;
    }
    if (p > ipmaEnd) throw new RangeError('cut short');
    if (id !== primary) continue;
    const listed = indices.map((index) => properties[index - 1]).filter(Boolean);
    const ispe = listed.find(([type, from, to]) => type === 'ispe' && to - from >= 12);
    if (!ispe) return null;
    let sides = [v.getUint32(ispe[1] + 4), v.getUint32(ispe[1] + 8)];
    for (const [type, from, to] of listed) {
      if (type === 'clap') sides = cropped(sides, v, from, to);
      if (!sides) return null;
      if (type === 'irot' && to - from >= 1 && (meta[from] & 1) === 1) sides = [sides[1], sides[0]];
    }
    return sides;
  }
  return null;
}

// The sides a clean aperture crops `sides` to: its width and height are
// fractions (N, D), rounded to the nearest whole pixel; null where one is no
// side within the picture.
function cropped(sides, v, from, to) {
  if (to - from < 16) return null;
  const side = (at, coded) => {
    const d = v.getUint32(at + 4);
    const n = d === 0 ? 0 : Math.round(v.getUint32(at) / d);
    return n >= 1 && n <= coded ? n : null;
  };
  const width = side(from, sides[0]);
  const height = side(from + 8, sides[1]);
  return width && height ? [width, height] : null;
}

let crcTable;

function crc32(bytes) {
  crcTable ??= Array.from({ length: 256 }, (_, n) => {
    for (let k = 0; k < 8; k++) n = n & 1 ? 0xedb88320 ^ (n >>> 1) : n >>> 1;
    return n >>> 0;
  });
  let crc = 0xffffffff;
  for (const b of bytes) crc = crcTable[(crc ^ b) & 0xff] ^ (crc >>> 8);
  return (crc ^ 0xffffffff) >>> 0;
}
