#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into corpus/<target>/.

The texts are the worked examples of the number texts; the formatter seeds are
x86-64 80-bit long doubles (10 bytes, little-endian) followed by one byte for
DecimalMark (0: ".", 1: ","), computed exactly with fractions.
Run it from anywhere; it replaces the folders it writes."""

import hashlib
import shutil
import struct
from fractions import Fraction
from pathlib import Path

HERE = Path(__file__).resolve().parent

FLOAT_TEXTS = [
    "7.5", " 7.5 ", "7,5", ".", ",", "5.", ".5", "5E", "5e", "1E2", "1e+2", "1E-2",
    "1E4932", "1E4933", "1E5000", "1E999", "1E-4951", "1E-5000", "1.18973149535723E4932",
    "7\t", "", " ", "-", "+.", "E5", "2.45", "2.55", "7.25", "-2.45", "7.26",
    "1.234,5", "1,234.5", "12345.6", "12346.0", "99999.9", "1E5", "1.2346E5",
    "-1.2346E5", "1,2346E5", "0.307200014591217", "9.99999997475243E-7",
    "0.00273699988611043", "-0.333333333333333", "123456789012345678",
    "18446744073709551616", "99999.95", "0,05", "  -1,5E+3  ", "1E0000000000005",
    "1E4999", "0.0", "-0", "++1", "1..2", "1 2", "1E5 ", "ä", "7\x005",
    "1" + "0" * 4932, "1" + "0" * 4933, "0." + "0" * 4950 + "1", "9" * 30 + "E-30",
]

INT_TEXTS = [
    "42", "  42", "42 ", "0", "-0", "+7", "007", "300", "-5", "2147483647",
    "-2147483648", "2147483648", "-2147483649", "99999999999", "$ff", "$FF",
    "$FFFFFFFF", "$80000000", "$7fffffff", "$", "-$1", "+$1", " $10", "$ 1",
    "$100000000", "$0000000000ff", "$g", "0x10", "1.0", "", " ", "-", "1e3", "12a", "4\x002",
]

FORMAT_VALUES = {
    "7": Fraction(7),
    "12.5": Fraction(25, 2),
    "0": Fraction(0),
    "minus_0.5": Fraction(-1, 2),
    "minus_0.04": Fraction(-4, 100),
    "0.05": Fraction(5, 100),
    "9999.9": Fraction("9999.9"),
    "9999.95": Fraction("9999.95"),
    "12345.6": Fraction("12345.6"),
    "99999.9": Fraction("99999.9"),
    "99999.95": Fraction("99999.95"),
    "123456.7": Fraction("123456.7"),
    "minus_123456.7": Fraction("-123456.7"),
    "2500": Fraction(2500),
    "0.0003": Fraction("0.0003"),
    "0.00001": Fraction("0.00001"),
    "minus_one_third": Fraction(-1, 3),
    "1e15": Fraction(10**15),
    "123456789012345678": Fraction(123456789012345678),
    "24.5": Fraction(49, 2),
}
FLOAT32_VALUES = {"0.3072f": 0.3072, "0.002737f": 0.002737, "0.000001f": 0.000001}

MIN_EXPONENT = -16382  # of the smallest normal value, 2^-16382


def extended_bytes(value: Fraction) -> bytes:
    """The nearest x86-64 extended value (ties to even), as stored in memory."""
    sign = 1 if value < 0 else 0
    a = abs(value)
    if a == 0:
        return bytes(8) + (sign << 15).to_bytes(2, "little")
    e = a.numerator.bit_length() - a.denominator.bit_length()
    if Fraction(2) ** e > a:
        e -= 1
    e = max(e, MIN_EXPONENT)  # subnormals share the smallest exponent
    scaled = a / Fraction(2) ** (e - 63)
    m = scaled.numerator // scaled.denominator
    rest = scaled - m
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and m % 2 == 1):
        m += 1
    if m == 1 << 64:
        m >>= 1
        e += 1
    biased = e + 16383 if m >> 63 else 0
    assert 0 <= biased < 0x7FFF, "beyond the extended range"
    return m.to_bytes(8, "little") + ((sign << 15) | biased).to_bytes(2, "little")


def special_values() -> dict:
    largest = (Fraction(2) ** 64 - 1) * Fraction(2) ** (16383 - 63)
    smallest_normal = Fraction(2) ** MIN_EXPONENT
    return {
        "largest": largest,
        "minus_largest": -largest,
        "smallest_normal": smallest_normal,
        "largest_subnormal": smallest_normal - Fraction(2) ** (MIN_EXPONENT - 63),
        "smallest_subnormal": Fraction(2) ** (MIN_EXPONENT - 63),
    }


def write(folder: Path, name: str, data: bytes) -> None:
    (folder / name).write_bytes(data)


def text_corpus(target: str, texts) -> None:
    folder = HERE / "corpus" / target
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    for text in texts:
        data = text.encode("utf-8")
        write(folder, hashlib.sha1(data).hexdigest()[:16], data)


def format_corpus(target: str) -> None:
    folder = HERE / "corpus" / target
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    values = dict(FORMAT_VALUES)
    for name, number in FLOAT32_VALUES.items():
        values[name] = Fraction(struct.unpack("<f", struct.pack("<f", number))[0])
    values.update(special_values())
    for name, value in values.items():
        for mark_name, mark_byte in (("point", 0), ("comma", 1)):
            write(folder, f"{name}_{mark_name}", extended_bytes(value) + bytes([mark_byte]))


def main() -> None:
    assert extended_bytes(Fraction(1)) == bytes.fromhex("0000000000000080ff3f")
    text_corpus("fuzz_parse_float", FLOAT_TEXTS)
    text_corpus("fuzz_parse_int", INT_TEXTS)
    format_corpus("fuzz_format_fixed")
    format_corpus("fuzz_format_general")


if __name__ == "__main__":
    main()
