/*
 * Pins the contract of the settings objects that hang off a barcode component: a write that
 * changes a value notifies the component once, and an equal write stays silent. Values out of
 * range are either dropped silently, as for the version, or refused with an exception, as for the
 * mask, and in both cases the old value stays without a notification. Assign is the bulk path,
 * which copies a group of settings and skips some fields of the general parameters. Both suites
 * run on one fixture whose counter is fed by the component's update event.
 */
#include "barcode/params.h"

#include <gtest/gtest.h>

#include "barcode/component.h"
#include "barcode/errors.h"

namespace liveqr {
namespace {

// A component that counts its change notifications.
class CountingComponent : public ::testing::Test {
 protected:
  CountingComponent() {
    // Installed in the constructor body, after updates has been set to 0, so nothing that happens
    // while the component is built is counted.
    component.SetOnUpdate([this](TBarcodeComponent*) { ++updates; });
  }
  TQRParams& qr() { return component.GetParams().GetQRCode(); }

  TBarcodeComponent component;
  int updates = 0;
};

using QRParams = CountingComponent;
using Params = CountingComponent;

TEST_F(QRParams, ConstructionValues) {
  EXPECT_EQ(qr().GetEccLevel(), QrEccLevelM);
  EXPECT_EQ(qr().GetMode(), QrAutomatic);
  EXPECT_FALSE(qr().GetMicroQR());
  EXPECT_EQ(qr().GetVersion(), 0);
  EXPECT_EQ(qr().GetMask(), 0);
  EXPECT_EQ(qr().GetFileName(), "");
  EXPECT_EQ(qr().GetChecksum(), 0);
  EXPECT_EQ(qr().GetUsedVersion(), 0);
  EXPECT_EQ(qr().GetUsedMask(), 0);
  EXPECT_FALSE(qr().GetUsedMicroQR());
  EXPECT_EQ(qr().GetUsedMode(), QrAutomatic);
  // The used values report the last encoding and are not derived from the requested ones: before
  // any encoding the used level is L although the requested level is M.
  EXPECT_EQ(qr().GetUsedECCLevel(), QrEccLevelL);
}

TEST_F(QRParams, EqualWritesDoNothing) {
  qr().SetEccLevel(QrEccLevelM);
  qr().SetMode(QrAutomatic);
  qr().SetMicroQR(false);
  qr().SetVersion(0);
  qr().SetMask(0);
  qr().SetFileName("");
  qr().SetChecksum(0);
  EXPECT_EQ(updates, 0);
  qr().SetEccLevel(QrEccLevelH);
  qr().SetMode(QrBytes);
  qr().SetFileName("a.qr");
  // The checksum is stored without a range check, negative values included.
  qr().SetChecksum(-5);
  EXPECT_EQ(updates, 4);
  EXPECT_EQ(qr().GetChecksum(), -5);
}

TEST_F(QRParams, VersionOutsideItsRangeIsIgnoredSilently) {
  qr().SetVersion(40);
  EXPECT_EQ(updates, 1);
  qr().SetVersion(41);
  qr().SetVersion(-1);
  EXPECT_EQ(qr().GetVersion(), 40);
  EXPECT_EQ(updates, 1);

  qr().SetVersion(10);
  // The upper limit of SetVersion depends on this flag: 40 without Micro QR, 4 with it. Turning it
  // on must pull a larger version down, or the stored value would lie outside its own range.
  qr().SetMicroQR(true);  // lowers the version to 4
  EXPECT_EQ(qr().GetVersion(), 4);
  // Restarts the count so that the final 1 belongs to SetVersion(0) alone; the refused 5 adds
  // nothing.
  updates = 0;
  qr().SetVersion(5);
  EXPECT_EQ(qr().GetVersion(), 4);
  qr().SetVersion(0);
  EXPECT_EQ(qr().GetVersion(), 0);
  EXPECT_EQ(updates, 1);
}

// Only a version above 4 is lowered. The mask is not rechecked, so 5 survives here although
// SetMask refuses it while Micro QR is on.
TEST_F(QRParams, MicroQRKeepsMaskAndSmallVersion) {
  qr().SetMask(5);
  qr().SetVersion(3);
  qr().SetMicroQR(true);
  EXPECT_EQ(qr().GetVersion(), 3);
  EXPECT_EQ(qr().GetMask(), 5);
}

// QR codes take masks 0 to 7. Micro QR has four patterns, numbered here by their QR equivalents 1,
// 4, 6 and 7, so the accepted values have gaps. -1 is accepted in both.
TEST_F(QRParams, MaskValues) {
  struct Case {
    bool microQR;
    std::int32_t mask;
    bool accepted;
  };
  const Case cases[] = {
      {false, -1, true}, {false, 0, true}, {false, 7, true}, {false, 8, false}, {false, -2, false},
      {true, -1, true},  {true, 1, true},  {true, 4, true},  {true, 6, true},   {true, 7, true},
      {true, 0, false},  {true, 2, false}, {true, 3, false}, {true, 5, false},  {true, 8, false},
  };
  for (const Case& c : cases) {
    qr().SetMicroQR(c.microQR);
    // -1 is valid in both modes, which makes it a common starting point whatever mask the previous
    // case left. The counter is cleared only after this write.
    qr().SetMask(-1);
    updates = 0;
    if (c.accepted) {
      qr().SetMask(c.mask);
      EXPECT_EQ(qr().GetMask(), c.mask) << c.microQR << " " << c.mask;
      // Writing -1 over the -1 set above is an equal write and so does not notify.
      EXPECT_EQ(updates, c.mask == -1 ? 0 : 1);
    } else {
      try {
        qr().SetMask(c.mask);
        ADD_FAILURE() << "mask " << c.mask << " accepted";
      } catch (const BarcodeException& e) {
        EXPECT_STREQ(e.what(), "QR code bad mask value");
      }
      EXPECT_EQ(qr().GetMask(), -1);
      EXPECT_EQ(updates, 0);
    }
  }
}

TEST_F(QRParams, AssignCopiesSettingsUncheckedAndNotifiesOnce) {
  // Settings objects work without an owner; their setters then have no component to notify.
  TQRParams source(nullptr);
  source.SetEccLevel(QrEccLevelQ);
  source.SetMode(QrKanji);
  source.SetFileName("f");
  source.SetChecksum(12);
  source.SetMask(-1);
  source.SetVersion(7);
  TParams holder(nullptr);
  holder.GetQRCode().Assign(source);
  // Only Assign reaches a version beyond the setter's range.
  TQRParams wide(nullptr);
  wide.Assign(holder.GetQRCode());
  qr().Assign(wide);
  // All six settings differ from the defaults, yet Assign sends one notification for the group
  // instead of one per field.
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(qr().GetEccLevel(), QrEccLevelQ);
  EXPECT_EQ(qr().GetMode(), QrKanji);
  EXPECT_EQ(qr().GetVersion(), 7);
  EXPECT_EQ(qr().GetMask(), -1);
  EXPECT_EQ(qr().GetFileName(), "f");
  EXPECT_EQ(qr().GetChecksum(), 12);
}

TEST_F(Params, DefaultsAndNotifications) {
  TParams& p = component.GetParams();
  EXPECT_EQ(p.GetSegmentCount(), 1);
  EXPECT_EQ(p.GetSegmentIndex(), 0);
  EXPECT_EQ(p.GetECI(), -1);
  EXPECT_EQ(p.GetRatio(), ra20);
  EXPECT_EQ(p.GetFileID(), "");
  EXPECT_EQ(p.GetGS1().GetFNC1Type(), fnc1None);
  EXPECT_EQ(p.GetGS1().GetFNC1InputType(), gs1Separators);
  EXPECT_EQ(p.GetBarcodeComponent(), &component);

  p.SetSegmentCount(1);
  p.SetSegmentIndex(0);
  p.SetECI(-1);
  p.SetRatio(ra20);
  p.SetFileID("");
  p.GetGS1().SetFNC1Type(fnc1None);
  p.GetGS1().SetFNC1InputType(gs1Separators);
  EXPECT_EQ(updates, 0);
  p.SetSegmentCount(3);
  p.SetSegmentIndex(2);
  p.SetECI(26);
  p.SetRatio(ra30);
  p.SetFileID("id");
  p.GetGS1().SetFNC1Type(fnc1GS1);
  p.GetGS1().SetFNC1InputType(gs1Classic);
  // Seven changed fields give seven notifications, and the last two show that writes to the nested
  // GS1 object reach the same component.
  EXPECT_EQ(updates, 7);
}

TEST_F(Params, AssignSkipsRatioAndFileID) {
  TBarcodeComponent other;
  TParams& source = other.GetParams();
  source.SetSegmentCount(4);
  source.SetSegmentIndex(2);
  source.SetECI(899);
  source.SetRatio(ra25);
  source.SetFileID("x");
  source.GetGS1().SetFNC1Type(fnc1SecondPosition);
  source.GetGS1().SetFNC1InputType(gs1Tilde);
  source.GetQRCode().SetEccLevel(QrEccLevelH);

  component.SetParams(source);
  const TParams& p = component.GetParams();
  // The number of notifications for a whole assignment is left open; at least one must arrive.
  EXPECT_GE(updates, 1);
  EXPECT_EQ(p.GetSegmentCount(), 4);
  EXPECT_EQ(p.GetSegmentIndex(), 2);
  EXPECT_EQ(p.GetECI(), 899);
  // Ratio and file ID keep the target's own values, here the defaults, although the source has
  // ra25 and "x".
  EXPECT_EQ(p.GetRatio(), ra20);
  EXPECT_EQ(p.GetFileID(), "");
  EXPECT_EQ(p.GetGS1().GetFNC1Type(), fnc1SecondPosition);
  EXPECT_EQ(p.GetGS1().GetFNC1InputType(), gs1Tilde);
  EXPECT_EQ(p.GetQRCode().GetEccLevel(), QrEccLevelH);
  // The nested object is copied by value: sharing it would let later writes to one component alter
  // the other.
  EXPECT_NE(&p.GetGS1(), &source.GetGS1());
}

}  // namespace
}  // namespace liveqr
