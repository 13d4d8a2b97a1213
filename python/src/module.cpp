// liveqr._liveqr: the public C++ library as Python sees it. The segno-shaped
// surface (option spellings, colours, file objects) is the pure-Python
// package around it; here the requests become liveqr::Options and
// RenderOptions, and liveqr::Error becomes liveqr.QRCodeError (a refused
// content field liveqr.content.ContentError).
#include <liveqr/content.h>
#include <liveqr/qr.h>
#include <liveqr/render.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "content.h"

namespace py = pybind11;

namespace {

// The library's error causes, one row each, in the order of the C++ enum;
// Python names them alike (liveqr.ErrorCode.OutOfCapacity).
constexpr std::pair<const char*, liveqr::ErrorCode> kErrorCodes[] = {
    {"CharOutOfSet", liveqr::ErrorCode::CharOutOfSet},
    {"OutOfCapacity", liveqr::ErrorCode::OutOfCapacity},
    {"NoVersionFits", liveqr::ErrorCode::NoVersionFits},
    {"NoGenerator", liveqr::ErrorCode::NoGenerator},
    {"Gs1Syntax", liveqr::ErrorCode::Gs1Syntax},
    {"Gs1AiNotInteger", liveqr::ErrorCode::Gs1AiNotInteger},
    {"Gs1AiUnknown", liveqr::ErrorCode::Gs1AiUnknown},
    {"Gs1ValueLength", liveqr::ErrorCode::Gs1ValueLength},
    {"Gs1ValueNotInteger", liveqr::ErrorCode::Gs1ValueNotInteger},
    {"AppendNeedsVersion", liveqr::ErrorCode::AppendNeedsVersion},
    {"TooManySymbols", liveqr::ErrorCode::TooManySymbols},
    {"InvalidOption", liveqr::ErrorCode::InvalidOption},
    {"InvalidContent", liveqr::ErrorCode::InvalidContent},
    {"EmptyText", liveqr::ErrorCode::EmptyText},
    {"NotShiftJis", liveqr::ErrorCode::NotShiftJis},
    {"ModeNotInVersion", liveqr::ErrorCode::ModeNotInVersion},
    {"OutOfMemory", liveqr::ErrorCode::OutOfMemory},
    {"EmptySymbol", liveqr::ErrorCode::EmptySymbol},
    {"NoStructuredAppend", liveqr::ErrorCode::NoStructuredAppend},
};

// What the package passes for one symbol; the Python layer has checked the
// spellings, the library checks the ranges.
struct Request {
  py::bytes Data;
  bool Utf8 = true;
  int Level = 1;
  int Micro = 0;  // 0 QR Code, 1 Micro QR, -1 Micro QR when the text fits one
  int Version = 0;
  int Mask = -1;
  int Mode = 0;
  int Eci = -1;
  bool AutomaticEci = false;
  bool Boost = false;
  bool RMQR = false;  // rectangular Micro QR; Micro is then 0
};

liveqr::Options OptionsOf(const Request& r, bool micro) {
  liveqr::Options o;
  o.Level = static_cast<liveqr::Ecc>(r.Level);
  o.MicroQR = micro;
  o.RMQR = r.RMQR;
  o.Version = r.Version;
  o.Mask = r.Mask;
  o.DataMode = static_cast<liveqr::Mode>(r.Mode);
  o.Eci = r.Eci;
  o.AutomaticEci = r.AutomaticEci;
  o.Encoding = r.Utf8 ? liveqr::TextEncoding::Utf8 : liveqr::TextEncoding::Bytes;
  return o;
}

// The highest level above the symbol's that keeps its version and kind.
liveqr::Symbol Boosted(const std::string& text, liveqr::Options o, liveqr::Symbol symbol) {
  // Micro QR M1 has only L, M2 and M3 go up to M, M4 to Q; rMQR has M and H.
  static constexpr int kMicroTop[] = {0, 1, 1, 2};
  const int top = symbol.Used().MicroQR ? kMicroTop[symbol.Used().Version - 1] : 3;
  o.Version = symbol.Used().Version;
  o.MicroQR = symbol.Used().MicroQR;
  for (int level = top; level > static_cast<int>(symbol.Used().Level); --level) {
    if (o.RMQR && level == 2) continue;
    o.Level = static_cast<liveqr::Ecc>(level);
    try {
      return liveqr::Encode(text, o);
    } catch (const liveqr::Error&) {
    }
  }
  return symbol;
}

liveqr::Symbol EncodeOne(const std::string& text, const liveqr::Options& o, bool boost) {
  liveqr::Symbol symbol = liveqr::Encode(text, o);
  return boost && symbol.Width() > 0 ? Boosted(text, o, std::move(symbol)) : symbol;
}

// The most any Micro QR symbol holds: 35 digits (M4-L), each a byte of the
// text. A longer text goes to QR Code without a Micro QR attempt, whose
// refusal costs more the longer the text.
constexpr std::size_t kMicroMostBytes = 35;

liveqr::Symbol Encode(const Request& r) {
  const std::string text = r.Data;
  if (r.Micro < 0 && text.size() <= kMicroMostBytes) {
    // Micro QR first, as segno does; any refusal of it (a level or mask it
    // lacks, a text too long) leaves the choice to QR Code.
    try {
      py::gil_scoped_release unlocked;
      return EncodeOne(text, OptionsOf(r, true), r.Boost);
    } catch (const liveqr::Error&) {
    }
  }
  py::gil_scoped_release unlocked;
  return EncodeOne(text, OptionsOf(r, r.Micro > 0), r.Boost);
}

std::vector<liveqr::Symbol> EncodeSequence(const Request& r) {
  const std::string text = r.Data;
  py::gil_scoped_release unlocked;
  return liveqr::EncodeSequence(text, OptionsOf(r, false));
}

liveqr::Colour ColourOf(const std::array<int, 4>& rgba) {
  return {static_cast<std::uint8_t>(rgba[0]), static_cast<std::uint8_t>(rgba[1]),
          static_cast<std::uint8_t>(rgba[2]), static_cast<std::uint8_t>(rgba[3])};
}

liveqr::RenderOptions LookOf(int scale, int border, const std::array<int, 4>& dark,
                             const std::array<int, 4>& light, int dpi) {
  liveqr::RenderOptions look;
  look.ModulePixels = scale;
  look.Margin = border;
  look.Dark = ColourOf(dark);
  look.Light = ColourOf(light);
  look.Dpi = dpi;
  return look;
}

py::bytes Render(const liveqr::Symbol& symbol, liveqr::ImageFormat format, int scale, int border,
                 const std::array<int, 4>& dark, const std::array<int, 4>& light, int dpi) {
  std::string bytes;
  {
    py::gil_scoped_release unlocked;
    bytes = liveqr::Render(symbol, format, LookOf(scale, border, dark, light, dpi));
  }
  return py::bytes(bytes);
}

// A file that cannot be written raises OSError with the library's message,
// which names the path and the system's reason.
void WritePicture(const liveqr::Symbol& symbol, const std::string& path, int scale, int border,
                  const std::array<int, 4>& dark, const std::array<int, 4>& light, int dpi) {
  std::string failure;
  {
    py::gil_scoped_release unlocked;
    try {
      liveqr::WritePicture(symbol, path, LookOf(scale, border, dark, light, dpi));
    } catch (const liveqr::Error&) {
      throw;
    } catch (const std::runtime_error& error) {
      failure = error.what();
    }
  }
  if (!failure.empty()) {
    PyErr_SetString(PyExc_OSError, failure.c_str());
    throw py::error_already_set();
  }
}

// Modules row after row, 1 dark and 0 light, as segno's matrix holds them.
py::bytes Modules(const liveqr::Symbol& symbol) {
  const auto width = static_cast<std::size_t>(symbol.Width());
  std::string modules(width * static_cast<std::size_t>(symbol.Height()), '\0');
  for (int y = 0; y < symbol.Height(); ++y)
    for (int x = 0; x < symbol.Width(); ++x)
      if (symbol.IsDark(x, y)) modules[static_cast<std::size_t>(y) * width + x] = 1;
  return py::bytes(modules);
}

// The package's liveqr._errors turns the library's record into
// QRCodeError, DataOverflowError or, with the refused field, ContentError.
void RaiseAsPython(const liveqr::Error& error, const liveqr::ContentError* content) {
  const py::object make = py::module_::import("liveqr._errors").attr("from_library");
  py::object exception =
      make(py::bytes(error.what()), static_cast<int>(error.Code()), error.Index(),
           py::bytes(std::string(1, error.Character())), error.Par1(), error.Par2(),
           py::bytes(error.Value()),
           content != nullptr ? py::object(py::str(content->Field())) : py::none());
  PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(exception.ptr())), exception.ptr());
}

}  // namespace

