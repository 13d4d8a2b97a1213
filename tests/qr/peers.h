// Other encoders from the distribution, run as commands: the symbol each
// makes of a text at a level, as rows of "0" and "1", and its version.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "qr/qr_types.h"
#include "support/command.h"
#include "support/temp_dir.h"

namespace liveqr::test {

// A peer's symbol; version 0 when the peer is missing or refused the text.
struct TPeerSymbol {
  std::vector<std::string> Rows;
  int Version = 0;
  std::int32_t Width = 0, Height = 0;  // for SymbolImage
  bool IsDark(std::int32_t x, std::int32_t y) const {
    return Rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '1';
  }
};

inline TPeerSymbol PeerSymbol(std::vector<std::string> rows, bool micro) {
  TPeerSymbol symbol;
  const int side = static_cast<int>(rows.size());
  for (std::string& row : rows) row.resize(rows.size(), '0');
  if (micro && side >= 11 && side <= 17 && side % 2 == 1) symbol.Version = (side - 9) / 2;
  if (!micro && side >= 21 && (side - 17) % 4 == 0) symbol.Version = (side - 17) / 4;
  symbol.Width = symbol.Height = side;
  symbol.Rows = std::move(rows);
  return symbol;
}

// The text in a file, so that no shell sees it.
inline std::string PeerInputFile(const std::string& text) {
  const std::string path = ProgramTempDir().File("peer-input.txt");
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// qrencode's own segmentation of UTF-8 text (no ECI, no Kanji without -k);
// its text picture draws a module as "##" or two spaces.
inline TPeerSymbol Qrencode(const std::string& program, const std::string& text, TQrEccLevel level,
                            bool micro = false) {
  const char levels[] = "LMQH";
  const TCommandResult run =
      RunCommand(ShellQuoted(program) + (micro ? " -M" : "") + " -t ASCII -m 0 -l " +
                 levels[level] + " -r " + ShellQuoted(PeerInputFile(text)) + " -o -");
  if (run.Status != 0) return {};
  std::vector<std::string> rows;
  std::istringstream lines(run.Out);
  for (std::string line; std::getline(lines, line);) {
    std::string row;
    for (std::size_t i = 0; i + 1 < line.size(); i += 2) row += line[i] == '#' ? '1' : '0';
    rows.push_back(row);
  }
  return PeerSymbol(rows, micro);
}

// The rows of a zint dump, which writes each row in hexadecimal digits, four
// modules a digit (the last one padded with light modules).
inline std::vector<std::string> ZintDumpRows(const std::string& dump) {
  std::vector<std::string> rows;
  std::istringstream lines(dump);
  for (std::string line; std::getline(lines, line);) {
    std::string row;
    for (char c : line) {
      const int v = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (v < 0) continue;
      for (int b = 3; b >= 0; --b) row += (v >> b & 1) ? '1' : '0';
    }
    rows.push_back(row);
  }
  return rows;
}

// zint's QR Code (or Micro QR); gs1 takes the text as "(AI)value" pairs with FNC1.
inline TPeerSymbol Zint(const std::string& program, const std::string& text, TQrEccLevel level,
                        bool gs1, bool micro = false) {
  const TCommandResult run = RunCommand(
      ShellQuoted(program) + (micro ? " -b MICROQR" : " -b QRCODE") +
      " --dump --secure=" + std::to_string(level + 1) +
      (gs1 ? " --gs1 --gs1parens --gs1nocheck" : "") + " -i " + ShellQuoted(PeerInputFile(text)));
  if (run.Status != 0) return {};
  const std::vector<std::string> rows = ZintDumpRows(run.Out);
  return PeerSymbol(rows, micro);
}

}  // namespace liveqr::test
