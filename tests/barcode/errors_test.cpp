/*
 * Pins the wording of barcode errors and the state an error object keeps. A code selects a row of
 * the message table, the position, characters and two parameters fill its gaps, and the result is
 * thrown as a BarcodeException. SetErrorRecord brings its own parameters, whereas SetError takes a
 * longer text and a help index and leaves the parameters as they were. The values outlast the
 * throw, so they can be read afterwards until Clear or the next error replaces them.
 */
#include "barcode/errors.h"

#include <gtest/gtest.h>

#include "barcode/component.h"
#include "support/raised.h"

namespace liveqr {
namespace {

using test::RaisedMessage;

TEST(ErrorMessages, RowsAreIndexedByCode) {
  ASSERT_EQ(ErrorMessages.size(), 31u);
  for (std::size_t i = 0; i < ErrorMessages.size(); ++i) {
    // Each row repeats its own index as its code, so a row inserted or moved without renumbering
    // fails here.
    EXPECT_EQ(ErrorMessages[i].Code, i);
    EXPECT_NE(ErrorMessages[i].Message, nullptr);
  }
}

// One error and its expected message. The length of errorChar also decides the route: up to one
// character goes in as a record, anything longer through SetError.
struct MessageCase {
  const char* label;
  TBarcodeErrorCode code;
  std::int32_t idx;
  const char* errorChar;
  std::int32_t par1;
  std::int32_t par2;
  const char* expected;
};

// Par1 and Par2 only reach the message through an error record.
TEST(BarcodeError, MessagesCarryTheirValues) {
  // Rows whose message shows par1 or par2, such as 1 and 20 or 12 and 13, must keep errorChar to
  // one character at most; on the SetError route their parameters would not be passed on.
  const MessageCase cases[] = {
      {"ok", erOK, 0, "", 1, 1, "O.K"},
      {"char out of set", erCharOutOfSet, 3, "A", 1, 1,
       "Unvailable char for this barcode symbology (3.char - A)"},
      {"capacity 0", erOutOfMaxCapacity, 0, "", 1, 1,
       "Max.codeword capacity ( 0 codewords) overcome."},
      {"capacity 19", erOutOfMaxCapacity, 19, "", 1, 1,
       "Max.codeword capacity ( 19 codewords) overcome."},
      {"gs1 length", erGS1_BadValueLength, 7, "1", 1, 20, "Value length must be between 1 and 20"},
      {"gs1 syntax", erGS1, 1, "x", 1, 1, "Error in GS1 syntax"},
      {"gs1 ai", erGS1_AI_MustBeInteger, 1, "(", 1, 1,
       "GS1 Application identifier must be integer"},
      {"gs1 unknown", erGS1_AI_NotFound, 9, "", 1, 1, "GS1 unknown Application identifier"},
      {"gs1 value", erGS1_ValueMustBeInteger, 5, "A", 1, 1, "Value must be integer"},
      {"must be", erMustBe, 2, "0..9", 1, 1,
       "Char(s) at(from) position 2 must be (equal or in range) 0..9"},
      {"space", erCharMustBeSpace, 4, "", 1, 1, "4. char must be space."},
      {"prefix", erBadPrefix, 0, "978", 1, 1, "Bad barcode prefix, must  be 978"},
      {"suffix", erBadSuffix, 0, "X", 1, 1, "Bad barcode sufix , must  be X"},
      {"cpc", erCPCBadCode, 6, "K1A", 1, 1, "Error in CPC/Postbar code K1A at 6 position."},
      {"length range", erBarcodeLengthRange, 0, "", 12, 13,
       "Invalid length of barcode, must be between 12 and 13."},
      {"numeric range", erNumericRange, 0, "", 2, 5, "Chars from position 2 to 5 must be digits."},
      {"2d space", er2DOutOfSymbolSpace, 0, "30/20", 1, 1,
       "Symbol data capacity is smaller than you need.\rNeed/Have codewords : (30/20)."},
      {"empty", erEmptyCode, 0, "", 1, 1, "Empty code."},
  };
  // One object serves all rows, so each error has to replace the code and position left by the row
  // before it.
  TBarcodeError error(nullptr);
  for (const MessageCase& c : cases) {
    TErrRecord record;
    record.Code = c.code;
    record.Idx = c.idx;
    // For an empty string this is the terminating NUL, which stands for no character in the
    // record.
    record.ErrorChar = c.errorChar[0];
    record.Par1 = c.par1;
    record.Par2 = c.par2;
    if (std::string(c.errorChar).size() > 1) {
      // Longer texts only come through SetError, which keeps Par1 and Par2.
      EXPECT_EQ(
          RaisedMessage<BarcodeException>([&] { error.SetError(c.code, c.idx, c.errorChar, 0); }),
          c.expected)
          << c.label;
    } else {
      EXPECT_EQ(RaisedMessage<BarcodeException>([&] { error.SetErrorRecord(record); }), c.expected)
          << c.label;
    }
    // Reading the fields after the exception shows that they were stored before it was thrown.
    EXPECT_EQ(error.GetCode(), c.code) << c.label;
    EXPECT_EQ(error.GetIdx(), c.idx) << c.label;
  }
}

TEST(BarcodeError, NotSupportedNamesTheSymbology) {
  TBarcodeComponent component;
  // The message needs the symbology's name, so the error is raised through a component; an error
  // object with a null owner has none to give.
  component.SetBarcodeSymbology(bcAztec);
  const std::string message =
      RaisedMessage<BarcodeException>([&] { component.RaiseError(erNotSupported, 0, "", 0); });
  EXPECT_EQ(message,
            "Sorry, this feature (Aztec Code) not supported now.\r\n"
            "Please contact us on email support@liveqr.example for detail info.\r\n"
            "Thanks.");
}

TEST(BarcodeError, ClearForgetsTheLastError) {
  TBarcodeError error(nullptr);
  EXPECT_EQ(error.GetMode(), emDrawErrorString);
  TErrRecord record{erGS1_BadValueLength, 8, 'x', 14, 14, "123"};
  EXPECT_THROW(error.SetErrorRecord(record), BarcodeException);
  EXPECT_EQ(error.GetErrorChar(), "x");
  EXPECT_EQ(error.GetPar1(), 14);
  error.Clear();
  EXPECT_EQ(error.GetCode(), erOK);
  // A cleared position is -1, not 0, since 0 is a position that real errors such as erEmptyCode
  // are raised with. The parameters go back to 1.
  EXPECT_EQ(error.GetIdx(), -1);
  EXPECT_EQ(error.GetPar1(), 1);
  EXPECT_EQ(error.GetPar2(), 1);
  EXPECT_EQ(error.GetErrorChar(), "");
  EXPECT_EQ(error.GetHelpIndex(), 0);
}

TEST(BarcodeError, SetErrorKeepsParametersAndStoresHelpIndex) {
  TBarcodeError error(nullptr);
  TErrRecord record{erGS1_BadValueLength, 8, 'x', 14, 15, ""};
  EXPECT_THROW(error.SetErrorRecord(record), BarcodeException);
  // Replaces the position, characters and help index of the first error but not its parameters, so
  // the message below still says 14 and 15.
  EXPECT_THROW(error.SetError(erGS1_BadValueLength, 2, "ab", 77), BarcodeException);
  EXPECT_EQ(error.GetPar1(), 14);
  EXPECT_EQ(error.GetPar2(), 15);
  EXPECT_EQ(error.GetHelpIndex(), 77);
  EXPECT_EQ(error.GetErrorChar(), "ab");
  EXPECT_EQ(error.GetErrorMessage(), "Value length must be between 14 and 15");
}

TEST(BarcodeError, ModeWriteAlwaysNotifiesAndAssignCopiesOnlyMode) {
  TBarcodeComponent a;
  TBarcodeComponent b;
  int updates = 0;
  a.SetOnUpdate([&](TBarcodeComponent* sender) {
    EXPECT_EQ(sender, &a);
    ++updates;
  });
  a.GetErrorInfo().SetMode(emDrawErrorString);  // the current value
  EXPECT_EQ(updates, 1);
  b.GetErrorInfo().SetMode(emHideOnError);
  // Leaves an error code in b, so that the assignment below has something besides the mode that it
  // must not copy.
  EXPECT_THROW(b.RaiseError(erEmptyCode, 0, "", 0), BarcodeException);
  a.SetErrorInfo(b.GetErrorInfo());
  // The assignment counts as one more mode write and notifies once, taking the count from 1 to 2.
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(a.GetErrorInfo().GetMode(), emHideOnError);
  EXPECT_EQ(a.GetErrorInfo().GetCode(), erOK);
  // The components keep separate error objects; sharing one would let an error in b appear in a.
  EXPECT_NE(&a.GetErrorInfo(), &b.GetErrorInfo());
}

}  // namespace
}  // namespace liveqr