PYBIND11_MODULE(_liveqr, m) {
  m.doc() = "The LiveQR encoder and picture writers; use the liveqr package instead.";
  m.attr("__version__") = liveqr::Version();

  py::enum_<liveqr::ErrorCode> codes(m, "ErrorCode",
                                     "Why a request cannot be encoded: the library's causes.");
  for (const auto& [name, code] : kErrorCodes) codes.value(name, code);

  py::enum_<liveqr::ImageFormat>(m, "ImageFormat")
      .value("PNG", liveqr::ImageFormat::PNG)
      .value("BMP", liveqr::ImageFormat::BMP)
      .value("JPEG", liveqr::ImageFormat::JPEG)
      .value("SVG", liveqr::ImageFormat::SVG)
      .value("EPS", liveqr::ImageFormat::EPS)
      .value("PDF", liveqr::ImageFormat::PDF)
      .value("EMF", liveqr::ImageFormat::EMF)
      .value("WMF", liveqr::ImageFormat::WMF);

  py::enum_<liveqr::TextForm>(m, "TextForm")
      .value("Rows", liveqr::TextForm::Rows)
      .value("Ascii", liveqr::TextForm::Ascii)
      .value("AsciiInverted", liveqr::TextForm::AsciiInverted)
      .value("Ansi", liveqr::TextForm::Ansi)
      .value("Ansi256", liveqr::TextForm::Ansi256)
      .value("Utf8", liveqr::TextForm::Utf8)
      .value("Utf8Inverted", liveqr::TextForm::Utf8Inverted);

  py::register_exception_translator([](std::exception_ptr raised) {
    try {
      if (raised) std::rethrow_exception(raised);
    } catch (const liveqr::ContentError& error) {
      RaiseAsPython(error, &error);
    } catch (const liveqr::Error& error) {
      RaiseAsPython(error, nullptr);
    }
  });

  py::class_<liveqr::Symbol>(m, "Symbol", "A finished symbol without its quiet zone.")
      .def_property_readonly("side", &liveqr::Symbol::Side)
      .def_property_readonly("width", &liveqr::Symbol::Width)
      .def_property_readonly("height", &liveqr::Symbol::Height)
      .def_property_readonly("micro", [](const liveqr::Symbol& s) { return s.Used().MicroQR; })
      .def_property_readonly("rmqr", [](const liveqr::Symbol& s) { return s.Used().RMQR; })
      .def_property_readonly("version", [](const liveqr::Symbol& s) { return s.Used().Version; })
      .def_property_readonly(
          "level", [](const liveqr::Symbol& s) { return static_cast<int>(s.Used().Level); })
      .def_property_readonly(
          "mode", [](const liveqr::Symbol& s) { return static_cast<int>(s.Used().DataMode); })
      .def_property_readonly("mask", [](const liveqr::Symbol& s) { return s.Used().Mask; })
      .def("modules", &Modules, "width x height bytes, row after row: 1 dark, 0 light.")
      .def("is_dark", &liveqr::Symbol::IsDark, py::arg("x"), py::arg("y"));

  m.def(
      "encode",
      [](py::bytes data, bool utf8, int level, int micro, int version, int mask, int mode, int eci,
         bool automatic_eci, bool boost, bool rmqr) {
        return Encode(
            {data, utf8, level, micro, version, mask, mode, eci, automatic_eci, boost, rmqr});
      },
      py::arg("data"), py::arg("utf8"), py::arg("level"), py::arg("micro"), py::arg("version"),
      py::arg("mask"), py::arg("mode"), py::arg("eci"), py::arg("automatic_eci"), py::arg("boost"),
      py::arg("rmqr") = false, "One symbol (rMQR with rmqr and micro 0); raises QRCodeError.");
  m.def(
      "encode_sequence",
      [](py::bytes data, bool utf8, int level, int version, int mask, int mode, int eci,
         bool automatic_eci) {
        return EncodeSequence(
            {data, utf8, level, 0, version, mask, mode, eci, automatic_eci, false});
      },
      py::arg("data"), py::arg("utf8"), py::arg("level"), py::arg("version"), py::arg("mask"),
      py::arg("mode"), py::arg("eci"), py::arg("automatic_eci"),
      "The fewest structured-append symbols of a fixed version; raises QRCodeError.");
  m.def("sequence_parity", [](py::bytes data) { return liveqr::SequenceParity(data); });
  m.def("render", &Render, py::arg("symbol"), py::arg("format"), py::arg("scale"),
        py::arg("border"), py::arg("dark"), py::arg("light"), py::arg("dpi"), "The file's bytes.");
  m.def("write_picture", &WritePicture, py::arg("symbol"), py::arg("path"), py::arg("scale"),
        py::arg("border"), py::arg("dark"), py::arg("light"), py::arg("dpi"),
        "Writes the file, its type from the name, replacing it once every byte is written.");
  m.def("format_of_file", &liveqr::FormatOfFile, py::arg("name"));
  m.def("picture_side", [](const liveqr::Symbol& s, int scale, int border) {
    liveqr::RenderOptions look;
    look.ModulePixels = scale;
    look.Margin = border;
    return liveqr::PictureSide(s, look);
  });
  m.def("render_text", &liveqr::RenderText, py::arg("symbol"), py::arg("form"), py::arg("margin"));
  BindContent(m);
}
