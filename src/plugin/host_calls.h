// The plug-in's calls into the host, through the stored callbacks.
#pragma once

#include <cstdint>
#include <string>

namespace liveqr {

// Writes a host variable (name with its brackets). The result of the host is
// ignored. Before the host supplied its set-variable callback there is nobody
// to tell, and the write is dropped.
void SetHostVariable(const std::string& name, const std::string& value);

// "[" + rectangle + ".LiveQRLastError]": where actions on a rectangle report.
std::string StatusVariableName(const std::string& rectangle);

// The variable LiveQRCreate reports its failures in.
constexpr const char* kLastErrorVariable = "[LastError]";

// Sends an interface request with a slot holding `text` (or null when
// withText is false), then gives back the slot's text afterwards and the
// host's result; the slot is released in every case. False without a request
// when the host offers no interface access.
struct HostAnswer {
  bool result = false;
  bool hasText = false;  // the slot held a string after the call
  std::string text;
};
bool HasInterfaceAccess();
HostAnswer RequestInterface(std::int32_t code, const std::string* text);

}  // namespace liveqr
