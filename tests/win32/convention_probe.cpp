/*
 * Records the arguments that probes of different calling conventions receive. All probes share one
 * record and each call overwrites it, so a caller must read it before the next probe runs. The
 * address functions hand the probes out as untyped pointers, while ProbeCallAddAction tests the
 * opposite direction, a call from this side into a callback.
 */
#include "convention_probe.h"

#include <initializer_list>

#include "plugin/host_interface.h"

ProbeRecord gProbeRecord;

namespace {

// Clearing the record resets count and leaves unused slots zero. The array holds six values, and
// no bound is checked here.
void Record(std::initializer_list<std::uint32_t> values) {
  gProbeRecord = ProbeRecord{};
  for (std::uint32_t v : values) gProbeRecord.args[gProbeRecord.count++] = v;
}

// Pointer parameters only carry test values: they are turned into numbers and never dereferenced,
// so a value such as 0xB2 will do.
template <typename T>
std::uint32_t W(T value) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(value));
}

std::uint32_t LIVEQR_HOST_CALL ProbeFour(std::uint32_t hostWindow, char** title, char** author,
                                         char** hint) {
  Record({hostWindow, W(title), W(author), W(hint)});
  return 0x5A5A;
}

std::int32_t LIVEQR_HOST_CALL ProbeTwo(std::int32_t id, const char* const* params) {
  Record({static_cast<std::uint32_t>(id), W(params)});
  // Subtraction depends on the order: 1000 and 1 give 999, while swapped arguments would give
  // -999.
  return id - static_cast<std::int32_t>(W(params));
}

// Declared as the plug-in declares the add-action callback: the stack
// arguments last-first.
bool LIVEQR_HOST_CALL ProbeSix(std::int32_t id, const char* name, const char* hint,
                               std::int32_t paramCount, std::int32_t typeCodesHigh,
                               const std::uint8_t* typeCodes) {
  // The values are listed in the host's order, not the declared one: typeCodes, declared last, is
  // recorded fourth, and paramCount, declared fourth, is recorded last.
  Record({static_cast<std::uint32_t>(id), W(name), W(hint), W(typeCodes),
          static_cast<std::uint32_t>(typeCodesHigh), static_cast<std::uint32_t>(paramCount)});
  return true;
}

// The first three arguments travel in registers; stdcall makes the callee remove the other three,
// 12 bytes, from the stack. Declared in plain order, d, e and f receive the host's sixth, fifth
// and fourth values.
bool __attribute__((regparm(3), stdcall))
ProbeSixNaive(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t e,
              std::uint32_t f) {
  Record({a, b, c, d, e, f});
  return true;
}

// Without stdcall the 12 bytes of stack arguments stay for the caller to remove, which the host's
// stack check must notice.
bool __attribute__((regparm(3))) ProbeSixCdecl(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                                               std::uint32_t d, std::uint32_t e, std::uint32_t f) {
  Record({a, b, c, d, e, f});
  return true;
}

}  // namespace

const void* ProbeFourAddress() {
  return reinterpret_cast<const void*>(&ProbeFour);
}
const void* ProbeTwoAddress() {
  return reinterpret_cast<const void*>(&ProbeTwo);
}
const void* ProbeSixAddress() {
  return reinterpret_cast<const void*>(&ProbeSix);
}
const void* ProbeSixNaiveAddress() {
  return reinterpret_cast<const void*>(&ProbeSixNaive);
}
const void* ProbeSixCdeclAddress() {
  return reinterpret_cast<const void*>(&ProbeSixCdecl);
}

// v holds id, name, hint, type codes, their high value and the parameter count, the order in which
// ProbeSix records them.
bool ProbeCallAddAction(const void* callback, const std::uint32_t v[6]) {
  const auto addAction = reinterpret_cast<THostAddActionCallback>(const_cast<void*>(callback));
  return CallHostAddAction(addAction, static_cast<std::int32_t>(v[0]),
                           reinterpret_cast<const char*>(v[1]), reinterpret_cast<const char*>(v[2]),
                           reinterpret_cast<const std::uint8_t*>(v[3]),
                           static_cast<std::int32_t>(v[4]), static_cast<std::int32_t>(v[5]));
}
