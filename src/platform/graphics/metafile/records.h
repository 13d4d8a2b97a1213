// Numbers of the two Windows metafile formats and of the graphics state they
// record: record types of the enhanced (EMR_…) and the Windows metafile
// (META_…), stock objects, and the style and mode values their records carry.
// The values are those of the published format descriptions.
#pragma once

#include <cstdint>

namespace liveqr {

// Enhanced-metafile record types (32-bit type, 32-bit size in bytes).
constexpr std::uint32_t EMR_HEADER = 1;
constexpr std::uint32_t EMR_POLYGON = 3;
constexpr std::uint32_t EMR_POLYPOLYGON = 8;
constexpr std::uint32_t EMR_EOF = 14;
constexpr std::uint32_t EMR_SETBKMODE = 18;
constexpr std::uint32_t EMR_SETPOLYFILLMODE = 19;
constexpr std::uint32_t EMR_SETTEXTALIGN = 22;
constexpr std::uint32_t EMR_SETTEXTCOLOR = 24;
constexpr std::uint32_t EMR_SETBKCOLOR = 25;
constexpr std::uint32_t EMR_MOVETOEX = 27;
constexpr std::uint32_t EMR_SELECTOBJECT = 37;
constexpr std::uint32_t EMR_CREATEPEN = 38;
constexpr std::uint32_t EMR_CREATEBRUSHINDIRECT = 39;
constexpr std::uint32_t EMR_DELETEOBJECT = 40;
constexpr std::uint32_t EMR_RECTANGLE = 43;
constexpr std::uint32_t EMR_LINETO = 54;
constexpr std::uint32_t EMR_EXTCREATEFONTINDIRECTW = 82;
constexpr std::uint32_t EMR_EXTTEXTOUTW = 84;
constexpr std::uint32_t EMR_POLYGON16 = 86;
constexpr std::uint32_t EMR_POLYPOLYGON16 = 91;

constexpr std::uint32_t ENHMETA_SIGNATURE = 0x464D4520;  // " EMF"
constexpr std::uint32_t ENHMETA_VERSION = 0x00010000;

// Windows-metafile record functions (32-bit size in 16-bit words, 16-bit
// function whose high byte is the parameter count of the original call).
constexpr std::uint16_t META_EOF = 0x0000;
constexpr std::uint16_t META_SETBKCOLOR = 0x0201;
constexpr std::uint16_t META_SETBKMODE = 0x0102;
constexpr std::uint16_t META_SETMAPMODE = 0x0103;
constexpr std::uint16_t META_SETPOLYFILLMODE = 0x0106;
constexpr std::uint16_t META_SETTEXTCOLOR = 0x0209;
constexpr std::uint16_t META_SETWINDOWORG = 0x020B;
constexpr std::uint16_t META_SETWINDOWEXT = 0x020C;
constexpr std::uint16_t META_LINETO = 0x0213;
constexpr std::uint16_t META_MOVETO = 0x0214;
constexpr std::uint16_t META_RECTANGLE = 0x041B;
constexpr std::uint16_t META_POLYGON = 0x0324;
constexpr std::uint16_t META_POLYPOLYGON = 0x0538;
constexpr std::uint16_t META_SELECTOBJECT = 0x012D;
constexpr std::uint16_t META_SETTEXTALIGN = 0x012E;
constexpr std::uint16_t META_DELETEOBJECT = 0x01F0;
constexpr std::uint16_t META_EXTTEXTOUT = 0x0A32;
constexpr std::uint16_t META_CREATEPENINDIRECT = 0x02FA;
constexpr std::uint16_t META_CREATEFONTINDIRECT = 0x02FB;
constexpr std::uint16_t META_CREATEBRUSHINDIRECT = 0x02FC;

constexpr std::uint16_t METAHEADER_MEMORY = 1;  // mtType of a metafile in memory or on disk
constexpr std::uint16_t METAHEADER_WORDS = 9;
constexpr std::uint16_t METAVERSION_300 = 0x0300;

constexpr std::uint32_t PLACEABLE_KEY = 0x9AC6CDD7;
constexpr std::uint32_t PLACEABLE_HEADER_BYTES = 22;

// Stock objects: selected in enhanced metafiles by their number with the high
// bit set; Windows metafiles have none and create an equal object instead.
constexpr std::uint32_t ENHMETA_STOCK_OBJECT = 0x80000000;
constexpr std::uint32_t WHITE_BRUSH = 0;
constexpr std::uint32_t BLACK_BRUSH = 4;
constexpr std::uint32_t NULL_BRUSH = 5;
constexpr std::uint32_t WHITE_PEN = 6;
constexpr std::uint32_t BLACK_PEN = 7;
constexpr std::uint32_t NULL_PEN = 8;
constexpr std::uint32_t SYSTEM_FONT = 13;
constexpr std::uint32_t DEVICE_DEFAULT_FONT = 14;

// Brush styles and hatches.
constexpr std::uint32_t BS_SOLID = 0;
constexpr std::uint32_t BS_NULL = 1;
constexpr std::uint32_t BS_HATCHED = 2;
constexpr std::uint32_t HS_DIAGCROSS = 5;

// Pen styles.
constexpr std::uint32_t PS_SOLID = 0;
constexpr std::uint32_t PS_NULL = 5;

// Polygon fill modes and mapping modes. (Text alignment flags and background
// modes come with the canvas.)
constexpr std::uint32_t ALTERNATE = 1;
constexpr std::uint32_t WINDING = 2;
constexpr std::uint32_t MM_ANISOTROPIC = 8;

// ExtTextOut options.
constexpr std::uint32_t ETO_OPAQUE = 0x0002;
constexpr std::uint32_t ETO_CLIPPED = 0x0004;

// Graphics mode of text records.
constexpr std::uint32_t GM_COMPATIBLE = 1;

}  // namespace liveqr
