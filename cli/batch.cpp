#include "cli/batch.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <thread>

#include "barcode/component.h"
#include "cli/image_output.h"
#include "cli/streams.h"
#include "cli/symbol.h"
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

// The symbol of one job, written; raises with the reason.
void RunJob(const TOptions& options, const TBatchJob& job) {
  TOptions o = options;
  o.OutputFile = job.Output;
  CheckOutputName(o);
  TBarcodeComponent component;
  EncodeWithOptions(o, job.Text, component);
  const TRendered rendered = RenderSymbol(o, component);
  if (!rendered.Warning.empty() && o.Strict) throw TPictureError(rendered.Warning);
  WriteOutput(job.Output, rendered.Bytes);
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
    } else {
      job.Text = Unescape(line.substr(0, tab));
      job.Output = line.substr(tab + 1);
    }
    jobs.push_back(std::move(job));
  }
  return jobs;
}

int RunBatch(const TOptions& options, const std::string& name, const std::string& bytes) {
  std::vector<TBatchJob> jobs = ParseBatch(bytes);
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
    for (std::size_t i = next++; i < jobs.size(); i = next++) {
      TBatchJob& job = jobs[i];
      if (job.Error.empty()) {
        try {
          RunJob(options, job);
        } catch (const std::exception& error) {
          job.Error = error.what();
        }
      }
      if (!job.Error.empty()) fail(job);
      ++done;
    }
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
  if (failed > 0 || terminal)
    std::cerr << "liveqr: " << written << " of " << jobs.size() << " lines written"
              << (failed > 0 ? "; " + std::to_string(failed) + " failed" : std::string()) << '\n';
  return failed == 0 ? 0 : 1;
}

}  // namespace cli
}  // namespace liveqr
