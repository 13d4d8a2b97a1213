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

// The job of one line of a job file, without its line break: the text, a
// tab and the output file (the last tab on the line separates them; a "\r"
// at the end is dropped). In the text "\t" stands for a tab, "\n" for a line
// break and "\\" for a backslash; other backslashes stay as they are. A line
// without a tab, without a name after it or with a NUL in the name is a job
// with its Error. An empty line is no job: Line stays 0. Without withText
// the job has its output only, for a look at the names.
//
// With an output template (zint's form, -o 'ticket~~~~.png') a non-empty
// line is the text as it is and the output is the template with its line
// number: the digits fill the places of "~" (zero-padded) and "#" (padded
// with blanks) from the right, and a number wider than the places takes
// more digits at the first place instead of losing its leading ones.
TBatchJob ParseBatchLine(std::string line, std::int64_t number, bool withText = true,
                         const std::string& outputTemplate = std::string());

// The template's name for a line number: "t~~~.png", 4 is "t004.png".
std::string NumberedOutput(const std::string& outputTemplate, std::int64_t line);

// The jobs of a whole job file in memory, one for each non-empty line.
std::vector<TBatchJob> ParseBatch(const std::string& bytes,
                                  const std::string& outputTemplate = std::string());

// Refuses what cannot run at all before anything is read: --shard or
// --summary without --batch. Raises TUsageError.
void CheckBatchOptions(const TOptions& options);

// Runs the jobs of options.BatchFile ("-": standard input) with the options
// (zint's form when they have an -o template; the output type from each
// file's extension unless -t gives one), on as
// many threads as there are cores; with --shard K/N only the lines whose
// number is K modulo N.
//
// The file is read as a stream, three times at most and never whole into
// memory: first for the output names of every line (every shard's too), then,
// only when some name may be on two lines, again for those names exactly,
// then to run the lines. A line that is too long to be a job (longer than the
// longest text the options allow, a tab and the longest file name) refuses
// the whole batch before anything is written. The names refused before any
// line runs: a line whose output is another line's too (both, each naming
// the other's line), a second line on standard output, and with --output-dir
// a name outside it.
//
// Reports each failing line to standard error as "liveqr: NAME:LINE:
// reason", a progress bar there when it is a terminal, and a summary at the
// end; with --summary FILE the counts go to FILE too. Returns the exit
// status: 0 when every line was written, 1 otherwise; raises what stops the
// whole batch.
int RunBatch(const TOptions& options);

}  // namespace cli
}  // namespace liveqr
