// The content commands: fields and liveqr's options read together, the
// payload as the text, refusals naming the option.
#include "cli/content_command.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "support/command.h"

namespace liveqr {
namespace cli {
namespace {

// The args hold no program name: the first word is the kind, as in {"wifi", "--ssid", ...}. The
// pointer array lives only for this call, while the words it points at are the tests' string
// literals and outlive it.
TContentCommand Parse(std::vector<const char*> args) {
  return ParseContentCommand(static_cast<int>(args.size()), args.data());
}

// The usage error's message, "" when there is none.
std::string Refusal(std::vector<const char*> args) {
  // Only a usage error becomes a message. An exception of another type passes through and fails
  // the test, so a refusal has to be a TUsageError to count.
  try {
    Parse(args);
  } catch (const TUsageError& error) {
    return error.what();
  }
  return "";
}

TEST(ContentCommand, TheFirstArgumentNamesTheKind) {
  const std::vector<const char*> kinds = {"wifi", "mecard", "vcard", "geo",  "mailto",
                                          "tel",  "sms",    "event", "sepa", "gs1-link"};
  // &kind serves as an argument array of length one, so the word is recognised with no fields
  // after it.
  for (const char* kind : kinds) EXPECT_TRUE(IsContentCommand(1, &kind)) << kind;
  // A text that is such a word is a text after "--" or any option.
  const char* encoded[][2] = {{"--", "wifi"}, {"-o", "wifi"}, {"Wifi", ""}};
  // Only the first word decides, and case matters: "wifi" in second place does not count, nor does
  // "Wifi" in first.
  for (const auto& args : encoded) EXPECT_FALSE(IsContentCommand(2, args)) << args[0];
  // With a count of zero the answer has to come without reading args[0], since the array is null.
  EXPECT_FALSE(IsContentCommand(0, nullptr));
}

TEST(ContentCommand, FieldsMakeTheTextAndEveryOtherOptionApplies) {
  // Fields and general options are mixed on purpose, and values come both as "--ssid=Home" and as
  // a separate word, so neither order nor form may matter.
  const TContentCommand c = Parse({"wifi", "-o", "wifi.png", "--ssid=Home", "-l", "H", "-s", "4",
                                   "--password", "correct horse", "--hidden", "--print-text"});
  // No --security is given, yet the password alone yields T:WPA; --hidden adds H:true.
  EXPECT_EQ(c.Options.Text, "WIFI:T:WPA;S:Home;P:correct horse;H:true;;");
  EXPECT_TRUE(c.Options.HasText);
  EXPECT_TRUE(c.Options.InputFile.empty());
  EXPECT_EQ(c.Options.OutputFile, "wifi.png");
  EXPECT_EQ(c.Options.Level, QrEccLevelH);
  EXPECT_EQ(c.Options.Picture.ModulePixels, 4);
  EXPECT_TRUE(c.PrintText);
  // A field's value may look like an option.
  EXPECT_EQ(Parse({"tel", "--number", "-112"}).Options.Text, "tel:112");
}

TEST(ContentCommand, SepaIsLevelMUnlessTheLevelIsGiven) {
  const char* iban = "DE89370400440532013000";
  EXPECT_EQ(Parse({"sepa", "--name", "A", "--iban", iban}).Options.Level, QrEccLevelM);
  // The explicit level stands before the fields, so setting M for sepa must not overwrite a level
  // already read.
  EXPECT_EQ(Parse({"sepa", "-l", "Q", "--name", "A", "--iban", iban}).Options.Level, QrEccLevelQ);
}

TEST(ContentCommand, RefusalsNameTheOption) {
  // Numbers in the messages count from 1: the second --tel is Phones[2]. Check digits 88 are one
  // below the valid 89, which lowers the remainder from 1 to 0.
  const struct {
    std::vector<const char*> args;
    const char* says;
  } rows[] = {
      {{"wifi", "--ssid", "123456789012345678901234567890123", "--password", "12345678"},
       "wifi --ssid: 33 bytes; an SSID holds 1 to 32"},
      {{"sepa", "--name", "A", "--iban", "DE88 3704 0044 0532 0130 00"},
       "sepa --iban: the check digits 88 do not hold (mod 97 gives 0, not 1)"},
      {{"vcard", "--name", "A", "--tel", "+44 20 7946 0000", "--tel", "CALL ME"},
       "vcard --tel (Phones[2].Number): character 1 of 'CALL ME'"},
      {{"vcard", "--geo", "91,0", "--name", "A"}, "vcard --geo: 91 is not -90 to 90"},
      {{"gs1-link", "--gtin", "09506000134352", "--expiry", "991332"},
       "gs1-link --expiry: month 13 of the date 991332 is not 01 to 12"},
      {{"gs1-link", "--gtin", "09506000134352", "--ai", "3103"},
       "gs1-link --ai: '3103' is not AI=VALUE"},
      {{"wifi", "--security", "WPA2", "--ssid", "x"},
       "wifi --security: 'WPA2' is not WPA|WEP|none"},
      {{"wifi", "--ssid"}, "wifi --ssid needs a value (NAME)"},
      {{"wifi", "--hidden=yes"}, "option '--hidden' takes no value"},
      {{"wifi", "--ssid", "x", "--password", "12345678", "TEXT"}, "give no TEXT ('TEXT')"},
      {{"wifi", "-r", "card.vcf"}, "give no -r"},
      {{"wifi", "--input=card.vcf"}, "give no --input=card.vcf"},
      {{"wifi", "--batch", "jobs.tsv"}, "give no --batch"},
      {{"wifi", "--colour", "red"}, "unknown option '--colour'"},
  };
  for (const auto& row : rows) {
    const std::string said = Refusal(row.args);
    // A substring is enough, as rows like "give no -r" hold only part of the message. If nothing
    // was refused, said is empty and the row fails.
    EXPECT_NE(said.find(row.says), std::string::npos) << said;
  }
}

TEST(ContentCommand, HelpListsTheFieldsInEightyColumns) {
  for (const char* kind :
       {"wifi", "mecard", "vcard", "geo", "mailto", "tel", "sms", "event", "sepa", "gs1-link"}) {
    // Help is asked for without any required field, so it must win over the complaint about
    // missing ones; a throw here would fail the test.
    const TContentCommand c = Parse({kind, "--help"});
    EXPECT_TRUE(c.Options.Help);
    EXPECT_EQ(c.Help.find(std::string("Usage: liveqr ") + kind), 0u) << c.Help;
    EXPECT_NE(c.Help.find("--print-text"), std::string::npos);
    std::size_t start = 0;
    while (start < c.Help.size()) {
      const std::size_t end = c.Help.find('\n', start);
      // The length leaves out the newline, and it counts bytes.
      EXPECT_LE(end - start, 79u) << kind << ": " << c.Help.substr(start, end - start);
      start = end + 1;
    }
  }
}

// LIVEQR_BIN names the directory that holds the program, not the program itself; unset, it is the
// current directory.
std::string Liveqr() {
  const char* bin = std::getenv("LIVEQR_BIN");
  return std::string(bin ? bin : ".") + "/liveqr";
}

TEST(ContentCommand, PrintsThePayloadOrItsSymbol) {
  const std::string sepa = Liveqr() +
                           " sepa --name 'Red Cross' --iban 'DE89 3704 0044 0532 0130 00'"
                           " --amount 12.50 --text 'Donation'";
  const test::TCommandResult text = test::RunCommand(sepa + " --print-text");
  EXPECT_EQ(text.Status, 0) << text.Err;
  // The blank lines keep the places of elements that were not given, since a reader finds each by
  // its line. The IBAN loses its spaces, and 12.50 gains its currency.
  const std::string payload =
      "BCD\n002\n1\nSCT\n\nRed Cross\nDE89370400440532013000\nEUR12.50\n\n\nDonation";
  EXPECT_EQ(text.Out, payload + "\n");
  // The symbol is the text's, as liveqr encodes it.
  const test::TCommandResult rows = test::RunCommand(sepa + " -l M");
  // The payload goes in as one quoted word, newlines included, after "--". Both runs state level
  // M, so equal output means equal text.
  const test::TCommandResult same =
      test::RunCommand(Liveqr() + " -l M -- " + test::ShellQuoted(payload));
  EXPECT_EQ(rows.Status, 0) << rows.Err;
  EXPECT_EQ(rows.Out, same.Out);
  // This adds a second --iban after the valid one, and the refusal is about the later.
  const test::TCommandResult bad = test::RunCommand(sepa + " --iban DE00370400440532013000");
  // A bad field is a usage error with status 2, unlike the refused GS1 data elsewhere in these
  // tests, which exits with 1.
  EXPECT_EQ(bad.Status, 2);
  EXPECT_EQ(bad.Out, "");
  EXPECT_NE(bad.Err.find("liveqr: sepa --iban: the check digits 00 do not hold"), std::string::npos)
      << bad.Err;
  // "--" makes the word a text.
  const test::TCommandResult word = test::RunCommand(Liveqr() + " -- wifi");
  EXPECT_EQ(word.Status, 0) << word.Err;
}

}  // namespace
}  // namespace cli
}  // namespace liveqr
