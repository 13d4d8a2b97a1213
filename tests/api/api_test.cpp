// The public libraries make the symbols and files the liveqr command and the
// plug-in's component make, module for module and byte for byte.
#include <gtest/gtest.h>

#include <liveqr/qr.h>
#include <liveqr/render.h>
#include <functional>

#include <cstdlib>
#include <string>
#include <vector>

#include "api/plugin_rows.h"
#include "support/command.h"

namespace liveqr {
namespace {

// Checks the public library against two other routes to the same symbol: the liveqr program run
// through a shell, and the plug-in's component reached by test::PluginRows. The table in Cases()
// holds each request twice, as Options and as command flags; Joined and PluginRequest bring
// symbols and options into the form the other routes use. Later tests pin error codes and texts,
// level boosting, sequences, picture files and text forms. The program is looked for in the
// directory LIVEQR_BIN names, or in the current one when it is unset.
std::string Liveqr() {
  const char* bin = std::getenv("LIVEQR_BIN");
  return std::string(bin ? bin : ".") + "/liveqr";
}

// The arguments go into the shell line unquoted, so one string can carry several options. The text
// is quoted and stands after "--", so a text that starts with a dash is still taken as text.
test::TCommandResult RunLiveqr(const std::string& args, const std::string& text) {
  return test::RunCommand("exec " + Liveqr() + " " + args + " -- " + test::ShellQuoted(text));
}

// The last row gets its newline too, as in the command's output and in PluginRows: rows "101" and
// "010" become "101\n010\n".
std::string Joined(const Symbol& symbol) {
  std::string rows;
  for (const std::string& row : symbol.Rows()) rows += row + "\n";
  return rows;
}

// The plug-in's request for the same options (single segments: the plug-in
// writes one mode and no ECI of its own).
test::TPluginRequest PluginRequest(const std::string& text, const Options& o) {
  // Segments, AutomaticEci, Encoding and BoostLevel have no field to go to, so the result matches
  // the options just for requests built like those of Single(). The enums pass as plain numbers:
  // their values must stay the ones the component uses.
  test::TPluginRequest r;
  r.Text = text;
  r.MicroQR = o.MicroQR;
  r.Version = o.Version;
  r.Level = static_cast<int>(o.Level);
  r.Mode = static_cast<int>(o.DataMode);
  r.Mask = o.Mask;
  r.Eci = o.Eci;
  r.Fnc1 = static_cast<int>(o.Fnc1Mode);
  r.Gs1Input = static_cast<int>(o.Gs1Input);
  // An index counts only within a sequence: 2 of 3 passes 2, while a count of 1 passes 0 whatever
  // the index says.
  r.AppendIndex = o.AppendCount > 1 ? o.AppendIndex : 0;
  r.AppendCount = o.AppendCount;
  r.Parity = o.AppendParity;
  return r;
}

// Nothing derives Flags from Settings, so the two must be edited together: a change to one alone
// makes the module comparison fail.
struct TCase {
  const char* Name;
  std::string Text;
  Options Settings;
  const char* Flags;  // the command's options for the same symbol
};

// Changes the library's defaults by a plain function pointer, so the lambdas given here cannot
// capture anything.
Options With(void (*set)(Options&)) {
  Options o;
  set(o);
  return o;
}

// Switches off mixed segments and the automatic ECI before calling set, which may therefore still
// override both. Requests compared with the plug-in start from here, since the component would not
// split the text or add an ECI.
Options Single(void (*set)(Options&)) {
  Options o;
  o.Segments = Segmentation::Single;
  o.AutomaticEci = false;
  set(o);
  return o;
}

// The table is built on the first call and shared by reference afterwards. A case made with
// Single() is also compared with the plug-in, and its flags need "--segments single" to ask the
// command for the same thing.
const std::vector<TCase>& Cases() {
  static const std::vector<TCase> cases = {
      {"defaults", "HELLO WORLD", Options{}, ""},
      {"mixed text, optimal", "abc0123456789012345678901234567890", Options{}, ""},
      {"UTF-8 with Kanji and automatic ECI",
       "Gr\xC3\xBC\xC3\x9F"
       "e \xE6\x97\xA5\xE6\x9C\xAC",
       Options{}, ""},
      {"level Q, mask 3", "HELLO WORLD", Single([](Options& o) {
         o.Level = Ecc::Q;
         o.Mask = 3;
       }),
       "--segments single -l Q --mask 3"},
      {"level H, version 5, byte mode", "ABC123", Single([](Options& o) {
         o.Level = Ecc::H;
         // Six bytes would fit version 1 at level H, so this case shows that a fixed version is
         // kept and not reduced.
         o.Version = 5;
         o.DataMode = Mode::Bytes;
       }),
       "--segments single -l H -v 5 --mode byte"},
      {"mixed text, single", "abc0123456789012345678901234567890", Single([](Options&) {}),
       "--segments single"},
      {"Micro QR, automatic version", "0123456789", Single([](Options& o) {
         // Ten digits are too many for M1 and exactly fill M2 at level L, so the automatic search
         // has to move on once and then accept a full symbol.
         o.MicroQR = true;
         o.Level = Ecc::L;
       }),
       "--segments single -M -l L"},
      {"Micro QR M2, mask 2", "12345", Single([](Options& o) {
         o.MicroQR = true;
         o.Version = 2;
         o.Mask = 2;
       }),
       "--segments single -M -v M2 --mask 2"},
      {"Micro QR, optimal", "ABC12345", With([](Options& o) { o.MicroQR = true; }), "-M"},
      {"ECI 26", "h\xC3\xA9llo", Single([](Options& o) { o.Eci = 26; }),
       "--segments single --eci 26"},
      {"Kanji mode", "\x93\xFA\x96\x7B", Single([](Options& o) {
         // The four bytes are two Shift JIS characters and not valid UTF-8, hence the Bytes
         // encoding below.
         o.DataMode = Mode::Kanji;
         o.Encoding = TextEncoding::Bytes;
       }),
       "--segments single --mode kanji"},
      {"GS1, classic syntax", "(01)09501101530003(17)250101(10)ABC123", Single([](Options& o) {
         o.Fnc1Mode = Fnc1::GS1;
         o.Gs1Input = Gs1Syntax::Classic;
       }),
       "--segments single --fnc1 gs1 --gs1-input classic"},
      {"GS1, percent syntax",
       "0109501101530003"
       "10ABC%17250101",
       Single([](Options& o) {
         // The % in the text ends the batch value of identifier 10, which has no fixed length;
         // without it 17250101 would read as part of the batch.
         o.Fnc1Mode = Fnc1::FirstPosition;
         o.Gs1Input = Gs1Syntax::Percent;
       }),
       "--segments single --fnc1 first --gs1-input percent"},
      {"FNC1 second position", "37ABC",
       Single([](Options& o) { o.Fnc1Mode = Fnc1::SecondPosition; }),
       "--segments single --fnc1 second"},
      {"structured append 2 of 3", "HELLO", Single([](Options& o) {
         // One symbol of a sequence is requested by itself, so version, position and parity are
         // all given: this text alone cannot tell the parity of the whole message.
         o.Version = 2;
         o.AppendIndex = 2;
         o.AppendCount = 3;
         o.AppendParity = 17;
       }),
       "--segments single -v 2 --append 2/3 --parity 17"},
  };
  return cases;
}

// Each case goes through the library and the command; the plug-in joins in where the request is a
// single segment.
TEST(PublicApi, SymbolsAreTheCommandsAndThePluginsModuleForModule) {
  for (const TCase& c : Cases()) {
    SCOPED_TRACE(c.Name);
    const Symbol symbol = Encode(c.Text, c.Settings);
    // An empty symbol would join to an empty string and could match empty output, so it is ruled
    // out first. A failed ASSERT leaves the whole test, not just this case, and the later cases do
    // not run.
    ASSERT_GT(symbol.Side(), 0);
    const test::TCommandResult command = RunLiveqr(c.Flags, c.Text);
    ASSERT_EQ(command.Status, 0) << command.Err;
    EXPECT_EQ(Joined(symbol), command.Out);
    // With optimal segmentation the library may mix modes, which a plug-in request cannot express,
    // so those cases stop at the command.
    if (c.Settings.Segments == Segmentation::Single) {
      EXPECT_EQ(Joined(symbol), test::PluginRows(PluginRequest(c.Text, c.Settings)));
    }
  }
}

// The command's -i report arrives on the error stream while the symbol itself goes to /dev/null.
// The test builds the same phrase from Used(), of the shape "version M2, level M, mode numeric,
// mask 1", and looks for it anywhere in the report.
TEST(PublicApi, UsedSettingsAreTheCommands) {
  const struct {
    std::string Text;
    Options Settings;
    const char* Flags;
  } cases[] = {
      {"HELLO WORLD", Options{}, ""},
      {"12345", With([](Options& o) { o.MicroQR = true; }), "-M"},
      {"hello", With([](Options& o) { o.Level = Ecc::H; }), "-l H"},
  };
  // Both arrays are indexed by the enum values, so their order must follow Ecc and Mode; entry 0
  // of the modes stands for a mixed symbol.
  static const char* const kLevels[] = {"L", "M", "Q", "H"};
  static const char* const kModes[] = {"mixed", "numeric", "alphanumeric", "byte", "kanji"};
  for (const auto& c : cases) {
    // The settings are copied out, since the symbol is a temporary that ends with this statement.
    const Settings used = Encode(c.Text, c.Settings).Used();
    const std::string text =
        std::string("version ") + (used.MicroQR ? "M" : "") + std::to_string(used.Version) +
        ", level " + kLevels[static_cast<int>(used.Level)] + ", mode " +
        kModes[static_cast<int>(used.DataMode)] + ", mask " + std::to_string(used.Mask);
    const test::TCommandResult command =
        RunLiveqr(std::string("-i -o /dev/null ") + c.Flags, c.Text);
    EXPECT_NE(command.Err.find(text), std::string::npos) << command.Err << " / " << text;
  }
}

// Index is the number that goes with the code: for "12a4" the position of the offending character
// counted from 1, so 3, and for the fixed version the 16 data codewords of version 1 at level M. A
// negative Index in the table means it is not compared.
TEST(PublicApi, ErrorsCarryTheComponentsCodeValuesAndMessage) {
  const struct {
    const char* Name;
    std::string Text;
    Options Settings;
    ErrorCode Code;
    int Index;
  } cases[] = {
      {"character out of the mode", "12a4", Single([](Options& o) { o.DataMode = Mode::Numeric; }),
       ErrorCode::CharOutOfSet, 3},
      {"fixed version too small", std::string(100, '7'), Single([](Options& o) { o.Version = 1; }),
       ErrorCode::OutOfCapacity, 16},
      {"no Micro QR version holds it", std::string(40, '7'),
       Single([](Options& o) { o.MicroQR = true; }), ErrorCode::NoVersionFits, 0},
      {"GS1 value length", "(01)123", Single([](Options& o) {
         // Identifier 01 takes 14 digits, so three digits break the length rule and not the
         // syntax.
         o.Fnc1Mode = Fnc1::GS1;
         o.Gs1Input = Gs1Syntax::Classic;
       }),
       ErrorCode::Gs1ValueLength, -1},
      {"GS1 unknown identifier", "(0)1", Single([](Options& o) {
         o.Fnc1Mode = Fnc1::GS1;
         o.Gs1Input = Gs1Syntax::Classic;
       }),
       ErrorCode::Gs1AiUnknown, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    try {
      Encode(c.Text, c.Settings);
      // Reached when Encode returns normally; without it a request that is wrongly accepted would
      // pass unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const Error& error) {
      EXPECT_EQ(error.Code(), c.Code);
      if (c.Index >= 0) {
        EXPECT_EQ(error.Index(), c.Index);
      }
      // The plug-in's own words stay beside the command's message.
      EXPECT_EQ("error: " + error.ComponentText(),
                test::PluginRows(PluginRequest(c.Text, c.Settings)));
      // The library's own wording must differ from the component's, so neither text can quietly
      // replace the other.
      EXPECT_NE(error.ComponentText(), error.what());
    }
  }
}

// The numbers are documented and stay: a program may store and compare them.
TEST(PublicApi, ErrorCodesAreTheDocumentedNumbers) {
  // The numbers are written out, so inserting or reordering enumerators shows up here even though
  // the rest of the code would still compile.
  const std::pair<ErrorCode, int> codes[] = {
      {ErrorCode::CharOutOfSet, 1},       {ErrorCode::OutOfCapacity, 2},
      {ErrorCode::NoVersionFits, 3},      {ErrorCode::NoGenerator, 4},
      {ErrorCode::Gs1Syntax, 5},          {ErrorCode::Gs1AiNotInteger, 6},
      {ErrorCode::Gs1AiUnknown, 7},       {ErrorCode::Gs1ValueLength, 8},
      {ErrorCode::Gs1ValueNotInteger, 9}, {ErrorCode::AppendNeedsVersion, 10},
      {ErrorCode::TooManySymbols, 11},    {ErrorCode::InvalidOption, 12},
      {ErrorCode::InvalidContent, 13},    {ErrorCode::EmptyText, 14},
      {ErrorCode::NotShiftJis, 15},       {ErrorCode::ModeNotInVersion, 16},
      {ErrorCode::OutOfMemory, 17},       {ErrorCode::EmptySymbol, 18},
  };
  for (const auto& [code, number] : codes) EXPECT_EQ(static_cast<int>(code), number);
  // The complete messages are compared, so rewording one means changing it here as well. The
  // advice in them follows from the request: 3000 bytes exceed the 2331 of version 40 at M but fit
  // two such symbols.
  const struct {
    const char* Name;
    std::string Text;
    Options Settings;
    ErrorCode Code;
    const char* What;
    const char* Component;
  } cases[] = {
      {"empty text", "", Options{}, ErrorCode::EmptyText,
       "the text is empty; a symbol holds at least one character", "Empty code."},
      {"not Shift JIS", "ab", With([](Options& o) { o.DataMode = Mode::Kanji; }),
       ErrorCode::NotShiftJis,
       "Kanji mode needs Shift JIS: character 1 (bytes 0x61 0x62) is not a Shift JIS Kanji "
       "character; leave out -k for this text",
       "Unvailable char for this barcode symbology (1.char - a)"},
      {"a mode M1 lacks", "AB", With([](Options& o) {
         // M1 encodes digits only, so letters need at least M2, the version the message suggests.
         o.MicroQR = true;
         o.Version = 1;
         o.Level = Ecc::L;
         o.DataMode = Mode::Alphanumeric;
       }),
       ErrorCode::ModeNotInVersion,
       "the text needs alphanumeric mode, which version M1 does not have; try -v M2 or leaving "
       "out -M",
       "Unvailable char for this barcode symbology (1.char - A)"},
      {"Micro QR level H", "1", With([](Options& o) {
         // Here the expected component text is empty: the refusal concerns the option itself and
         // carries no words of the component.
         o.MicroQR = true;
         o.Level = Ecc::H;
       }),
       ErrorCode::InvalidOption, "Micro QR has no level H: give Level L, M or Q (Q in M4 only)",
       ""},
      {"3000 bytes", std::string(3000, 'a'), Options{}, ErrorCode::NoVersionFits,
       "the text needs 3000 bytes; version 40-M holds 2331; try -S -v 40 (2 symbols)",
       "Max. QR code capacity exceded."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    try {
      Encode(c.Text, c.Settings);
      ADD_FAILURE() << "no error";
    } catch (const Error& error) {
      EXPECT_EQ(error.Code(), c.Code);
      EXPECT_STREQ(error.what(), c.What);
      EXPECT_EQ(error.ComponentText(), c.Component);
    }
  }
}

// Each request breaks one limit while the text "1" would fit easily, so the refusal must come from
// the options. The message has to contain the name of the field at fault.
TEST(PublicApi, OptionsOutOfRangeAreRefusedByName) {
  const struct {
    Options Settings;
    const char* Word;
  } cases[] = {
      {With([](Options& o) { o.Version = 41; }), "Version"},
      {With([](Options& o) {
         // Version 5 is valid for QR Code but lies past M4, the largest Micro QR version.
         o.MicroQR = true;
         o.Version = 5;
       }),
       "Version"},
      {With([](Options& o) { o.Mask = 8; }), "Mask"},
      {With([](Options& o) {
         // Micro QR has the masks 0 to 3, so 4 is refused here although QR Code accepts it.
         o.MicroQR = true;
         o.Mask = 4;
       }),
       "Mask"},
      {With([](Options& o) { o.Eci = 1000000; }), "Eci"},
      {With([](Options& o) { o.AppendCount = 17; }), "AppendCount"},
      {With([](Options& o) {
         // Positions count from 1 up to the count, so 4 of 3 is out of range.
         o.AppendCount = 3;
         o.AppendIndex = 4;
       }),
       "AppendIndex"},
      {With([](Options& o) { o.AppendParity = 256; }), "AppendParity"},
      // What Micro QR cannot carry is refused, not dropped.
      {With([](Options& o) {
         o.MicroQR = true;
         o.Eci = 26;
       }),
       "Eci"},
      {With([](Options& o) {
         o.MicroQR = true;
         o.Fnc1Mode = Fnc1::GS1;
       }),
       "Fnc1Mode"},
      {With([](Options& o) {
         o.MicroQR = true;
         o.AppendIndex = 1;
         o.AppendCount = 2;
       }),
       "AppendCount"},
  };
  for (const auto& c : cases) {
    try {
      Encode("1", c.Settings);
      // This loop sets no trace, so the word is what identifies the failing case.
      ADD_FAILURE() << c.Word;
    } catch (const Error& error) {
      EXPECT_EQ(error.Code(), ErrorCode::InvalidOption);
      EXPECT_NE(std::string(error.what()).find(c.Word), std::string::npos) << error.what();
    }
  }
}

// A boosted level is the highest whose symbol keeps the version the asked
// level needs: alphanumeric version 1 holds 20 characters at M, 16 at Q and
// 10 at H.
TEST(PublicApi, BoostLevelKeepsTheVersion) {
  // Nine letters fit the 10 of H; twelve miss H but fit the 16 of Q, whether M or L was asked;
  // eighteen fit M alone and stay there.
  const struct {
    std::string text;
    bool micro;
    Ecc asked, boosted;
  } cases[] = {
      {std::string(9, 'A'), false, Ecc::M, Ecc::H},
      {std::string(12, 'A'), false, Ecc::M, Ecc::Q},
      {std::string(18, 'A'), false, Ecc::M, Ecc::M},
      {std::string(12, 'A'), false, Ecc::L, Ecc::Q},
      {"12345", true, Ecc::L, Ecc::L},   // M1 has level L only
      {"123456", true, Ecc::L, Ecc::M},  // M2 holds 10 digits at L, 8 at M
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Options o;
    o.MicroQR = c.micro;
    o.Level = c.asked;
    // The unboosted symbol sets the version that the boosted one has to keep.
    const Symbol plain = Encode(c.text, o);
    o.BoostLevel = true;
    const Symbol boosted = Encode(c.text, o);
    EXPECT_EQ(boosted.Used().Version, plain.Used().Version);
    EXPECT_EQ(boosted.Used().Level, c.boosted);
    // A third request asks for the boosted level and that version outright. Equal rows prove that
    // boosting changes the level and nothing else: twelve letters boosted from M must equal a
    // plain version 1 symbol at Q.
    Options same;
    same.MicroQR = c.micro;
    same.Level = c.boosted;
    same.Version = plain.Used().Version;
    EXPECT_EQ(boosted.Rows(), Encode(c.text, same).Rows());
  }
}

// The overload that takes just a level must leave the other options at their defaults.
TEST(PublicApi, ALevelAloneIsTheDefaultsAtThatLevel) {
  Options o;
  o.Level = Ecc::H;
  const Symbol byLevel = Encode("level only", Ecc::H);
  EXPECT_EQ(byLevel.Rows(), Encode("level only", o).Rows());
  EXPECT_EQ(byLevel.Used().Level, Ecc::H);
}

TEST(PublicApi, SequencesFillTheFewestSymbolsOfTheVersion) {
  const std::string text(60, 'A');
  Options o;
  o.Version = 1;
  const std::vector<Symbol> symbols = EncodeSequence(text, o);
  // 17 letters fill a version 1-M symbol beside its structured-append
  // header: 60 take four.
  ASSERT_EQ(symbols.size(), 4u);
  for (const Symbol& s : symbols) EXPECT_EQ(s.Used().Version, 1);
  // A text that fits one symbol still comes back as a sequence, of length 1.
  EXPECT_EQ(EncodeSequence("HELLO", o).size(), 1u);
  // The parity is the exclusive or of the text's bytes: 0x41 ^ 0x42 = 0x03.
  EXPECT_EQ(SequenceParity("AB"), 'A' ^ 'B');
  // Splitting needs a known symbol size, so the automatic version 0 is an error here.
  o.Version = 0;
  EXPECT_THROW(EncodeSequence(text, o), Error);
  o.Version = 1;
  try {
    // A sequence has at most 16 symbols; at 17 letters each that is 272, well below 400.
    EncodeSequence(std::string(400, 'A'), o);
    ADD_FAILURE();
  } catch (const Error& error) {
    EXPECT_EQ(error.Code(), ErrorCode::TooManySymbols);
  }
}

// The first round sets only the module size and gives the command no drawing flags, so it also
// checks that the remaining defaults agree. The second round changes size, margin, resolution and
// colours on both sides.
TEST(PublicApi, FilesAreTheCommandsByteForByte) {
  const Symbol symbol = Encode("https://example.com/library");
  RenderOptions look;
  look.ModulePixels = 3;
  const struct {
    ImageFormat Type;
    const char* Name;
  } types[] = {{ImageFormat::PNG, "PNG"}, {ImageFormat::BMP, "BMP"}, {ImageFormat::JPEG, "JPEG"},
               {ImageFormat::SVG, "SVG"}, {ImageFormat::EPS, "EPS"}, {ImageFormat::PDF, "PDF"},
               {ImageFormat::EMF, "EMF"}, {ImageFormat::WMF, "WMF"}};
  // QR Code, and an rMQR symbol, a rectangle.
  Options rmqr;
  rmqr.RMQR = true;
  rmqr.Version = RMQRVersion(11, 59);
  const struct {
    Symbol Made;
    const char* Flags;
  } symbols[] = {{symbol, ""}, {Encode("https://example.com/library", rmqr), "-v R11x59 "}};
  // The flags are joined directly to "-o -", which is why the rMQR flags end in a space.
  for (const auto& s : symbols) {
    for (const auto& t : types) {
      const test::TCommandResult command =
          RunLiveqr(std::string(s.Flags) + "-o - -t " + t.Name, "https://example.com/library");
      EXPECT_EQ(Render(s.Made, t.Type, look), command.Out) << s.Flags << t.Name;
    }
  }
  // These values repeat the flags below one by one; the last byte of each colour is its opacity,
  // so the light modules are fully transparent.
  look.ModulePixels = 5;
  look.Margin = 1;
  look.Dpi = 300;
  look.Dark = {0x20, 0x40, 0x80, 0xFF};
  look.Light = {0xFF, 0xFF, 0xFF, 0x00};
  const char* flags = "-s 5 -m 1 -d 300 --foreground 204080 --background ffffff00 -o -";
  EXPECT_EQ(Render(symbol, ImageFormat::PNG, look),
            RunLiveqr(std::string(flags) + " -t PNG32", "https://example.com/library").Out);
  EXPECT_EQ(Render(symbol, ImageFormat::SVG, look),
            RunLiveqr(std::string(flags) + " -t SVG", "https://example.com/library").Out);
  // The margin counts on both sides: a symbol of 29 modules gives (29 + 2) * 5 = 155 pixels.
  EXPECT_EQ(PictureSide(symbol, look), (symbol.Side() + 2) * 5);
}

TEST(PublicApi, TextFormsAreTheCommands) {
  const std::string text = "HELLO";
  const Symbol symbol = Encode(text);
  const struct {
    TextForm Form;
    const char* Type;
  } forms[] = {{TextForm::Rows, "TXT"},
               {TextForm::Ascii, "ASCII"},
               {TextForm::AsciiInverted, "ASCIIi"},
               {TextForm::Ansi, "ANSI"},
               {TextForm::Ansi256, "ANSI256"},
               {TextForm::Utf8, "UTF8"},
               {TextForm::Utf8Inverted, "UTF8i"}};
  for (const auto& f : forms) {
    // No margin is given on either side, so the default quiet zone of each form is compared; the
    // next check sets it to 1.
    EXPECT_EQ(RenderText(symbol, f.Form), RunLiveqr(std::string("-t ") + f.Type, text).Out)
        << f.Type;
    EXPECT_EQ(RenderText(symbol, f.Form, 1), RunLiveqr(std::string("-m 1 -t ") + f.Type, text).Out)
        << f.Type;
  }
  EXPECT_THROW(RenderText(symbol, TextForm::Ascii, -2), Error);
}

TEST(PublicApi, RenderRefusesWhatItCannotDraw) {
  const Symbol symbol = Encode("1");
  RenderOptions look;
  look.ModulePixels = 0;
  EXPECT_THROW(Render(symbol, ImageFormat::PNG, look), Error);
  // Even without a quiet zone the 21 modules of version 1 would make 42000 pixels a side, more
  // than Render accepts.
  look.ModulePixels = 2000;
  EXPECT_THROW(Render(symbol, ImageFormat::PNG, look), Error);
  // The format comes from the extension in either case of letters; a bare "png" has no extension
  // and is refused like an unknown one.
  EXPECT_EQ(FormatOfFile("a/b.JPEG"), ImageFormat::JPEG);
  EXPECT_EQ(FormatOfFile("x.wmf"), ImageFormat::WMF);
  EXPECT_THROW(FormatOfFile("x.gif"), Error);
  EXPECT_THROW(FormatOfFile("png"), Error);
}

// An empty symbol and a text form without a name raise in every form, as
// Render raises.
TEST(PublicApi, RenderTextRefusesAsRenderDoes) {
  const auto code = [](const std::function<void()>& call) {
    try {
      call();
    } catch (const Error& error) {
      return error.Code();
    }
    // Returned when the call raises nothing. Its value 0 is not among the documented codes, so a
    // missing error fails the comparison.
    return ErrorCode{};
  };
  EXPECT_EQ(code([] { Render(Symbol(), ImageFormat::SVG); }), ErrorCode::EmptySymbol);
  EXPECT_EQ(code([] { WritePicture(Symbol(), "never.png"); }), ErrorCode::EmptySymbol);
  // The loop relies on the forms being numbered from 0 without gaps and on Utf8Inverted being the
  // last. A form added after it needs a new end here and a new number in place of the 7 below.
  for (int form = 0; form <= static_cast<int>(TextForm::Utf8Inverted); ++form)
    EXPECT_EQ(code([&] { RenderText(Symbol(), static_cast<TextForm>(form)); }),
              ErrorCode::EmptySymbol)
        << form;
  const Symbol symbol = Encode("1");
  EXPECT_EQ(code([&] { RenderText(symbol, static_cast<TextForm>(7)); }), ErrorCode::InvalidOption);
  EXPECT_EQ(code([&] { RenderText(symbol, TextForm::Rows, 1001); }), ErrorCode::InvalidOption);
}

}  // namespace
}  // namespace liveqr
