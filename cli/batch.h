// liveqr --batch: one symbol per line of a job file, written on every core.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/options.h"

namespace liveqr {
namespace cli {

struct TBatchJob {
  std::int64_t Line = 0;  // 1-based
  std::string Text;
  std::string Output;
  std::string Error;  // why the line cannot run; empty for a good line
};

// The jobs of a job file: each non-empty line is the text, a tab and the
// output file (the last tab on the line separates them; a "\r" before the
// line break is dropped). In the text "\t" stands for a tab, "\n" for a line
// break and "\\" for a backslash; other backslashes stay as they are. A line
// without a tab, without a name after it or with a NUL in the name is a job
// with its Error.
//
// With an output template (zint's form, -o 'ticket~~~~.png') each non-empty
// line is the text as it is and the output is the template with its line
// number: the digits fill the places of "~" (zero-padded) and "#" (padded
// with blanks) from the right, and a number wider than the places takes
// more digits at the first place instead of losing its leading ones.
std::vector<TBatchJob> ParseBatch(const std::string& bytes,
                                  const std::string& outputTemplate = std::string());

// The template's name for a line number: "t~~~.png", 4 is "t004.png".
std::string NumberedOutput(const std::string& outputTemplate, std::int64_t line);

// Runs every job with the options (zint's form when they have an -o template;
// the output type from each file's extension unless -t gives one), on as many threads as there are
// cores. The output names are checked first: a line whose output is another line's too (both are
// refused), a second line on standard output, and with
// --output-dir a name outside it are refused before anything is written.
// Reports each failing line to standard error as "liveqr: NAME:LINE: reason",
// a progress bar there when it is a terminal, and a summary at the end.
// Returns the exit status: 0 when every line was written, 1 otherwise.
int RunBatch(const TOptions& options, const std::string& name, const std::string& bytes);

}  // namespace cli
}  // namespace liveqr
