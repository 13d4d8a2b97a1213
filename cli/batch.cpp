#include "cli/batch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "barcode/component.h"
#include "cli/batch_file.h"
#include "cli/image_output.h"
#include "cli/input_bound.h"
#include "cli/logo.h"
#include "cli/streams.h"
#include "cli/symbol.h"
#include "cli/verify.h"
#include "export/module_picture.h"
#include "platform/base/process_resources.h"

namespace liveqr {
namespace cli {
namespace {

// Both characters of an escape are consumed together, so an escaped backslash followed by "t"
// gives a backslash and a "t", not a tab. A backslash at the very end has no partner and is copied
// as it is.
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

std::string Quoted(const std::string& output) {
  return output == "-" ? std::string("standard output ('-')") : "'" + output + "'";
}

// One spelling for each file: the absolute, lexically normal path, and "-"
// for standard output under any of its names. A plain name (no "." or ".."
// part, no empty one) is already normal and is put after the working folder
// as it is, which spares a batch of millions of lines the path library.
class TOutputKeys {
 public:
  TOutputKeys() {
    std::error_code error;
    const fs::path folder = fs::current_path(error);
    FPlain = !error && fs::path::preferred_separator == '/';
    if (FPlain) FFolder = folder.string() + (folder.string().back() == '/' ? "" : "/");
  }

  std::string operator()(const std::string& path) const {
    if (IsStandardOutput(path)) return "-";
    if (FPlain && IsPlain(path)) return path[0] == '/' ? path : FFolder + path;
    std::error_code error;
    const fs::path full = fs::absolute(path, error);
    return (error ? fs::path(path) : full).lexically_normal().string();
  }

 private:
  static bool IsPlain(const std::string& path) {
    if (path.empty() || path.back() == '/') return false;
    for (std::size_t start = path[0] == '/' ? 1 : 0; start <= path.size();) {
      std::size_t end = path.find('/', start);
      if (end == std::string::npos) end = path.size();
      const std::size_t size = end - start;
      if (size == 0 || (size == 1 && path[start] == '.') ||
          (size == 2 && path[start] == '.' && path[start + 1] == '.'))
        return false;
      start = end + 1;
    }
    return true;
  }

