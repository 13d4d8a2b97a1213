// The fault plan: its rules, their counts, and the counts of each call site.
// While no plan is set a call costs one look at a flag.
#ifdef LIVEQR_FAULT_INJECTION

#include "platform/os/fault_injection.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace liveqr {
namespace {

// Indexed by the numeric value of TFaultKind: ParseRule casts a position here to a kind and
// FaultKindName goes the other way, so the order must follow the enumeration.
constexpr const char* kKindNames[kFaultKindCount] = {
    "Window",       "DeviceContext", "Bitmap",     "GlobalMemory", "Metafile",
    "SelectObject", "Clipboard",     "Font",       "FileCreate",   "FileWrite",
    "FileFlush",    "FileLock",      "FileRename", "MessageBox",   "Timer"};

// One parsed rule with its progress. Seen counts the calls the selector took in, whether or not
// they failed, and is compared with Nth.
struct TRule {
  enum class TTakes { Any, Kind, Site } Takes = TTakes::Any;
  TFaultKind Kind = TFaultKind::Window;
  std::string Site;
  std::uint64_t Nth = 1;
  bool Onward = false;
  std::uint32_t Error = 0;  // 0: the kind's own
  std::uint64_t Seen = 0;

  bool TakesIn(const TFaultSite& site) const {
    switch (Takes) {
      case TTakes::Any:
        return true;
      case TTakes::Kind:
        return site.Kind == Kind;
      case TTakes::Site:
        return Site == site.Name;
    }
    return false;
  }
};

// Lock guards Rules, Counts and Calls. Armed and Held are atomic so that DecideFault can turn away
// most calls without locking.
struct TPlan {
  std::mutex Lock;  // global memory is allocated on any thread
  std::atomic<bool> Armed{false};
  // A count and not a flag, so that holds nest; the plan rests while it is above zero.
  std::atomic<int> Held{0};
  std::vector<TRule> Rules;
  std::vector<TFaultCount> Counts;
  std::uint64_t Calls = 0;
  bool Trace = std::getenv("LIVEQR_FAULT_TRACE") != nullptr;  // each call on standard error
};

// Takes plain decimal digits only, without sign or spaces. At most 18 digits fit in 64 bits, so
// the conversion cannot overflow; *value is untouched on failure.
bool ParseNumber(const std::string& text, std::uint64_t* value) {
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  *value = std::strtoull(text.c_str(), nullptr, 10);
  return true;
}

// Takes the text apart from its end: first the error after =, then the count after @, and what
// remains is the selector. "FileWrite@3+=5" gives Error 5, then Onward with Nth 3, then the kind
// FileWrite.
bool ParseRule(const std::string& text, TRule* rule, std::string* error) {
  std::string body = text;
  const std::string::size_type equals = body.find('=');
  if (equals != std::string::npos) {
    std::uint64_t code = 0;
    // Zero is refused because it already means "the kind's own error" in a rule; the upper limit
    // keeps the cast to 32 bits lossless.
    if (!ParseNumber(body.substr(equals + 1), &code) || code == 0 || code > 0xFFFFFFFFu) {
      *error = "'" + text + "': the error after = is a positive decimal number";
      return false;
    }
    rule->Error = static_cast<std::uint32_t>(code);
    body.resize(equals);
  }
  const std::string::size_type at = body.find('@');
  if (at == std::string::npos || at == 0) {
    *error = "'" + text + "': a rule is SELECTOR@N, SELECTOR@N+ or count";
    return false;
  }
  std::string nth = body.substr(at + 1);
  if (!nth.empty() && nth.back() == '+') {
    rule->Onward = true;
    nth.pop_back();
  }
  if (!ParseNumber(nth, &rule->Nth) || rule->Nth == 0) {
    *error = "'" + text + "': N counts calls from 1";
    return false;
  }
  const std::string selector = body.substr(0, at);
  if (selector == "*") {
    rule->Takes = TRule::TTakes::Any;
    return true;
  }
  for (int kind = 0; kind < kFaultKindCount; ++kind) {
    if (selector == kKindNames[kind]) {
      rule->Takes = TRule::TTakes::Kind;
      rule->Kind = static_cast<TFaultKind>(kind);
      return true;
    }
  }
  // Any other selector is taken as a site name unchecked, so a misspelt kind still parses and then
  // matches only a site of exactly that name.
  rule->Takes = TRule::TTakes::Site;
  rule->Site = selector;
  return true;
}

// Empty pieces are skipped, and "count" arms the plan without adding a rule: "count,Bitmap@2"
// gives one rule, "count" alone none. After a failure *armed and *rules may hold what came before
// the bad piece, so callers must discard them.
bool ParsePlan(const std::string& plan, bool* armed, std::vector<TRule>* rules,
               std::string* error) {
  *armed = false;
  rules->clear();
  std::string::size_type start = 0;
  while (start <= plan.size()) {
    std::string::size_type comma = plan.find(',', start);
    if (comma == std::string::npos) comma = plan.size();
    const std::string text = plan.substr(start, comma - start);
    start = comma + 1;
    if (text.empty()) continue;
    *armed = true;
    if (text == "count") continue;
    TRule rule;
    if (!ParseRule(text, &rule, error)) return false;
    rules->push_back(rule);
  }
  return true;
}

// The plan, set from LIVEQR_FAULTS when the process first asks.
TPlan& ThePlan() {
  // Initialisation of a local static runs once even when several threads ask first. An unreadable
  // plan is reported and leaves the process with an unarmed, empty one.
  static TPlan* plan = [] {
    auto* made = new TPlan;  // never destroyed: calls are made during exit
    if (const char* text = std::getenv("LIVEQR_FAULTS")) {
      bool armed = false;
      std::string error;
      if (ParsePlan(text, &armed, &made->Rules, &error)) {
        made->Armed = armed;
      } else {
        std::fprintf(stderr, "LIVEQR_FAULTS: %s\n", error.c_str());
        made->Rules.clear();
      }
    }
    return made;
  }();
  return *plan;
}

}  // namespace

