#include "cli/batch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

#include "barcode/component.h"
#include "cli/image_output.h"
#include "cli/input_bound.h"
#include "cli/logo.h"
#include "cli/streams.h"
#include "cli/symbol.h"
#include "cli/verify.h"
#include "export/module_picture.h"

namespace liveqr {
namespace cli {
namespace {

std::string Unescape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (text[i] == '\\' && (next == 't' || next == 'n' || next == '\\')) {
      out += next == 't' ? '\t' : next == 'n' ? '\n' : '\\';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

namespace fs = std::filesystem;

bool IsStandardOutput(const std::string& output) {
  return output == "-" || output == "/dev/stdout" || output == "/dev/fd/1" ||
         output == "/proc/self/fd/1";
}

// Where a job's output goes: its name, inside --output-dir when there is one.
std::string OutputPath(const TOptions& options, const std::string& output) {
  if (options.OutputDir.empty() || IsStandardOutput(output) || fs::path(output).is_absolute())
    return output;
  return (fs::path(options.OutputDir) / output).string();
}

// Whether the name stays inside --output-dir: no ".." anywhere (through a
// link in DIR it would climb elsewhere), and an absolute name only below DIR.
bool InsideOutputDir(const TOptions& options, const std::string& output) {
  const fs::path name(output);
  for (const fs::path& part : name)
    if (part == "..") return false;
  if (!name.is_absolute()) return true;
  const fs::path dir = fs::absolute(options.OutputDir).lexically_normal();
  const fs::path relative = name.lexically_normal().lexically_relative(dir);
  return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

// One spelling for each file: the absolute, lexically normal path, and "-"
// for standard output under any of its names.
std::string OutputKey(const std::string& path) {
  if (IsStandardOutput(path)) return "-";
  std::error_code error;
  const fs::path full = fs::absolute(path, error);
  return (error ? fs::path(path) : full).lexically_normal().string();
}

std::string Quoted(const std::string& output) {
  return output == "-" ? std::string("standard output ('-')") : "'" + output + "'";
}

// Refuses, before anything is written, the lines whose output would trip
// over another's: two lines writing one file (both refused, each naming the
// other's line; a character device such as /dev/null may take any number),
// more than one line on standard output, and with --output-dir a name
// outside it.
void CheckOutputs(const TOptions& options, std::vector<TBatchJob>& jobs) {
  std::unordered_map<std::string, std::size_t> first;  // output key: the job that has it
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    TBatchJob& job = jobs[i];
    if (!job.Error.empty()) continue;
    if (!options.OutputDir.empty() && !InsideOutputDir(options, job.Output)) {
      job.Error = Quoted(job.Output) + " is not a name inside --output-dir '" + options.OutputDir +
                  "' (no '..', no absolute path outside it)";
      continue;
    }
    const std::string path = OutputPath(options, job.Output);
    const auto [earlier, fresh] = first.emplace(OutputKey(path), i);
    if (fresh || (earlier->first != "-" && IsCharacterDevice(path))) continue;
    TBatchJob& other = jobs[earlier->second];
    job.Error = Quoted(job.Output) + " is also the output of line " + std::to_string(other.Line);
    if (other.Error.empty())
      other.Error =
          Quoted(other.Output) + " is also the output of line " + std::to_string(job.Line);
  }
}

// The symbol of one job, written (a replacement waits in files for its
// Finish); raises with the reason.
void RunJob(const TOptions& options, const TBatchJob& job, TFileSet& files, std::size_t tag) {
  TOptions o = options;
  o.OutputFile = OutputPath(options, job.Output);
  CheckOutputName(o);
  CheckInputBound(o, job.Text);
  TBarcodeComponent component;
  std::optional<TLogoImage> logo;
  TLogoPlan plan;
  if (!o.Picture.Logo.empty()) {
    logo = ReadLogo(o.Picture.Logo);
    plan = PlanLogo(o, job.Text, *logo, component);
    o.Level = component.GetParams().GetQRCode().GetUsedECCLevel();
  } else {
    EncodeWithOptions(o, job.Text, component);
  }
  TRendered rendered = RenderSymbol(o, component);
  if (logo) DrawLogo(o, plan, *logo, rendered);
  if (!rendered.Warning.empty() && o.Strict) throw TPictureError(rendered.Warning);
  if (o.Verify || (logo && !o.NoVerify)) {
    CheckVerifyOptions(o);
    auto bytes = std::make_shared<const std::string>(rendered.AllBytes());
    VerifyRendered(o, component, rendered, *bytes);
    rendered.Bytes = [bytes](const TByteSink& sink) {
      sink(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
    };
  }
  WriteOutput(o.OutputFile, rendered.Bytes, files, tag);
}

void ShowProgress(std::size_t done, std::size_t total) {
  constexpr std::size_t kBar = 40;
  const std::size_t filled = total == 0 ? kBar : done * kBar / total;
  std::string line = "\r[" + std::string(filled, '#') + std::string(kBar - filled, '.') + "] " +
                     std::to_string(done) + "/" + std::to_string(total);
  std::cerr << line << std::flush;
}

}  // namespace

std::vector<TBatchJob> ParseBatch(const std::string& bytes) {
  std::vector<TBatchJob> jobs;
  std::size_t start = 0;
  std::int64_t number = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    start = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    TBatchJob job;
    job.Line = number;
    const std::size_t tab = line.rfind('\t');
    if (tab == std::string::npos) {
      job.Error = "no tab between the text and the output file";
    } else if (tab + 1 == line.size()) {
      job.Error = "no output file after the tab";
    } else if (line.find('\0', tab) != std::string::npos) {
      job.Error = "the output file name holds a NUL byte";
    } else {
      job.Text = Unescape(line.substr(0, tab));
      job.Output = line.substr(tab + 1);
    }
    jobs.push_back(std::move(job));
  }
  return jobs;
}

int RunBatch(const TOptions& options, const std::string& name, const std::string& bytes) {
  if (!options.OutputDir.empty()) {
    struct stat dir;
    const int error = ::stat(options.OutputDir.c_str(), &dir) != 0 ? errno
                      : S_ISDIR(dir.st_mode)                       ? 0
                                                                   : ENOTDIR;
    if (error != 0) {
      std::cerr << "liveqr: cannot write into --output-dir '" << options.OutputDir
                << "': " << std::strerror(error) << '\n';
      return 1;
    }
  }
  std::vector<TBatchJob> jobs = ParseBatch(bytes);
  CheckOutputs(options, jobs);
  const bool terminal = ::isatty(STDERR_FILENO) == 1;
  // The caption fonts are shared: pictures with captions are made one at a time.
  const bool captions =
      !options.Picture.CaptionUpper.empty() || !options.Picture.CaptionBottom.empty();
  const std::size_t threads =
      captions ? 1
               : std::max<std::size_t>(
                     1, std::min<std::size_t>(std::thread::hardware_concurrency(), jobs.size()));
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> done{0};
  std::mutex report;
  std::size_t failed = 0;
  const auto fail = [&](const TBatchJob& job) {
    std::lock_guard<std::mutex> lock(report);
    ++failed;
    if (terminal) std::cerr << "\r\x1b[K";
    std::cerr << "liveqr: " << name << ":" << job.Line << ": " << job.Error << '\n';
  };
  const auto work = [&] {
    // Replaced files are flushed to the disk a set at a time, not one by one.
    TFileSet files(threads);
    const auto finish = [&] {
      for (const TFileFailure& failure : files.Finish()) {
        jobs[failure.Tag].Error = failure.Message;
        fail(jobs[failure.Tag]);
      }
    };
    for (std::size_t i = next++; i < jobs.size(); i = next++) {
      TBatchJob& job = jobs[i];
      if (job.Error.empty()) {
        try {
          RunJob(options, job, files, i);
        } catch (const std::exception& error) {
          job.Error = error.what();
        }
      }
      if (!job.Error.empty()) fail(job);
      if (files.Full()) finish();
      ++done;
    }
    finish();
  };

  std::vector<std::thread> pool;
  for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
  if (terminal) {
    // This thread draws the bar while the pool works, then joins in.
    std::thread last(work);
    while (done < jobs.size()) {
      {
        std::lock_guard<std::mutex> lock(report);
        ShowProgress(done, jobs.size());
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    last.join();
    ShowProgress(done, jobs.size());
    std::cerr << "\r\x1b[K";
  } else {
    work();
  }
  for (std::thread& thread : pool) thread.join();

  const std::size_t written = jobs.size() - failed;
  // A verified batch says how many it read back: every line written was.
  if (failed > 0 || terminal || options.Verify)
    std::cerr << "liveqr: " << written << " of " << jobs.size() << " lines written"
              << (options.Verify ? " and read back as encoded" : "")
              << (failed > 0 ? "; " + std::to_string(failed) + " failed" : std::string()) << '\n';
  return failed == 0 ? 0 : 1;
}

}  // namespace cli
}  // namespace liveqr
