// The floor a batch of replaced files is measured against: the plain
// pattern of create, write, close and rename, in as many threads as the
// process may use processors, with no flush, no lock and no check.
//   replace_floor FOLDER COUNT BYTES_FILE
// writes FOLDER/t1.png ... FOLDER/tCOUNT.png, each the bytes of BYTES_FILE,
// replacing what is there.
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: replace_floor FOLDER COUNT BYTES_FILE\n");
    return 2;
  }
  const std::string folder = argv[1];
  const long count = std::atol(argv[2]);
  std::ifstream in(argv[3], std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  cpu_set_t cpus;
  const int threads = ::sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 1;
  std::atomic<long> next{1};
  std::atomic<int> failed{0};
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      for (long i = next++; i <= count; i = next++) {
        const std::string name = folder + "/t" + std::to_string(i) + ".png";
        const std::string temporary = folder + "/.floor-" + std::to_string(t) + ".tmp";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 ||
            ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::close(fd) != 0 || ::rename(temporary.c_str(), name.c_str()) != 0) {
          ++failed;
        }
      }
    });
  }
  for (std::thread& thread : pool) thread.join();
  return failed == 0 ? 0 : 1;
}
