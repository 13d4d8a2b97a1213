// The WebAssembly module's functions: a C interface over <liveqr/qr.h> and
// <liveqr/render.h> for the npm package's JavaScript (web/package/src/).
//
// The module holds one current symbol. lq_encode makes it from a text,
// lq_sequence_symbol from a structured-append sequence lq_encode_sequence
// made, lq_set_symbol from modules the caller kept; lq_render and lq_render_text
// draw it into the output buffer. The caller writes its text into the buffer
// lq_input gives and its options into lq_options' integers, and reads the
// results through the pointers of lq_modules, lq_used, lq_output and
// lq_error_message. A function that fails returns -1 and leaves the error in
// lq_error_code, lq_error_index and lq_error_message.
#include <liveqr/render.h>

#include <cstdint>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#define LQ_EXPORT extern "C" __attribute__((used, visibility("default")))

namespace {

// The integers of lq_options, in this order; encoding uses the first fourteen,
// drawing the last five.
enum Option : int {
  kLevel,
  kMicroQR,
  kVersion,
  kMask,
  kMode,
  kEci,
  kAutomaticEci,
  kSegments,
  kEncoding,
  kFnc1,
  kGs1Syntax,
  kAppendIndex,
  kAppendCount,
  kAppendParity,
  kModulePixels,
  kMargin,
  kDark,  // 0xRRGGBBAA
  kLight,
  kDpi,
  kOptionCount
};

// The used settings lq_used gives: Micro QR (0 or 1), version, level, mode,
// mask.
constexpr int kUsedCount = 5;

// Codes beyond the library's ErrorCode values: anything else that failed.
constexpr int kOtherError = 255;

struct State {
  std::int32_t Options[kOptionCount] = {};
  std::int32_t Used[kUsedCount] = {};
  std::vector<char> Input;
  liveqr::Symbol Current;
  std::vector<liveqr::Symbol> Sequence;
  std::vector<std::uint8_t> Modules;
  std::string Output;
  std::string ErrorMessage;
  int ErrorCode = 0;
  int ErrorIndex = 0;
};

State& TheState() {
  static State state;
  return state;
}

liveqr::Colour ColourOf(std::uint32_t rgba) {
  return {static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
          static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
}

void Keep(State& s, liveqr::Symbol symbol) {
  s.Current = std::move(symbol);
  s.Modules.clear();  // made when asked for: a picture of a text needs none
  const liveqr::Settings& used = s.Current.Used();
  s.Used[0] = used.MicroQR ? 1 : 0;
  s.Used[1] = used.Version;
  s.Used[2] = static_cast<int>(used.Level);
  s.Used[3] = static_cast<int>(used.DataMode);
  s.Used[4] = used.Mask;
}

// Runs body, turning what it raises into the error fields and -1.
template <typename Body>
int Guarded(Body body) {
  State& s = TheState();
  try {
    s.ErrorCode = 0;
    s.ErrorIndex = 0;
    s.ErrorMessage.clear();
    return body(s);
  } catch (const liveqr::Error& error) {
    s.ErrorCode = static_cast<int>(error.Code());
    s.ErrorIndex = error.Index();
    s.ErrorMessage = error.what();
  } catch (const std::bad_alloc&) {
    s.ErrorCode = kOtherError;
    s.ErrorMessage = "out of memory";
  } catch (const std::exception& error) {
    s.ErrorCode = kOtherError;
    s.ErrorMessage = error.what();
  }
  return -1;
}

}  // namespace

LQ_EXPORT char* lq_input(int size) {
  State& s = TheState();
  if (size < 0) return nullptr;
  if (s.Input.size() < static_cast<std::size_t>(size) + 1) s.Input.resize(size + 1u);
  return s.Input.data();
}

LQ_EXPORT std::int32_t* lq_options() {
  return TheState().Options;
}

namespace {

liveqr::Options EncodeOptionsOf(const State& s) {
  const std::int32_t* o = s.Options;
  liveqr::Options options;
  options.Level = static_cast<liveqr::Ecc>(o[kLevel]);
  options.MicroQR = o[kMicroQR] != 0;
  options.Version = o[kVersion];
  options.Mask = o[kMask];
  options.DataMode = static_cast<liveqr::Mode>(o[kMode]);
  options.Eci = o[kEci];
  options.AutomaticEci = o[kAutomaticEci] != 0;
  options.Segments = static_cast<liveqr::Segmentation>(o[kSegments]);
  options.Encoding = static_cast<liveqr::TextEncoding>(o[kEncoding]);
  options.Fnc1Mode = static_cast<liveqr::Fnc1>(o[kFnc1]);
  options.Gs1Input = static_cast<liveqr::Gs1Syntax>(o[kGs1Syntax]);
  options.AppendIndex = o[kAppendIndex];
  options.AppendCount = o[kAppendCount];
  options.AppendParity = o[kAppendParity];
  return options;
}

std::string InputText(const State& s, int length) {
  return std::string(s.Input.data(), static_cast<std::size_t>(length));
}

}  // namespace

// Encodes the first length bytes of the input as the options ask; the side,
// or -1.
LQ_EXPORT int lq_encode(int length) {
  return Guarded([length](State& s) {
    Keep(s, liveqr::Encode(InputText(s, length), EncodeOptionsOf(s)));
    return s.Current.Side();
  });
}

// Splits the first length bytes of the input over a structured-append
// sequence of the options' fixed version; how many symbols, or -1. Each
// becomes the current one with lq_sequence_symbol.
LQ_EXPORT int lq_encode_sequence(int length) {
  return Guarded([length](State& s) {
    s.Sequence = liveqr::EncodeSequence(InputText(s, length), EncodeOptionsOf(s));
    return static_cast<int>(s.Sequence.size());
  });
}

// Makes symbol index (from 0) of the last sequence the current one; its side,
// or -1.
LQ_EXPORT int lq_sequence_symbol(int index) {
  return Guarded([index](State& s) {
    if (index < 0 || static_cast<std::size_t>(index) >= s.Sequence.size())
      throw std::out_of_range("no such symbol of the sequence");
    Keep(s, s.Sequence[static_cast<std::size_t>(index)]);
    return s.Current.Side();
  });
}

// Makes the side x side modules of the input (nonzero dark) and lq_used's
// five settings, read from the options' first five integers, the current
// symbol; its side, or -1.
LQ_EXPORT int lq_set_symbol(int side) {
  return Guarded([side](State& s) {
    if (side < 0 || s.Input.size() < static_cast<std::size_t>(side) * side)
      throw std::invalid_argument("the modules are not side x side");
    const std::int32_t* o = s.Options;
    liveqr::Settings used;
    used.MicroQR = o[0] != 0;
    used.Version = o[1];
    used.Level = static_cast<liveqr::Ecc>(o[2] & 3);
    used.DataMode = static_cast<liveqr::Mode>(o[3] >= 0 && o[3] <= 4 ? o[3] : 0);
    used.Mask = o[4];
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(s.Input.data());
    Keep(s, liveqr::Symbol(side, std::vector<std::uint8_t>(bytes, bytes + side * side), used));
    return side;
  });
}

// The current symbol's modules row after row, 1 dark and 0 light.
LQ_EXPORT const std::uint8_t* lq_modules() {
  State& s = TheState();
  const int side = s.Current.Side();
  const std::size_t count = static_cast<std::size_t>(side) * static_cast<std::size_t>(side);
  if (s.Modules.size() != count) {
    s.Modules.resize(count);
    std::uint8_t* out = s.Modules.data();
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) *out++ = s.Current.IsDark(x, y) ? 1 : 0;
  }
  return s.Modules.data();
}

