/*
 * Checks the plans that make chosen system calls fail, written as short rules such as "Window@2+".
 * A rule picks calls by site, by kind or with * for all, and counts them from 1; SetFaultPlan puts
 * the plan in force and InjectedFault answers 0 or an error code for each call. Plan and counts
 * are global, so each test ends by setting the empty plan.
 */
#include "platform/os/fault_injection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/fault_injection.h"

namespace liveqr {
namespace {

// Two sites share the kind Window, which lets the cases tell a rule for a kind from a rule for a
// site.
constexpr TFaultSite kWindow{"CreateWindowEx", TFaultKind::Window};
constexpr TFaultSite kClass{"RegisterClassEx", TFaultKind::Window};
constexpr TFaultSite kWrite{"write", TFaultKind::FileWrite};

// What each of the calls answers under the plan, asked through the seam of
// the lower layers as every call site asks.
std::vector<std::uint32_t> Answers(const std::string& plan,
                                   const std::vector<const TFaultSite*>& calls) {
  std::string error;
  // An EXPECT, because an ASSERT cannot be used in a function that returns a value.
  EXPECT_TRUE(SetFaultPlan(plan, &error)) << plan << ": " << error;
  std::vector<std::uint32_t> answers;
  for (const TFaultSite* site : calls) answers.push_back(InjectedFault(*site));
  SetFaultPlan("", nullptr);
  return answers;
}

TEST(FaultPlan, FailsTheCallsItsRulesCount) {
  const std::vector<const TFaultSite*> calls = {&kWindow, &kWrite, &kClass, &kWindow, &kWrite};
  // Without a code of its own a rule fails a call with the error of its kind: w for windows, d for
  // writes.
  const std::uint32_t w = kErrorNoMoreUserHandles, d = kErrorDiskFull;
  struct Case {
    const char* plan;
    std::vector<std::uint32_t> answers;
  };
  // The window calls are the first, third and fourth, so Window@2 fails the third, while
  // CreateWindowEx@2 passes over the class and fails the fourth.
  const Case cases[] = {
      {"", {0, 0, 0, 0, 0}},
      {"count", {0, 0, 0, 0, 0}},
      {"*@2", {0, d, 0, 0, 0}},
      {"*@2,*@3", {0, d, w, 0, 0}},
      {"Window@2", {0, 0, w, 0, 0}},          // a kind: the second window call of any site
      {"CreateWindowEx@2", {0, 0, 0, w, 0}},  // a site
      {"Window@2+", {0, 0, w, w, 0}},         // a quota: that call and every one after
      {"FileWrite@1=5", {0, kErrorAccessDenied, 0, 0, 0}},
      {"*@9", {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(Answers(c.plan, calls), c.answers) << c.plan;
}

TEST(FaultPlan, CountsEachSiteAndHoldsForTheHostsOwnCalls) {
  ASSERT_TRUE(SetFaultPlan("Window@2", nullptr));
  InjectedFault(kWindow);
  HoldFaults(true);
  EXPECT_EQ(InjectedFault(kWindow), 0u);  // neither counted nor failed
  HoldFaults(false);
  // The second window call counted, since the held one left the count at 1.
  EXPECT_EQ(InjectedFault(kClass), kErrorNoMoreUserHandles);
  InjectedFault(kWrite);
  const std::vector<TFaultCount> counts = FaultCounts();
  ASSERT_EQ(counts.size(), 3u);
  EXPECT_EQ(counts[0].Site, "CreateWindowEx");
  EXPECT_EQ(counts[0].Calls, 1u);
  EXPECT_EQ(counts[1].Site, "RegisterClassEx");
  EXPECT_EQ(counts[1].Failed, 1u);
  EXPECT_EQ(counts[2].Kind, TFaultKind::FileWrite);
  // A new plan counts afresh.
  ASSERT_TRUE(SetFaultPlan("count", nullptr));
  EXPECT_TRUE(FaultCounts().empty());
  SetFaultPlan("", nullptr);
}

TEST(FaultPlan, RefusesPlansItCannotReadAndKeepsTheOneInForce) {
  ASSERT_TRUE(SetFaultPlan("*@1", nullptr));
  for (const char* plan : {"Window", "@3", "*@0", "*@x", "*@1=0", "*@1=x", "*@-1"}) {
    std::string error;
    EXPECT_FALSE(SetFaultPlan(plan, &error)) << plan;
    EXPECT_NE(error.find(plan), std::string::npos) << error;
  }
  // The refused plans neither replaced "*@1" nor used up its count, so the first call still fails.
  EXPECT_EQ(InjectedFault(kWrite), kErrorDiskFull);
  SetFaultPlan("", nullptr);
}

}  // namespace
}  // namespace liveqr
