// The plug-in's side of the calling-convention test: functions compiled with
// the plug-in's own declarations (LIVEQR_HOST_CALL and CallHostAddAction),
// which the test calls, and is called back by, through the host's assembly
// stubs. Every argument is a distinct 32-bit value, so a swap shows.
#pragma once

#include <cstdint>

extern "C" {

// What the last probe call received, in declaration order.
struct ProbeRecord {
  std::uint32_t args[6];
  std::uint32_t count;
};
extern ProbeRecord gProbeRecord;

// Addresses of the probes, as the host would find exports.
const void* ProbeFourAddress();      // four arguments, like plInitPlugIn; returns 0x5A5A
const void* ProbeTwoAddress();       // two arguments, like plExecAction; returns a - b
const void* ProbeSixAddress();       // the shape of HostAddActionCallback; returns true
const void* ProbeSixNaiveAddress();  // six arguments under regparm(3) and stdcall alone
const void* ProbeSixCdeclAddress();  // six arguments in the C convention: the caller cleans

// Calls the callback the way the plug-in calls HostAddActionCallback, with
// the given six values; returns its result.
bool ProbeCallAddAction(const void* callback, const std::uint32_t values[6]);

}  // extern "C"