LQ_EXPORT const std::int32_t* lq_used() {
  return TheState().Used;
}

// The file of the current symbol in format (liveqr::ImageFormat's order:
// PNG, BMP, JPEG, SVG, EPS, PDF, EMF, WMF) with the options' drawing
// integers; its length, or -1.
LQ_EXPORT int lq_render(int format) {
  return Guarded([format](State& s) {
    if (format < 0 || format > static_cast<int>(liveqr::ImageFormat::WMF))
      throw liveqr::Error(liveqr::ErrorCode::InvalidOption, "no such picture type");
    const std::int32_t* o = s.Options;
    liveqr::RenderOptions look;
    look.ModulePixels = o[kModulePixels];
    look.Margin = o[kMargin];
    look.Dark = ColourOf(static_cast<std::uint32_t>(o[kDark]));
    look.Light = ColourOf(static_cast<std::uint32_t>(o[kLight]));
    look.Dpi = o[kDpi];
    s.Output = liveqr::Render(s.Current, static_cast<liveqr::ImageFormat>(format), look);
    return static_cast<int>(s.Output.size());
  });
}

// The text of the current symbol in form (liveqr::TextForm's order) with the
// options' margin; its length, or -1.
LQ_EXPORT int lq_render_text(int form) {
  return Guarded([form](State& s) {
    if (form < 0 || form > static_cast<int>(liveqr::TextForm::Utf8Inverted))
      throw liveqr::Error(liveqr::ErrorCode::InvalidOption, "no such text form");
    s.Output =
        liveqr::RenderText(s.Current, static_cast<liveqr::TextForm>(form), s.Options[kMargin]);
    return static_cast<int>(s.Output.size());
  });
}

LQ_EXPORT const char* lq_output() {
  return TheState().Output.data();
}

LQ_EXPORT int lq_error_code() {
  return TheState().ErrorCode;
}

LQ_EXPORT int lq_error_index() {
  return TheState().ErrorIndex;
}

LQ_EXPORT const char* lq_error_message() {
  return TheState().ErrorMessage.c_str();
}

LQ_EXPORT const char* lq_version() {
  return liveqr::Version();
}
