/*
 * Covers EAN-13 on two levels: the functions that compute the check digit and the 95-module
 * pattern, and the component that stores the text, encodes it and raises errors. The two meet in
 * the check digit, which may be given, completed or refused. Errors are compared by their full
 * message text, so a change of wording in the message table shows up here too.
 */
#include "barcode/ean13.h"

#include <gtest/gtest.h>

#include <string>

#include "barcode/component.h"
#include "support/raised.h"

namespace liveqr {
namespace {

std::string RaisedMessage(TBarcodeComponent& component, const std::string& text) {
  return test::RaisedMessage<BarcodeException>([&] { component.Encode(text); });
}

TEST(Ean13, CheckDigits) {
  struct Case {
    const char* digits;
    char check;
  };
  // With weights 1 and 3 alternating from the left, 977121010700 sums to 69, so 1 completes it to
  // 70. The all-zero row sums to 0 and must give '0', not a tenth step.
  const Case cases[] = {
      {"977121010700", '1'}, {"400638133393", '1'}, {"590123412345", '7'},
      {"000000000000", '0'}, {"978030640615", '7'},
  };
  for (const Case& c : cases) EXPECT_EQ(Ean13CheckDigit(c.digits), c.check) << c.digits;
}

TEST(Ean13, Pattern) {
  TBarcodeComponent component;
  const std::string pattern = EncodeEan13(component, "9771210107001");
  ASSERT_EQ(pattern.size(), static_cast<std::size_t>(kEan13Modules));
  // Guards take 3, 5 and 3 modules around two halves of six 7-module digits: the left half starts
  // at 3, the centre guard at 45, the right half at 50 and the end guard at 92.
  EXPECT_EQ(pattern.substr(0, 3), "101");
  EXPECT_EQ(pattern.substr(45, 5), "01010");
  EXPECT_EQ(pattern.substr(92), "101");
  // First digit 9: parities odd, even, even, odd, even, odd; second digit 7 in
  // odd parity, the last digit 1 on the right half.
  EXPECT_EQ(pattern.substr(3, 7), "0111011");
  EXPECT_EQ(pattern.substr(85, 7), "1100110");
  // Twelve digits get the check digit completed.
  EXPECT_EQ(EncodeEan13(component, "977121010700"), pattern);
}

TEST(Ean13, ComponentEncodesAndMeasures) {
  TBarcodeComponent component;  // EAN-13 "9771210107001" from construction
  EXPECT_EQ(component.MinWidth(), kEan13Modules);
  ASSERT_EQ(component.GetLines().size(), 1u);
  EXPECT_EQ(component.GetLines()[0].size(), 95u);
}

TEST(Ean13, Errors) {
  TBarcodeComponent component;
  EXPECT_EQ(RaisedMessage(component, "97712101070"),
            "Invalid length of barcode, must be in [12,13].");
  EXPECT_EQ(RaisedMessage(component, "9771210107002"),
            "Char(s) at(from) position 13 must be (equal or in range) 1");
  EXPECT_EQ(RaisedMessage(component, "97712101070A1"),
            "Unvailable char for this barcode symbology (12.char - A)");
  EXPECT_EQ(RaisedMessage(component, ""), "Empty code.");
}

TEST(Ean13, TextWriteCompletesTheCheckDigit) {
  TBarcodeComponent component;
  component.SetBarCode("400638133393");
  EXPECT_EQ(component.GetBarCode(), "4006381333931");
  // Without this option the twelve digits stay as written; with it, 590123412345 would have gained
  // its check digit 7.
  component.SetOptions(component.GetOptions().Without(boAutoCheckDigit));
  component.SetBarCode("590123412345");
  EXPECT_EQ(component.GetBarCode(), "590123412345");
}

}  // namespace
}  // namespace liveqr