const char* FaultKindName(TFaultKind kind) {
  const auto index = static_cast<int>(kind);
  return index < kFaultKindCount ? kKindNames[index] : "?";
}

std::uint32_t DefaultFaultError(TFaultKind kind) {
  switch (kind) {
    case TFaultKind::Window:
      return kErrorNoMoreUserHandles;
    case TFaultKind::GlobalMemory:
    case TFaultKind::MessageBox:
      return kErrorNotEnoughMemory;
    case TFaultKind::Clipboard:
    case TFaultKind::FileCreate:
    case TFaultKind::FileRename:
      return kErrorAccessDenied;
    case TFaultKind::FileWrite:
    case TFaultKind::FileFlush:
      return kErrorDiskFull;
    case TFaultKind::FileLock:
      return kErrorLockViolation;
    default:
      return kErrorNoSystemResources;  // graphics objects and timers
  }
}

// Parses into locals before it touches the plan, which is how a bad text leaves the plan in force
// alone. The new rules arrive with Seen at 0; holds in progress are kept.
bool SetFaultPlan(const std::string& text, std::string* error) {
  bool armed = false;
  std::vector<TRule> rules;
  std::string reason;
  if (!ParsePlan(text, &armed, &rules, &reason)) {
    if (error != nullptr) *error = reason;
    return false;
  }
  TPlan& plan = ThePlan();
  std::lock_guard<std::mutex> guard(plan.Lock);
  plan.Rules = std::move(rules);
  plan.Counts.clear();
  plan.Calls = 0;
  plan.Armed = armed;
  return true;
}

void HoldFaults(bool hold) {
  ThePlan().Held.fetch_add(hold ? 1 : -1, std::memory_order_relaxed);
}

std::vector<TFaultCount> FaultCounts() {
  TPlan& plan = ThePlan();
  std::lock_guard<std::mutex> guard(plan.Lock);
  return plan.Counts;
}

// Returns 0 to let the call go ahead, otherwise the error it is to fail with.
std::uint32_t DecideFault(const TFaultSite& site) {
  TPlan& plan = ThePlan();
  // Calls made while unarmed or held leave before any count moves, so they do not shift the N of a
  // rule.
  if (!plan.Armed.load(std::memory_order_relaxed) || plan.Held.load(std::memory_order_relaxed) > 0)
    return 0;
  std::lock_guard<std::mutex> guard(plan.Lock);
  std::uint32_t error = 0;
  // The first rule that fires sets the error, but later rules still count the call. With
  // "*@3,Bitmap@1+=8" and the calls Window, Bitmap, Bitmap, the second call fails with 8 by the
  // second rule; the third fails with the Bitmap default by the first rule, while the second
  // rule's Seen still goes to 2.
  for (TRule& rule : plan.Rules) {
    if (!rule.TakesIn(site)) continue;
    ++rule.Seen;
    if (error == 0 && (rule.Seen == rule.Nth || (rule.Onward && rule.Seen > rule.Nth))) {
      error = rule.Error != 0 ? rule.Error : DefaultFaultError(site.Kind);
    }
  }
  // Sites are told apart by the text of their name; a new one is appended, which keeps the order
  // first seen.
  TFaultCount* count = nullptr;
  for (TFaultCount& c : plan.Counts) {
    if (c.Site == site.Name) count = &c;
  }
  if (count == nullptr) {
    plan.Counts.push_back(TFaultCount{site.Name, site.Kind, 0, 0});
    count = &plan.Counts.back();
  }
  ++count->Calls;
  if (error != 0) ++count->Failed;
  ++plan.Calls;
  if (plan.Trace) {
    std::fprintf(stderr, "fault plan: call %llu, %s%s\n",
                 static_cast<unsigned long long>(plan.Calls), site.Name,
                 error != 0 ? ": failed" : "");
  }
  return error;
}

}  // namespace liveqr

#endif