  bool FPlain = false;
  std::string FFolder;  // the working folder and a "/"
};

// 64 bits of a name: FNV-1a, its bits spread by a finalizer.
std::uint64_t NameHash(const std::string& name) {
  std::uint64_t h = 14695981039346656037ull;
  for (const char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 33;
  return h == 0 ? 1 : h;
}

// The hashes of the names seen: open addressing, 8 bytes a slot, at most
// three quarters full: 11 to 21 bytes a distinct name, 32 while it grows.
class THashSet {
 public:
  // Whether hash was new.
  bool Insert(std::uint64_t hash) {
    if ((FCount + 1) * 4 > FSlots.size() * 3) Grow();
    std::size_t i = static_cast<std::size_t>(hash) & (FSlots.size() - 1);
    for (; FSlots[i] != 0; i = (i + 1) & (FSlots.size() - 1))
      if (FSlots[i] == hash) return false;
    FSlots[i] = hash;
    ++FCount;
    return true;
  }

 private:
  void Grow() {
    std::vector<std::uint64_t> old(std::max<std::size_t>(FSlots.size() * 2, 1024), 0);
    old.swap(FSlots);
    FCount = 0;
    for (const std::uint64_t hash : old)
      if (hash != 0) Insert(hash);
  }

  std::vector<std::uint64_t> FSlots;
  std::size_t FCount = 0;
};

// The lines of a job file one by one, each numbered (1 for the first, empty
// lines counted), without its line break; a line longer than the bound
// stops the reading with an error that names it.
class TLineReader {
 public:
  TLineReader(TBatchFile& file, std::string name, std::size_t bound, std::string holds)
      : FFile(file), FName(std::move(name)), FBound(bound), FHolds(std::move(holds)) {}

  // The next line into line; false at the end.
  bool Next(std::string& line, std::int64_t& number) {
    line.clear();
    for (;;) {
      if (FPos == FEnd) {
        FPos = 0;
        FEnd = FEof ? 0 : FFile.Read(FBuffer.data(), FBuffer.size());
        if (FEnd == 0) {
          FEof = true;
          if (line.empty() && !FPartial) return false;
          FPartial = false;
          number = ++FNumber;
          return true;
        }
      }
      const char* start = FBuffer.data() + FPos;
      const auto* end = static_cast<const char*>(std::memchr(start, '\n', FEnd - FPos));
      const std::size_t size = end != nullptr ? static_cast<std::size_t>(end - start) : FEnd - FPos;
      if (line.size() + size > FBound) TooLong(FNumber + 1);
      line.append(start, size);
      FPos += size;
      if (end != nullptr) {
        ++FPos;
        FPartial = false;
        number = ++FNumber;
        return true;
      }
      FPartial = true;
    }
  }

  void Restart() {
    FFile.Rewind();
    FPos = FEnd = 0;
    FNumber = 0;
    FPartial = FEof = false;
  }

 private:
  [[noreturn]] void TooLong(std::int64_t number) const {
    throw std::length_error(FName + ":" + std::to_string(number) + ": the line is longer than " +
                            std::to_string(FBound) + " bytes, more than any job (" + FHolds +
                            ", a tab and a file name): nothing was written");
  }

  TBatchFile& FFile;
  std::string FName;
  std::size_t FBound;
  std::string FHolds;
  std::vector<char> FBuffer = std::vector<char>(1 << 16);
  std::size_t FPos = 0, FEnd = 0;
  std::int64_t FNumber = 0;
  bool FPartial = false;  // a line has begun that has no line break yet
  bool FEof = false;      // the file said it has no more (a terminal is not asked again)
};

// The longest file name a batch line can give: the system's path limit.
constexpr std::size_t kLongestName = 4096;

// The outputs that more than one line names, by key: the first two lines.
using TSharedOutputs = std::unordered_map<std::string, std::pair<std::int64_t, std::int64_t>>;

// The batch of one run: its options, its file and the lines it checked.
struct TBatch {
  const TOptions& Options;
  TBatchFile File;
  TLineReader Reader;
  TOutputKeys Keys;
  TSharedOutputs Shared;
  std::int64_t Jobs = 0;   // the shard's non-empty lines
  std::int64_t Lines = 0;  // the lines the names were checked on, every shard's

  TBatch(const TOptions& options, std::string name, const TInputBound& bound)
      : Options(options),
        File(options.BatchFile),
        Reader(File, std::move(name), bound.Bytes + 2 + kLongestName,
               "a text of at most " + std::to_string(bound.Bytes) + " bytes") {}

  bool InShard(std::int64_t line) const { return line % Options.ShardCount == Options.ShardIndex; }

  // The reason a job's output is refused before anything runs, or nothing.
  std::string OutputRefusal(const TBatchJob& job) const {
    if (!Options.OutputDir.empty() && !InsideOutputDir(Options, job.Output))
      return Quoted(job.Output) + " is not a name inside --output-dir '" + Options.OutputDir +
             "' (no '..', no absolute path outside it)";
    if (Shared.empty()) return std::string();
    const auto shared = Shared.find(Keys(OutputPath(Options, job.Output)));
    if (shared == Shared.end()) return std::string();
    const auto [first, second] = shared->second;
    return Quoted(job.Output) + " is also the output of line " +
           std::to_string(job.Line == first ? second : first);
  }
};

// Reads every line for its output name, every shard's lines too, so that
// each shard refuses exactly what one run of the whole file would: two lines
// writing one file (a character device such as /dev/null may take any
// number), more than one line on standard output. The first pass keeps 64
// bits of each distinct name; only the names whose bits come back are read
// again, exactly, with their first two lines.
void CheckOutputs(TBatch& batch) {
  std::string line;
  std::int64_t number = 0;
  THashSet seen;
  std::unordered_set<std::uint64_t> again;
  const auto named = [&](const TBatchJob& job) {
    return job.Line != 0 && job.Error.empty() &&
           (batch.Options.OutputDir.empty() || InsideOutputDir(batch.Options, job.Output));
  };
  while (batch.Reader.Next(line, number)) {
    batch.Lines = number;
    const TBatchJob job = ParseBatchLine(line, number, false, batch.Options.OutputFile);
    if (job.Line != 0 && batch.InShard(number)) ++batch.Jobs;
    if (!named(job)) continue;
    const std::uint64_t hash = NameHash(batch.Keys(OutputPath(batch.Options, job.Output)));
    if (!seen.Insert(hash)) again.insert(hash);
  }
  batch.Reader.Restart();
  if (again.empty()) return;
  struct TSeen {
    std::int64_t First = 0, Second = 0;
    bool Device = false;
  };
  std::unordered_map<std::string, TSeen> names;
  while (batch.Reader.Next(line, number) && number <= batch.Lines) {
    const TBatchJob job = ParseBatchLine(line, number, false, batch.Options.OutputFile);
    if (!named(job)) continue;
    const std::string path = OutputPath(batch.Options, job.Output);
    std::string key = batch.Keys(path);
    if (again.count(NameHash(key)) == 0) continue;
    const auto [entry, fresh] = names.try_emplace(std::move(key));
    TSeen& seenName = entry->second;
    if (fresh) {
      seenName.First = number;
      seenName.Device = entry->first != "-" && IsCharacterDevice(path);
    } else if (seenName.Second == 0) {
      seenName.Second = number;
    }
  }
  batch.Reader.Restart();
  for (auto& [key, seenName] : names)
    if (seenName.Second != 0 && !seenName.Device)
      batch.Shared.emplace(key, std::make_pair(seenName.First, seenName.Second));
}

// The symbol of one job, written (a replacement waits in files for its
// Finish); raises with the reason.
void RunJob(const TOptions& options, const TBatchJob& job, TFileSet& files) {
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
  WriteOutput(o.OutputFile, rendered.Bytes, files, static_cast<std::size_t>(job.Line));
}

void ShowProgress(std::int64_t done, std::int64_t total) {
  constexpr std::int64_t kBar = 40;
  const std::int64_t filled = total == 0 ? kBar : std::min(kBar, done * kBar / total);
  std::string line = "\r[" + std::string(static_cast<std::size_t>(filled), '#') +
                     std::string(static_cast<std::size_t>(kBar - filled), '.') + "] " +
                     std::to_string(done) + "/" + std::to_string(total);
  std::cerr << line << std::flush;
}

}  // namespace

std::string NumberedOutput(const std::string& outputTemplate, std::int64_t line) {
  std::string name = outputTemplate;
  std::string digits = std::to_string(line);
  std::size_t first = std::string::npos;
  for (std::size_t i = name.size(); i-- > 0;) {
    if (name[i] != '~' && name[i] != '#') continue;
    first = i;
    if (digits.empty()) {
      name[i] = name[i] == '~' ? '0' : ' ';
    } else {
      name[i] = digits.back();
      digits.pop_back();
    }
  }
  if (first != std::string::npos) name.insert(first, digits);
  return name;
}

TBatchJob ParseBatchLine(std::string line, std::int64_t number, bool withText,
                         const std::string& outputTemplate) {
  TBatchJob job;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.empty()) return job;
  job.Line = number;
  if (!outputTemplate.empty()) {
    job.Output = NumberedOutput(outputTemplate, number);
    if (withText) job.Text = std::move(line);
    return job;
  }
  const std::size_t tab = line.rfind('\t');
  if (tab == std::string::npos) {
    job.Error =
        "no tab between the text and the output file (for one text a line, give -o "
        "'NAME~~~~.png')";
  } else if (tab + 1 == line.size()) {
    job.Error = "no output file after the tab";
  } else if (line.find('\0', tab) != std::string::npos) {
    job.Error = "the output file name holds a NUL byte";
  } else {
    job.Output = line.substr(tab + 1);
    line.resize(tab);
    if (withText) job.Text = Unescape(line);
  }
  return job;
}

std::vector<TBatchJob> ParseBatch(const std::string& bytes, const std::string& outputTemplate) {
  std::vector<TBatchJob> jobs;
  std::size_t start = 0;
  std::int64_t number = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    TBatchJob job =
        ParseBatchLine(bytes.substr(start, end - start), ++number, true, outputTemplate);
    start = end + 1;
    if (job.Line != 0) jobs.push_back(std::move(job));
  }
  return jobs;
}

void CheckBatchOptions(const TOptions& options) {
  if (options.BatchFile.empty() && options.ShardGiven)
    throw TUsageError("--shard K/N goes with --batch FILE (it picks lines of the job file)");
  if (options.BatchFile.empty() && !options.SummaryFile.empty())
    throw TUsageError("--summary FILE goes with --batch FILE (the counts of its lines)");
}

int RunBatch(const TOptions& options) {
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
  const std::string name = options.BatchFile == "-" ? "standard input" : options.BatchFile;
  TBatch batch(options, name, InputBound(options));
  CheckOutputs(batch);

  const bool terminal = ::isatty(STDERR_FILENO) == 1;
  // The caption fonts are shared: pictures with captions are made one at a time.
  const bool captions =
      !options.Picture.CaptionUpper.empty() || !options.Picture.CaptionBottom.empty();
  const std::size_t threads = captions
                                  ? 1
                                  : static_cast<std::size_t>(std::max<std::int64_t>(
                                        1, std::min<std::int64_t>(UsableProcessors(), batch.Jobs)));
  std::mutex reading;  // the reader, and what it counts
  std::int64_t taken = 0;
  std::int64_t read = 0;       // the last line the reader gave
  std::exception_ptr stopped;  // what stopped the reading: the batch's error
  std::atomic<std::int64_t> done{0};
  std::atomic<std::size_t> idle{0};  // the threads that found no more jobs
  std::mutex report;
  std::int64_t failed = 0;
  const auto fail = [&](std::int64_t line, const std::string& error) {
    std::lock_guard<std::mutex> lock(report);
    ++failed;
    if (terminal) std::cerr << "\r\x1b[K";
    std::cerr << "liveqr: " << name << ":" << line << ": " << error << '\n';
  };
  // The next jobs of the shard, a few at a time, so that the threads wait
  // little for the reader; none at the end.
  const auto take = [&](std::vector<TBatchJob>& jobs) {
    jobs.clear();
    std::lock_guard<std::mutex> lock(reading);
    if (stopped) return;
    try {
      std::string line;
      std::int64_t number = 0;
      // Lines written to the file after the names were checked are left for another run.
      while (jobs.size() < 32 && read < batch.Lines && batch.Reader.Next(line, number)) {
        read = number;
        if (!batch.InShard(number)) continue;
        TBatchJob job = ParseBatchLine(std::move(line), number, true, batch.Options.OutputFile);
        if (job.Line == 0) continue;
        if (job.Error.empty()) job.Error = batch.OutputRefusal(job);
        jobs.push_back(std::move(job));
        ++taken;
      }
    } catch (...) {
      stopped = std::current_exception();
    }
  };
  // Every picture makes and frees the same compressor state and rows.
  KeepFreedMemory(16 * 1024 * 1024);
  const auto work = [&] {
    // Replaced files are flushed to the disk a set at a time, not one by one.
    TFileSet files(threads);
    const auto report = [&](const std::vector<TFileFailure>& failures) {
      for (const TFileFailure& failure : failures)
        fail(static_cast<std::int64_t>(failure.Tag), failure.Message);
    };
    std::vector<TBatchJob> jobs;
    for (take(jobs); !jobs.empty(); take(jobs)) {
      for (TBatchJob& job : jobs) {
        if (job.Error.empty()) {
          try {
            RunJob(options, job, files);
          } catch (const std::exception& error) {
            job.Error = error.what();
          }
        }
        if (!job.Error.empty()) fail(job.Line, job.Error);
        if (files.Full()) report(files.Send());
        ++done;
      }
    }
    report(files.Finish());
    ++idle;
  };

  std::vector<std::thread> pool;
  for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
  if (terminal) {
    // This thread draws the bar while the pool works, then joins in.
    std::thread last(work);
    while (idle < threads) {
      {
        std::lock_guard<std::mutex> lock(report);
        ShowProgress(done, batch.Jobs);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    last.join();
    ShowProgress(done, batch.Jobs);
    std::cerr << "\r\x1b[K";
  } else {
    work();
  }
  for (std::thread& thread : pool) thread.join();
  if (stopped) std::rethrow_exception(stopped);

  const std::int64_t written = taken - failed;
  // A verified batch says how many it read back: every line written was.
  if (failed > 0 || terminal || options.Verify)
    std::cerr << "liveqr: " << written << " of " << taken << " lines written"
              << (options.Verify ? " and read back as encoded" : "")
              << (failed > 0 ? "; " + std::to_string(failed) + " failed" : std::string()) << '\n';
  if (!options.SummaryFile.empty())
    WriteOutput(options.SummaryFile, "lines " + std::to_string(taken) + "\nwritten " +
                                         std::to_string(written) + "\nfailed " +
                                         std::to_string(failed) + "\n");
  return failed == 0 ? 0 : 1;
}

}  // namespace cli
}  // namespace liveqr
