// How the plug-in introduces itself to the host.
#pragma once

namespace liveqr {

constexpr const char* kPlugInTitle = "LiveQR Generator [2011.02]";
constexpr const char* kPlugInAuthor = "Orsolan - Vantorel Software";
constexpr const char* kPlugInHint = "LiveQR Generator.";

}  // namespace liveqr
