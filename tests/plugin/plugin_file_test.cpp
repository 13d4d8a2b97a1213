/*
 * These tests load the built plug-in file, either directly with dlopen or through a HostSimulator,
 * and check what a host can observe: exported symbols, registered actions, variable writes and
 * memory blocks. Tests that use the simulator get it from Host(), which starts it with the chosen
 * options before returning. Expected results are then read from the simulator's records, so the
 * order of actions in a test matters wherever writes or blocks are counted.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <vector>

#include "host/host_simulator.h"

namespace liveqr::host {
namespace {

class PlugInFile : public ::testing::Test {
 protected:
  // Options are fixed at construction, so a test that needs others passes them here. The returned
  // reference stays valid until the next Host() call or the end of the test, because host_ owns
  // the simulator.
  HostSimulator& Host(HostOptions options = {}) {
    host_ = std::make_unique<HostSimulator>(DefaultPlugInPath(), options);
    host_->Start();
    return *host_;
  }
  std::unique_ptr<HostSimulator> host_;
};

TEST_F(PlugInFile, ExportsExactlyTheNineEntryPoints) {
  void* handle = dlopen(DefaultPlugInPath().c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  for (const char* name :
       {"plRegisterPlugIn", "plInitPlugIn", "plExecAction", "plEditAction", "plMessage", "plAbout",
        "plRegisterScriptProcessor", "plRegisterInterfaceAccess", "plRegisterStreamAccess"}) {
    EXPECT_NE(dlsym(handle, name), nullptr) << name;
  }
  // The plug-in's own code stays hidden.
  for (const char* name : {"_ZN6liveqr10ExecActionEiPKPKc", "_ZN6liveqr6PlugInEv"}) {
    // Mangled names include the parameter types. If the signature of ExecAction changes, its
    // string has to change too, or the lookup gives null whether or not the function is hidden.
    EXPECT_EQ(dlsym(handle, name), nullptr) << name;
  }
  dlclose(handle);
}

TEST_F(PlugInFile, RegistersItsActionsAndIdentityAtStart) {
  HostSimulator& host = Host();
  // Rows with id 0 are group headings, and their trailing spaces are part of the compared text.
  // Order is checked as well: id 4 comes last, under its own heading, although it is lower than
  // the ids before it.
  const std::vector<std::pair<std::int32_t, std::string>> expected = {
      {0, "Basic "},
      {1, "LiveQRCreate"},
      {0, "QR Code  "},
      {3, "LiveQRValue"},
      {0, "QR Code Export "},
      {5, "LiveQRCopyToClipboard"},
      {6, "LiveQRCopyToClipboardEMF"},
      {7, "LiveQRSaveBMP"},
      {8, "LiveQRSaveJPG"},
      {9, "LiveQRSaveEMF"},
      {10, "LiveQRSaveWMF"},
      {0, "QR Code Configuration "},
      {4, "LiveQRBGColor"},
  };
  // A fatal check, because the loop below indexes the host's list by the expected length.
  ASSERT_EQ(host.Actions().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(host.Actions()[i].id, expected[i].first) << i;
    EXPECT_EQ(host.Actions()[i].name, expected[i].second) << i;
  }
  EXPECT_EQ(host.FindAction("LiveQRCreate").typeCodes, (std::vector<std::uint8_t>{1, 6}));
  EXPECT_EQ(host.Identity().title, "LiveQR Generator [2011.02]");
  EXPECT_EQ(host.Identity().author, "Orsolan - Vantorel Software");
  EXPECT_EQ(host.Identity().hint, "LiveQR Generator.");
  EXPECT_TRUE(host.VariableWrites().empty());
}

TEST_F(PlugInFile, ReleasesIdentitySlotsThatAlreadyHoldBlocks) {
  HostOptions options;
  options.prefillIdentitySlots = true;
  HostSimulator& host = Host(options);
  EXPECT_EQ(host.Identity().title, "LiveQR Generator [2011.02]");
  EXPECT_EQ(host.HostHeldBlocks(), 3u);  // the prefilled blocks went back to the heap
  EXPECT_EQ(host.FailedFrees(), 0u);
  EXPECT_TRUE(host.ProtocolErrors().empty());
}

TEST_F(PlugInFile, UnknownIdsAnswerZeroAndWriteNothing) {
  HostSimulator& host = Host();
  // 0 is registered, but only for headings; 2 is a gap in the registered ids, 11 lies just past
  // the highest, and -1 is below the range.
  for (std::int32_t id : {0, 2, 11, -1}) {
    EXPECT_EQ(host.ExecAction(id, {"Rect1", "a", "b", "c"}), 0) << id;
    EXPECT_EQ(host.EditAction(id, {"Rect1", "a", "b", "c"}).result, 0) << id;
  }
  EXPECT_TRUE(host.VariableWrites().empty());
}

TEST_F(PlugInFile, EveryControlActionWithoutControlReportsWithTheNameAsTyped) {
  HostSimulator& host = Host();
  host.AddRectangle("Rect1", 200, 150);
  const char* const names[] = {
      "LiveQRValue",   "LiveQRBGColor", "LiveQRCopyToClipboard", "LiveQRCopyToClipboardEMF",
      "LiveQRSaveBMP", "LiveQRSaveJPG", "LiveQRSaveEMF",         "LiveQRSaveWMF"};
  std::size_t writes = 0;
  for (const char* name : names) {
    const ActionEntry& action = host.FindAction(name);
    // Each action gets as many parameters as it registered, so one loop serves them all; the first
    // is the object's name.
    std::vector<std::string> params(static_cast<std::size_t>(action.paramCount), "x");
    params[0] = "rECT1";
    EXPECT_EQ(host.RunAction(name, params), 0) << name;
    // The counter rises once per action, so a second write, or none, fails at the action that
    // caused it.
    ASSERT_EQ(host.VariableWrites().size(), ++writes) << name;
    EXPECT_EQ(host.VariableWrites().back(),
              (VariableWrite{"[rECT1.LiveQRLastError]",
                             "There is no control attached to an object named rECT1."}))
        << name;
  }
}

TEST_F(PlugInFile, ASessionLeavesNoGlobalBlockBehind) {
  HostOptions options;
  options.prefillIdentitySlots = true;
  HostSimulator& host = Host(options);
  host.AddRectangle("Rect1", 200, 150);
  host.RunAction("LiveQRCreate", {"Rect1", "[QRChanged]"});
  host.RunAction("LiveQRCreate", {"Nowhere", "[QRChanged]"});
  host.RunAction("LiveQRValue", {"Rect1", "Hello"});
  host.EditAction("LiveQRSaveBMP", {"Rect1", std::string("out.bmp"), std::nullopt, ""});
  host.SetInterfaceAccess(InterfaceAccess::Silent);
  host.RunAction("LiveQRCreate", {"Rect1", "[QRChanged]"});
  // The plug-in must hold nothing even while the session is running. The host's own blocks are
  // compared with zero only after Stop.
  EXPECT_EQ(host.PlugInHeldBlocks(), 0);
  host.Stop();
  EXPECT_EQ(host.HostHeldBlocks(), 0u);
  EXPECT_EQ(host.PlugInHeldBlocks(), 0);
  EXPECT_EQ(host.FailedFrees(), 0u);
  EXPECT_TRUE(host.ProtocolErrors().empty());
}

}  // namespace
}  // namespace liveqr::host
