#include "platform/graphics/image/image_files.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

// libjpeg's header needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

#include "platform/base/little_endian.h"
#include "platform/base/text_format.h"

namespace liveqr {

namespace {

void RequirePixels(std::int32_t width, std::int32_t height) {
  if (width <= 0 || height <= 0) {
    throw Exception(Format("Invalid image size %d x %d", {width, height}));
  }
}

void RequirePixels(const TPixelBuffer& pixels) {
  RequirePixels(pixels.Width, pixels.Height);
}

// The rows of a whole buffer, handed out where they lie.
TPixelRows RowsOf(const TPixelBuffer& pixels) {
  return {pixels.Width, pixels.Height, [&pixels](std::int32_t y) { return pixels.Row(y); }};
}

// 96 dpi in pixels per metre, rounded.
constexpr std::uint32_t kPixelsPerMetre = 3780;
constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;

struct JpegFailure {
  jpeg_error_mgr Manager;
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
};

void JpegErrorExit(j_common_ptr info) {
  auto* failure = reinterpret_cast<JpegFailure*>(info->err);
  info->err->format_message(info, failure->Message);
  std::longjmp(failure->Jump, 1);
}

// Where libjpeg writes the compressed bytes: a buffer handed to the sink
// whenever it fills, and at the end. A sink that runs out of memory is
// reported to libjpeg as its own out-of-memory error, so it leaves by the
// long jump like any other.
struct SinkDestination {
  jpeg_destination_mgr Manager;  // first, so libjpeg's pointer is ours
  const TByteSink* Sink;
  std::uint8_t* Buffer;
  std::size_t Size;
};

constexpr std::size_t kJpegBuffer = 64 * 1024;

SinkDestination* DestinationOf(j_compress_ptr info) {
  return reinterpret_cast<SinkDestination*>(info->dest);
}

void Hand(j_compress_ptr info, std::size_t used) {
  SinkDestination* destination = DestinationOf(info);
  try {
    (*destination->Sink)(destination->Buffer, used);
  } catch (const std::bad_alloc&) {
    info->err->msg_code = JERR_OUT_OF_MEMORY;
    info->err->error_exit(reinterpret_cast<j_common_ptr>(info));
  }
  destination->Manager.next_output_byte = destination->Buffer;
  destination->Manager.free_in_buffer = destination->Size;
}

void InitJpegDestination(j_compress_ptr info) {
  SinkDestination* destination = DestinationOf(info);
  destination->Manager.next_output_byte = destination->Buffer;
  destination->Manager.free_in_buffer = destination->Size;
}

// Called when the whole buffer is full.
boolean EmptyJpegBuffer(j_compress_ptr info) {
  Hand(info, DestinationOf(info)->Size);
  return TRUE;
}

void TermJpegDestination(j_compress_ptr info) {
  SinkDestination* destination = DestinationOf(info);
  Hand(info, destination->Size - destination->Manager.free_in_buffer);
}

// Compresses the rows into bytes for the sink (which raises nothing but
// std::bad_alloc), rgbRow a row's room and buffer kJpegBuffer bytes; nothing
// here has a destructor, because libjpeg reports errors by a long jump out of
// its calls. Gives false with the message set.
bool CompressJpeg(const TPixelRows& pixels, std::uint16_t dotsPerInch, std::uint8_t* rgbRow,
                  std::uint8_t* buffer, const TByteSink& sink, JpegFailure* failure) {
  jpeg_compress_struct info;
  SinkDestination destination{};
  destination.Manager.init_destination = InitJpegDestination;
  destination.Manager.empty_output_buffer = EmptyJpegBuffer;
  destination.Manager.term_destination = TermJpegDestination;
  destination.Sink = &sink;
  destination.Buffer = buffer;
  destination.Size = kJpegBuffer;
  info.err = jpeg_std_error(&failure->Manager);
  failure->Manager.error_exit = JpegErrorExit;
  if (setjmp(failure->Jump) != 0) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  info.dest = &destination.Manager;
  info.image_width = static_cast<JDIMENSION>(pixels.Width);
  info.image_height = static_cast<JDIMENSION>(pixels.Height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  if (dotsPerInch > 0) {
    info.density_unit = 1;
    info.X_density = info.Y_density = dotsPerInch;
  }
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    const std::uint8_t* bgr = pixels.Row(static_cast<std::int32_t>(info.next_scanline));
    for (std::int32_t x = 0; x < pixels.Width; ++x) {
      rgbRow[3 * x] = bgr[3 * x + 2];
      rgbRow[3 * x + 1] = bgr[3 * x + 1];
      rgbRow[3 * x + 2] = bgr[3 * x];
    }
    JSAMPROW row = rgbRow;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

// The file header and information header of a 24-bit bottom-up BMP of the
// pixels.
std::vector<std::uint8_t> BmpHeaders(const TPixelRows& pixels, std::uint32_t stride,
                                     std::uint32_t pixelsPerMetre) {
  const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(pixels.Height);
  const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize;
  TByteWriter out;
  out.Reserve(offset);
  out.U8('B');
  out.U8('M');
  out.U32(offset + imageSize);
  out.U32(0);  // two reserved words
  out.U32(offset);
  out.U32(kInfoHeaderSize);
  out.I32(pixels.Width);
  out.I32(pixels.Height);  // positive: bottom-up rows
  out.U16(1);              // planes
  out.U16(static_cast<std::uint16_t>(TBitmap::BitsPerPixel));
  out.U32(0);  // BI_RGB, no compression
  out.U32(imageSize);
  out.U32(pixelsPerMetre);
  out.U32(pixelsPerMetre);
  out.U32(0);  // colours used: no palette
  out.U32(0);  // all colours important
  return out.Take();
}

}  // namespace

// The headers, then the rows from the bottom, each padded to four bytes.
void WriteBMPRows(const TPixelRows& pixels, std::uint32_t pixelsPerMetre, const TByteSink& sink) {
  RequirePixels(pixels.Width, pixels.Height);
  const std::uint32_t stride = (static_cast<std::uint32_t>(pixels.Width) * 3 + 3) & ~3u;
  const std::vector<std::uint8_t> headers = BmpHeaders(pixels, stride, pixelsPerMetre);
  sink(headers.data(), headers.size());
  const std::size_t rowBytes = static_cast<std::size_t>(pixels.Width) * 3;
  const std::uint8_t padding[3] = {0, 0, 0};
  for (std::int32_t y = pixels.Height - 1; y >= 0; --y) {
    sink(pixels.Row(y), rowBytes);
    if (stride > rowBytes) sink(padding, stride - rowBytes);
  }
}

namespace {

void BmpBytes(const TPixelBuffer& pixels, const TByteSink& sink) {
  WriteBMPRows(RowsOf(pixels), kPixelsPerMetre, sink);
}

}  // namespace

std::vector<std::uint8_t> EncodeBMP(const TBitmap& bitmap) {
  return EncodeBMP(bitmap.GetPixels());
}

std::vector<std::uint8_t> EncodeBMP(const TPixelBuffer& pixels) {
  std::vector<std::uint8_t> bytes;
  BmpBytes(pixels, [&](const std::uint8_t* data, std::size_t size) {
    if (bytes.empty())
      bytes.reserve(kFileHeaderSize + kInfoHeaderSize +
                    ((static_cast<std::size_t>(pixels.Width) * 3 + 3) & ~std::size_t{3}) *
                        static_cast<std::size_t>(pixels.Height));
    bytes.insert(bytes.end(), data, data + size);
  });
  return bytes;
}

namespace {

void JpegBytes(const TPixelBuffer& pixels, const TByteSink& sink) {
  WriteJPEGRows(RowsOf(pixels), 0, sink);
}

}  // namespace

// Raises Exception when libjpeg fails.
void WriteJPEGRows(const TPixelRows& pixels, std::uint16_t dotsPerInch, const TByteSink& sink) {
  RequirePixels(pixels.Width, pixels.Height);
  std::vector<std::uint8_t> rgbRow(static_cast<std::size_t>(pixels.Width) * 3);
  std::vector<std::uint8_t> buffer(kJpegBuffer);
  JpegFailure failure{};
  if (!CompressJpeg(pixels, dotsPerInch, rgbRow.data(), buffer.data(), sink, &failure)) {
    throw Exception(std::string("JPEG error: ") + failure.Message);
  }
}

std::vector<std::uint8_t> EncodeJPEG(const TBitmap& bitmap) {
  return EncodeJPEG(bitmap.GetPixels());
}

std::vector<std::uint8_t> EncodeJPEG(const TPixelBuffer& pixels) {
  std::vector<std::uint8_t> bytes;
  JpegBytes(pixels, [&](const std::uint8_t* data, std::size_t size) {
    bytes.insert(bytes.end(), data, data + size);
  });
  return bytes;
}

// The pieces of the file point into the headers and the bitmap's own rows,
// bottom row first: the system takes them from there, no copy of the pixels
// is made (floor_bench's ExportBmp).
void SaveBitmapToBMP(const TBitmap& bitmap, const std::string& path) {
  const TPixelBuffer& pixels = bitmap.GetPixels();
  RequirePixels(pixels);
  const std::uint32_t stride = (static_cast<std::uint32_t>(pixels.Width) * 3 + 3) & ~3u;
  const std::vector<std::uint8_t> headers = BmpHeaders(RowsOf(pixels), stride, kPixelsPerMetre);
  const std::size_t rowBytes = static_cast<std::size_t>(pixels.Width) * 3;
  static const std::uint8_t kPadding[3] = {0, 0, 0};
  std::vector<TBytePiece> pieces;
  pieces.reserve(1 + 2 * static_cast<std::size_t>(pixels.Height));
  pieces.push_back(TBytePiece{headers.data(), headers.size()});
  for (std::int32_t y = pixels.Height - 1; y >= 0; --y) {
    pieces.push_back(TBytePiece{pixels.Row(y), rowBytes});
    if (stride > rowBytes) pieces.push_back(TBytePiece{kPadding, stride - rowBytes});
  }
  WriteFilePieces(path, pieces);
}

// Compressed bytes go to the file as libjpeg makes them.
void SaveBitmapToJPEG(const TBitmap& bitmap, const std::string& path) {
  RequirePixels(bitmap.GetPixels());
  WriteFileFrom(path, [&](const TByteSink& sink) { JpegBytes(bitmap.GetPixels(), sink); });
}

}  // namespace liveqr
