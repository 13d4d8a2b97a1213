"""Symbols from segno for the module-for-module comparison.

Reads one case per line from standard input:
    VERSION LEVEL MASK MODE HEXDATA
VERSION is M1 to M4 for Micro QR, 1 to 40 for QR Code or 0 for the smallest
QR Code version that holds the data; LEVEL one of L M Q H (M1 takes L); MASK
the mask pattern (0 to 3, segno's Micro QR mask references, for Micro QR) or
-1 for segno's own choice; MODE numeric, alphanumeric, byte or kanji (Shift
JIS pairs); HEXDATA the text's bytes. Writes one line per case: the
mask segno used, a space, and the rows of the symbol (no quiet zone) joined by
"/" with "1" for dark; or "error MESSAGE".

One step is not segno's own. Segno 1.4.1 departs from ISO/IEC 18004 (7.4.10)
in the padding of the data bit stream: it adds a whole zero codeword when the
terminator already ends on a codeword boundary, and it fills M1 and M3 with
zeros where pad codewords belong. The padding below follows the standard;
segments, error correction, placement, masking and format information stay
segno's.
"""
import sys

import segno
from segno import consts, encoder

PAD_CODEWORDS = ((1, 1, 1, 0, 1, 1, 0, 0), (0, 0, 0, 1, 0, 0, 0, 1))


def write_padding_bits(buff, version, length):
    """Done together with the pad codewords, which know the capacity."""


def write_pad_codewords(buff, version, capacity, length):
    """Zeros to the codeword boundary, then pad codewords alternately; the
    4-bit final codeword of M1 and M3 is 0000."""
    short_last = version in (consts.VERSION_M1, consts.VERSION_M3)
    full = capacity - 4 if short_last else capacity
    if length < full:
        zeros = -length % 8
        buff.extend([0] * zeros)
        length += zeros
        i = 0
        while length < full:
            buff.extend(PAD_CODEWORDS[i % 2])
            i += 1
            length += 8
    buff.extend([0] * (capacity - length))


encoder.write_padding_bits = write_padding_bits
encoder.write_pad_codewords = write_pad_codewords


def main():
    for line in sys.stdin:
        version, level, mask, mode, data = line.split()
        try:
            micro = version.startswith('M')
            symbol = segno.make(bytes.fromhex(data),
                                version=None if version == '0' else version,
                                error=None if version == 'M1' else level,
                                mask=None if mask == '-1' else int(mask), mode=mode,
                                micro=micro, boost_error=False)
            rows = '/'.join(''.join(str(bit) for bit in row) for row in symbol.matrix)
            print(symbol.mask, rows)
        except Exception as error:  # noqa: BLE001 - every failure goes back to the test
            print('error', str(error).replace('\n', ' '))
        sys.stdout.flush()


if __name__ == '__main__':
    main()
