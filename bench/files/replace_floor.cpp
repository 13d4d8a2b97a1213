// The floor a batch of replaced files is measured against: the plain
// pattern of create, write, close and rename, in as many threads as the
// process may use processors, with no lock and no check.
//   replace_floor FOLDER COUNT BYTES_FILE [FLUSH_EVERY]
// writes FOLDER/t1.png ... FOLDER/tCOUNT.png, each the bytes of BYTES_FILE,
// replacing what is there. Without FLUSH_EVERY nothing is flushed: a crash
// can leave a replaced name with neither its old bytes nor its new ones.
// With it, each thread writes that many named temporaries, flushes the file
// system once (syncfs) and only then renames them over their names: the
// least a replacement costs that keeps the old file until the new one is on
// the disk.
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: replace_floor FOLDER COUNT BYTES_FILE [FLUSH_EVERY]\n");
    return 2;
  }
  const std::string folder = argv[1];
  const long count = std::atol(argv[2]);
  const long flushEvery = argc == 5 ? std::max(1L, std::atol(argv[4])) : 0;
  std::ifstream in(argv[3], std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  cpu_set_t cpus;
  const int threads = ::sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 1;
  std::atomic<long> next{1};
  std::atomic<int> failed{0};
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      // The temporaries waiting for their flush, and the names they become.
      std::vector<std::pair<std::string, std::string>> waiting;
      const auto place = [&] {
        if (flushEvery > 0 && !waiting.empty()) {
          const int any = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
          if (any < 0 || ::syncfs(any) != 0) ++failed;
          if (any >= 0) ::close(any);
        }
        for (const auto& [temporary, name] : waiting)
          if (::rename(temporary.c_str(), name.c_str()) != 0) ++failed;
        waiting.clear();
      };
      for (long i = next++; i <= count; i = next++) {
        const std::string name = folder + "/t" + std::to_string(i) + ".png";
        const std::string temporary =
            folder + "/.floor-" + std::to_string(t) + "-" + std::to_string(waiting.size()) + ".tmp";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 ||
            ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::close(fd) != 0) {
          ++failed;
          continue;
        }
        waiting.emplace_back(temporary, name);
        if (static_cast<long>(waiting.size()) >= std::max(1L, flushEvery)) place();
      }
      place();
    });
  }
  for (std::thread& thread : pool) thread.join();
  return failed == 0 ? 0 : 1;
}
