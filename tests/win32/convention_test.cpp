// The host's register convention between the assembly stubs of the Windows
// test host and code compiled with the plug-in's declarations: distinct
// values in every argument position arrive where they belong, both ways,
// and the callee removes exactly its stack arguments.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "convention_probe.h"
#include "host/win32/register_calls.h"

namespace {

using Values = std::array<std::uint32_t, 6>;
constexpr Values kSix = {0x11111111, 0x22222222, 0x33333333, 0x44444444, 0x55555555, 0x66666666};

std::uint32_t CallProbe(const void* probe, std::vector<std::uint32_t> args) {
  const auto count = static_cast<std::uint32_t>(args.size());
  args.resize(std::max<std::size_t>(args.size(), 3));
  return liveqr_call_register(probe, args.data(), count);
}

std::vector<std::uint32_t> Received() {
  return std::vector<std::uint32_t>(gProbeRecord.args, gProbeRecord.args + gProbeRecord.count);
}

class RegisterConvention : public testing::Test {
 protected:
  void SetUp() override { faults_ = liveqr_register_stack_faults; }
  void ExpectCleanStack() { EXPECT_EQ(liveqr_register_stack_faults, faults_); }
  std::uint32_t faults_ = 0;
};

TEST_F(RegisterConvention, FourArgumentsReachThePlugInInOrder) {
  EXPECT_EQ(CallProbe(ProbeFourAddress(), {0xA1, 0xB2, 0xC3, 0xD4}), 0x5A5Au);
  EXPECT_EQ(Received(), (std::vector<std::uint32_t>{0xA1, 0xB2, 0xC3, 0xD4}));
  ExpectCleanStack();
}

TEST_F(RegisterConvention, TwoArgumentsAndTheResult) {
  EXPECT_EQ(CallProbe(ProbeTwoAddress(), {1000, 1}), 999u);
  EXPECT_EQ(Received(), (std::vector<std::uint32_t>{1000, 1}));
  ExpectCleanStack();
}

TEST_F(RegisterConvention, SixArgumentsReachThePlugInInOrder) {
  EXPECT_EQ(CallProbe(ProbeSixAddress(), {kSix.begin(), kSix.end()}) & 0xFF, 1u);
  EXPECT_EQ(Received(), (std::vector<std::uint32_t>{kSix.begin(), kSix.end()}));
  ExpectCleanStack();
}

// The host's callback, as a plain C function behind the assembly entry.
std::vector<std::uint32_t> gCallbackArgs;
bool AddActionTarget(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                     std::uint32_t e, std::uint32_t f) {
  gCallbackArgs = {a, b, c, d, e, f};
  return true;
}

TEST_F(RegisterConvention, TheSixArgumentsOfAddActionReachTheHostInOrder) {
  liveqr_callback_targets[0] = reinterpret_cast<const void*>(&AddActionTarget);
  EXPECT_TRUE(ProbeCallAddAction(liveqr_callback_entries[0], kSix.data()));
  liveqr_callback_targets[0] = nullptr;
  EXPECT_EQ(gCallbackArgs, (std::vector<std::uint32_t>{kSix.begin(), kSix.end()}));
}

// What the compiler's attributes alone give for more than one stack argument:
// the stack arguments turned around. The test above would catch a plug-in
// that declared its callback this way.
TEST_F(RegisterConvention, RegparmAndStdcallAloneSwapTheStackArguments) {
  CallProbe(ProbeSixNaiveAddress(), {kSix.begin(), kSix.end()});
  EXPECT_EQ(Received(),
            (std::vector<std::uint32_t>{kSix[0], kSix[1], kSix[2], kSix[5], kSix[4], kSix[3]}));
  ExpectCleanStack();
}

// A callee that leaves its stack arguments for the caller is caught.
TEST_F(RegisterConvention, ACalleeThatDoesNotCleanUpIsCaught) {
  CallProbe(ProbeSixCdeclAddress(), {kSix.begin(), kSix.end()});
  EXPECT_EQ(liveqr_register_stack_faults, faults_ + 1);
}

}  // namespace
