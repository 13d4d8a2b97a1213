// liveqr: writes the QR Code or Micro QR symbol of a text.
#include <iostream>
#include <memory>
#include <new>
#include <optional>

#include "barcode/component.h"
#include "cli/batch.h"
#include "cli/check.h"
#include "cli/content_command.h"
#include "cli/image_output.h"
#include "cli/input_bound.h"
#include "cli/logo.h"
#include "cli/options.h"
#include "cli/streams.h"
#include "cli/symbol.h"
#include "cli/verify.h"
#include "export/module_picture.h"
#include "qr/request_errors.h"

namespace {

using namespace liveqr::cli;

// NAME.png becomes NAME-01.png, NAME-02.png, ...: the number goes before the
// extension, or at the end of a name without one.
std::string NumberedName(const std::string& name, std::size_t number) {
  // Searching for a slash as well keeps a dot in a directory name from passing for an extension:
  // "out.d/code" with number 1 becomes "out.d/code-01".
  const std::size_t dot = name.find_last_of("./");
  const std::size_t stem = dot != std::string::npos && name[dot] == '.' ? dot : name.size();
  const std::string digits = (number < 10 ? "0" : "") + std::to_string(number);
  return name.substr(0, stem) + "-" + digits + name.substr(stem);
}

// Someone typing at a terminal is told where the command waits, and how to
// end the input.
void HintAtTerminal(const std::string& file, const char* what) {
  if (file == "-" && StandardInputIsTerminal())
    std::cerr << "liveqr: reading " << what << " from standard input; end with " << EndOfInputKeys()
              << '\n';
}

// "a picture of 7955 x 7955 pixels (242 MB)": what a symbol's picture asks
// of memory at 4 bytes a pixel.
std::string PictureSizeText(const TOptions& options, liveqr::TBarcodeComponent& component) {
  const TPictureOptions& p = options.Picture;
  const std::int64_t side =
      (std::int64_t{component.GetMatrix().Width} + 2 * options.MarginModules()) * p.ModulePixels;
  const std::int64_t width = p.Width > 0 ? p.Width : side, height = p.Height > 0 ? p.Height : side;
  return "a picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels (" +
         std::to_string((width * height * 4 + (1 << 20) - 1) >> 20) + " MB)";
}

int RunOptions(const TOptions& options) {
  CheckVerifyOptions(options);
  if (!options.BatchFile.empty()) {
    HintAtTerminal(options.BatchFile, "the lines");
    return RunBatch(options);
  }
  if (!options.HasText) HintAtTerminal(options.InputFile, "the text");
  // Reading stops past the most the request can hold: /dev/zero ends too.
  const std::string text =
      options.HasText ? options.Text : ReadInput(options.InputFile, InputBound(options).Bytes);
  CheckInputBound(options, text);
  TSequence sequence{{text}};
  if (options.Structured) sequence = SplitForStructuredAppend(options, text);
  const std::vector<std::string>& parts = sequence.Texts;

  std::optional<liveqr::TLogoImage> logo;
  if (!options.Picture.Logo.empty()) logo = ReadLogo(options.Picture.Logo);

  // Every symbol is made before anything is written, so an error leaves no output.
  std::vector<TRendered> outputs;
  std::vector<std::vector<TCheckLine>> checks;
  std::string info;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    TOptions o = options;
    if (parts.size() > 1) {
      o.AppendIndex = static_cast<std::int32_t>(i + 1);
      o.AppendCount = static_cast<std::int32_t>(parts.size());
      o.Parity = sequence.Parity;
      if (sequence.Converted) o.GS1Input = liveqr::gs1Separators;
    }
    liveqr::TBarcodeComponent component;
    TLogoPlan plan;
    if (logo) {
      plan = PlanLogo(o, parts[i], *logo, component);
      o.Level = component.GetParams().GetQRCode().GetUsedECCLevel();
    } else {
      EncodeWithOptions(o, parts[i], component);
    }
    try {
      outputs.push_back(RenderSymbol(o, component));
    } catch (const std::bad_alloc&) {
      throw TDataError(liveqr::OutOfMemoryError(PictureSizeText(o, component)).Message);
    }
    if (logo) DrawLogo(o, plan, *logo, outputs.back());
    if (options.Info) info += UsedSettingsText(o, parts[i], component) + "\n";
    if (logo) info += plan.Note + "\n";
    if (options.Verify || (logo && !options.NoVerify)) {
      // The bytes read back are the bytes written.
      auto bytes = std::make_shared<const std::string>(outputs.back().AllBytes());
      VerifyRendered(o, component, outputs.back(), *bytes);
      outputs.back().Bytes = [bytes](const liveqr::TByteSink& sink) {
        sink(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
      };
      info += "read back by " + ReaderName() + ": as encoded\n";
    }
    if ((options.Check || options.Info) && !IsTextType(o.OutputType()))
      checks.push_back(ReadabilityReport(o, component, outputs.back()));
  }
  // The report, then a warning for each figure likely to fail; with --strict
  // an error before anything is written. The module size has its warning
  // below.
  std::string report;
  for (const std::vector<TCheckLine>& lines : checks) report += ReportText(lines);
  for (const std::vector<TCheckLine>& lines : checks) {
    for (const TCheckLine& line : lines) {
      if (line.Verdict == TVerdict::Ok || line.Text.rfind("module size", 0) == 0) continue;
      if (options.Strict || line.Refused) {
        std::cerr << report;
        throw liveqr::TPictureError(line.Text + ": " + line.Why +
                                    (options.Strict ? " (--strict)" : " (--check)"));
      }
      report += "liveqr: warning: " + line.Text + ": " + line.Why + "\n";
    }
    if (!lines.empty()) break;  // the parts of a sequence share their look
  }
  std::cerr << report;
  for (const TRendered& output : outputs) {
    if (output.Warning.empty()) continue;
    if (options.Strict) throw liveqr::TPictureError(output.Warning + " (--strict)");
    std::cerr << "liveqr: warning: " << output.Warning << '\n';
    break;
  }
  // -S names its files NAME-01.png, ... as qrencode does, even when one
  // symbol holds the whole text.
  if (!options.Structured || options.ToStandardOutput()) {
    WriteOutput(options.OutputFile, [&](const liveqr::TByteSink& sink) {
      static const std::uint8_t kNewline = '\n';
      for (std::size_t i = 0; i < outputs.size(); ++i) {
        if (i > 0) sink(&kNewline, 1);
        outputs[i].Bytes(sink);
      }
    });
  } else {
    for (std::size_t i = 0; i < outputs.size(); ++i)
      WriteOutput(NumberedName(options.OutputFile, i + 1), outputs[i].Bytes);
  }
  if (options.Info) std::cerr << info;
  return kWritten;
}

// The command line: qrencode's options, or a kind of payload and its fields
// ("liveqr wifi ..."). A usage error says where to find help.
TOptions ParseCommandLine(int argc, const char* const* argv, TContentCommand& content) {
  try {
    if (IsContentCommand(argc, argv)) content = ParseContentCommand(argc, argv);
    const TOptions options =
        IsContentCommand(argc, argv) ? content.Options : ParseOptions(argc, argv);
    CheckBatchOptions(options);
    return options;
  } catch (const TUsageError& error) {
    const std::string help = IsContentCommand(argc, argv)
                                 ? std::string("liveqr ") + argv[0] + " --help"
                                 : "liveqr --help";
    throw TUsageError(std::string(error.what()) + "\nTry '" + help + "' for more information.");
  }
}

// Runs the command line. Raises TCommandError only: what fails below the
// command (a file that cannot be read or written, a picture that cannot be
// made) becomes a TDataError with its message.
int Run(int argc, const char* const* argv) {
  TContentCommand content;
  const TOptions options = ParseCommandLine(argc, argv, content);
  try {
    if (options.Help) {
      WriteOutput("-", content.Help.empty() ? UsageText() : content.Help);
      return kWritten;
    }
    if (options.ShowVersion) {
      WriteOutput("-", std::string("liveqr ") + LIVEQR_VERSION + "\n");
      return kWritten;
    }
    if (content.PrintText) {
      WriteOutput("-", PrintedPayload(options.Text));
      return kWritten;
    }
    return RunOptions(options);
  } catch (const TCommandError&) {
    throw;
  } catch (const std::bad_alloc&) {
    const std::string what =
        options.HasText ? "a text of " + std::to_string(options.Text.size()) + " bytes" : "";
    throw TDataError(liveqr::OutOfMemoryError(what).Message);
  } catch (const std::exception& error) {
    throw TDataError(error.what());
  }
}

}  // namespace

int main(int argc, char** argv) {
  liveqr::SetUpFileSignals();
  try {
    return Run(argc - 1, argv + 1);
  } catch (const TCommandError& error) {
    std::cerr << "liveqr: " << error.what() << '\n';
    return error.ExitStatus();
  }
}
