/*
 * Checks the table of symbologies through its lookup functions: one test walks the rows by casting
 * each index below kBarcodeSymbologyCount to the enumeration, while others pin the QR Code row,
 * the hint text built from a row, and the answer for a value outside the table. The last test goes
 * through TBarcodeComponent, whose reported row and text have to follow the symbology selected.
 * The lookups are called directly, with no set-up and no order between them.
 */
#include "barcode/symbology_info.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "barcode/component.h"

namespace liveqr {
namespace {

TEST(SymbologyInfo, EveryRowHasItsNames) {
  std::set<std::string> names;
  for (int i = 0; i < kBarcodeSymbologyCount; ++i) {
    const auto symbology = static_cast<TBarcodeSymbology>(i);
    const TBarCodeInfo info = GetSymbologyInfo(symbology);
    EXPECT_FALSE(info.Name.empty()) << i;
    EXPECT_TRUE(names.insert(info.Name).second) << "display name used twice: " << info.Name;
    // rfind from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(std::string(SymbologyName(symbology)).rfind("bc", 0), 0u) << i;
    EXPECT_EQ(info.Supported, symbology != bcAztec) << i;
    // Selecting a symbology gives it its sample text, which must pass its own
    // character check.
    if (symbology == bcNone) continue;
    EXPECT_FALSE(info.SampleValue.empty()) << i;
    // An empty charset gives nothing to check the sample against, as for QR Code.
    if (!info.Charset.empty()) {
      EXPECT_EQ(info.SampleValue.find_first_not_of(info.Charset), std::string::npos) << i;
    }
  }
}

TEST(SymbologyInfo, QRCode) {
  const TBarCodeInfo info = GetSymbologyInfo(bcQRCode);
  EXPECT_TRUE(info.Supported);
  EXPECT_EQ(info.Name, "QR Code");
  EXPECT_EQ(info.OtherNames, "QR code, Code QR, Quick Response code, Micro QR code");
  EXPECT_EQ(info.Charset, "");
  EXPECT_EQ(info.SymbologyType, stMatrix);
  EXPECT_EQ(info.SampleValue.size(), 63u);
  EXPECT_STREQ(SymbologyName(bcQRCode), "bcQRCode");
  EXPECT_STREQ(SymbolTypeName(stMatrix), "stMatrix");
}

TEST(SymbologyInfo, OutsideTheEnumeration) {
  const auto outside = static_cast<TBarcodeSymbology>(kBarcodeSymbologyCount);
  EXPECT_FALSE(GetSymbologyInfo(outside).Supported);
  // Empty strings rather than null: EXPECT_STREQ tells the two apart.
  EXPECT_STREQ(SymbologyName(outside), "");
  EXPECT_STREQ(SymbologyDisplayName(outside), "");
}

TEST(SymbologyInfo, HintText) {
  EXPECT_EQ(BarcodeHint(bcQRCode, "0"),
            "Symbology  name : QR Code\r\nEnumerated name : bcQRCode\r\n"
            "Symbology type  : stMatrix\r\nCurrent value   : 0\r\nCharset         : \r\n");
  // The value holds percent signs and must come out unchanged, so the hint cannot use it as a
  // format string.
  EXPECT_EQ(BarcodeHint(bcEan13, "%d 100%", "Shop"),
            "Shop\r\n\r\nSymbology  name : EAN-13\r\nEnumerated name : bcEan13\r\n"
            "Symbology type  : stLinear\r\nCurrent value   : %d 100%\r\nCharset         : \r\n");
}

TEST(SymbologyInfo, ComponentReportsItsSymbology) {
  TBarcodeComponent component;
  TBarCodeInfo info;
  component.GetBarcodeInfo(info);
  EXPECT_EQ(info.Name, "EAN-13");
  component.SetBarcodeSymbology(bcQRCode);
  component.GetBarcodeInfo(info);
  EXPECT_EQ(info.Name, "QR Code");
  EXPECT_EQ(component.GetBarCode(), info.SampleValue);
}

}  // namespace
}  // namespace liveqr
