#include "qr/reed_solomon.h"

#include <string>
#include <utility>
#include <vector>

#include "qr/bit_string.h"
#include "qr/qr_errors.h"

namespace liveqr {

namespace {

struct TGaloisTables {
  std::array<std::uint8_t, 511> Exp{};
  std::array<std::uint8_t, 256> Log{};
};

constexpr TGaloisTables MakeGaloisTables() {
  TGaloisTables t;
  unsigned x = 1;
  for (int i = 0; i < 255; ++i) {
    t.Exp[i] = static_cast<std::uint8_t>(x);
    t.Exp[i + 255] = static_cast<std::uint8_t>(x);
    t.Log[x] = static_cast<std::uint8_t>(i);
    x <<= 1;
    if (x & 0x100) x ^= 0x11D;
  }
  t.Exp[510] = t.Exp[255];
  return t;
}

constexpr TGaloisTables kGalois = MakeGaloisTables();

constexpr std::uint8_t Multiply(std::uint8_t a, std::uint8_t b) {
  return a == 0 || b == 0 ? 0 : kGalois.Exp[kGalois.Log[a] + kGalois.Log[b]];
}

// The product (x - a^0)...(x - a^(n-1)), built one factor at a time; in
// GF(256) subtraction is addition, so each factor is (x + a^i).
constexpr TGeneratorPolynomial MakeGenerator(int n) {
  std::array<std::uint8_t, 69> poly{};  // poly[j]: coefficient of x^(degree - j)
  poly[0] = 1;
  int degree = 0;
  for (int i = 0; i < n; ++i) {
    const std::uint8_t root = kGalois.Exp[i];
    ++degree;
    for (int j = degree; j > 0; --j) {
      poly[j] = static_cast<std::uint8_t>(poly[j] ^ Multiply(poly[j - 1], root));
    }
  }
  TGeneratorPolynomial g;
  g.Count = static_cast<std::uint8_t>(n);
  for (int j = 0; j < n; ++j) g.Exponents[j] = kGalois.Log[poly[j + 1]];
  return g;
}

constexpr std::array<int, 36> kGeneratorCounts = {2,  5,  6,  7,  8,  10, 13, 14, 15, 16, 17, 18,
                                                  20, 22, 24, 26, 28, 30, 32, 34, 36, 40, 42, 44,
                                                  46, 48, 50, 52, 54, 56, 58, 60, 62, 64, 66, 68};

// The counts only rMQR's blocks have.
constexpr std::array<int, 2> kRMQRGeneratorCounts = {9, 12};

// QR Code's generators, then rMQR's own.
constexpr std::size_t kGeneratorCount = kGeneratorCounts.size() + kRMQRGeneratorCounts.size();

constexpr std::array<TGeneratorPolynomial, kGeneratorCount> MakeGenerators() {
  std::array<TGeneratorPolynomial, kGeneratorCount> table{};
  for (std::size_t i = 0; i < kGeneratorCounts.size(); ++i)
    table[i] = MakeGenerator(kGeneratorCounts[i]);
  for (std::size_t i = 0; i < kRMQRGeneratorCounts.size(); ++i)
    table[kGeneratorCounts.size() + i] = MakeGenerator(kRMQRGeneratorCounts[i]);
  return table;
}

constexpr std::array<TGeneratorPolynomial, kGeneratorCount> kGenerators = MakeGenerators();

static_assert(kGenerators[0].Exponents[0] == 25 && kGenerators[0].Exponents[1] == 1,
              "g_2 is x^2 + a^25 x + a^1");

constexpr std::size_t kMaxECCodewords = 68;

// Fast path: the place of each count's generator in kGenerators, -1 for
// none, where a search of the table compares up to 38 entries for every
// block of every symbol. Measured by qr_symbol_bench,
// BM_LiveQR_EncodeSymbol_Micro.
using TGeneratorIndex = std::array<std::int8_t, kMaxECCodewords + 1>;
constexpr TGeneratorIndex MakeGeneratorIndex() {
  TGeneratorIndex index{};
  for (std::int8_t& i : index) i = -1;
  for (std::size_t i = 0; i < kGenerators.size(); ++i)
    index[kGenerators[i].Count] = static_cast<std::int8_t>(i);
  return index;
}
constexpr TGeneratorIndex kGeneratorIndex = MakeGeneratorIndex();

}  // namespace

const TGeneratorPolynomial* FindGenerator(int n, bool withRMQR) {
  if (n < 0 || n > static_cast<int>(kMaxECCodewords)) return nullptr;
  const std::int8_t index = kGeneratorIndex[static_cast<std::size_t>(n)];
  if (index < 0 || (!withRMQR && static_cast<std::size_t>(index) >= kGeneratorCounts.size()))
    return nullptr;
  return &kGenerators[static_cast<std::size_t>(index)];
}

const TGeneratorPolynomial* FindGenerator(int n) {
  return FindGenerator(n, false);
}

std::uint8_t GaloisExp(int i) {
  return kGalois.Exp[static_cast<std::size_t>(i)];
}

std::uint8_t GaloisLog(std::uint8_t v) {
  return kGalois.Log[v];
}

namespace {

// The register and the multiples of g hold 8 coefficients per word, the
// highest in the top byte, so shifting and adding run a word at a time.
constexpr std::size_t kMaxWords = (kMaxECCodewords + 7) / 8;

std::size_t WordsFor(int n) {
  return (static_cast<std::size_t>(n) + 7) / 8;
}

std::vector<std::uint64_t> MakeMultiples(const TGeneratorPolynomial& g) {
  const std::size_t words = WordsFor(g.Count);
  std::vector<std::uint64_t> rows(256 * words, 0);
  for (unsigned lead = 1; lead < 256; ++lead) {
    const unsigned logLead = kGalois.Log[lead];
    for (int i = 0; i < g.Count; ++i) {
      const std::uint64_t c = kGalois.Exp[logLead + g.Exponents[i]];
      rows[lead * words + static_cast<std::size_t>(i) / 8] |= c << (56 - 8 * (i % 8));
    }
  }
  return rows;
}

// Fast path: the multiples of each generator are made the first time a
// block needs it and kept for the life of the process, where each encoder
// would otherwise fill (and first clear) its own table of 256 multiples for
// every symbol: the clearing alone was a fifth of a Micro QR symbol's time.
// Measured by qr_symbol_bench, BM_LiveQR_EncodeSymbol_Micro and
// BM_LiveQR_EncodeSymbol. Static initialisation makes the cache safe from any
// thread.
template <std::size_t Index>
const std::uint64_t* CachedMultiples() {
  static const std::vector<std::uint64_t> rows = MakeMultiples(kGenerators[Index]);
  return rows.data();
}

template <std::size_t... Indices>
constexpr std::array<const std::uint64_t* (*)(), sizeof...(Indices)> MultiplesTable(
    std::index_sequence<Indices...>) {
  return {&CachedMultiples<Indices>...};
}

const std::uint64_t* Multiples(const TGeneratorPolynomial* g) {
  static constexpr auto kTable = MultiplesTable(std::make_index_sequence<kGenerators.size()>{});
  return kTable[static_cast<std::size_t>(g - kGenerators.data())]();
}

}  // namespace

TReedSolomonEncoder::TReedSolomonEncoder(int n, bool withRMQR) : FCount(n), FWords(WordsFor(n)) {
  const TGeneratorPolynomial* generator = FindGenerator(n, withRMQR);
  if (generator == nullptr) {
    TQRErrorRecord record;
    record.Code = qeNoGenerator;
    record.Idx = n;
    throw QRException(record);
  }
  FMultiples = Multiples(generator);
}

// Fast path: the remainder register shifts and adds eight coefficients per
// word, where the textbook division multiplies all n coefficients of g
// through the log tables for every data byte (tests/qr/gf_reference.h checks
// the codewords another way). Measured by qr_data_bench, BM_EncodeData, and
// qr_symbol_bench, BM_LiveQR_EncodeData.
namespace {

// The division with a register of Words words, so that the compiler keeps it
// in registers and unrolls the word loops, where a register sized at run
// time leaves both loops to count (measured by qr_symbol_bench,
// BM_LiveQR_EncodeSymbol).
template <std::size_t Words>
void Divide(const std::uint64_t* multiples, const std::uint8_t* data, std::size_t count, int n,
            std::uint8_t* ecc) {
  // Division by shifting: the register holds the running remainder; each data
  // byte added to its lead term is divided out with one multiple of g.
  std::array<std::uint64_t, Words> reg{};
  for (std::size_t k = 0; k < count; ++k) {
    const auto lead = static_cast<std::uint8_t>(data[k] ^ (reg[0] >> 56));
    for (std::size_t w = 0; w + 1 < Words; ++w) reg[w] = reg[w] << 8 | reg[w + 1] >> 56;
    reg[Words - 1] <<= 8;
    const std::uint64_t* multiple = multiples + lead * Words;
    for (std::size_t w = 0; w < Words; ++w) reg[w] ^= multiple[w];
  }
  for (int i = 0; i < n; ++i) {
    ecc[i] = static_cast<std::uint8_t>(reg[static_cast<std::size_t>(i) / 8] >> (56 - 8 * (i % 8)));
  }
}

template <std::size_t... Words>
constexpr std::array<void (*)(const std::uint64_t*, const std::uint8_t*, std::size_t, int,
                              std::uint8_t*),
                     sizeof...(Words)>
DivideTable(std::index_sequence<Words...>) {
  return {&Divide<Words + 1>...};
}

}  // namespace

void TReedSolomonEncoder::Encode(const std::uint8_t* data, std::size_t count,
                                 std::uint8_t* ecc) const {
  static constexpr auto kDivide = DivideTable(std::make_index_sequence<kMaxWords>{});
  kDivide[FWords - 1](FMultiples, data, count, FCount, ecc);
}

void ComputeECBytes(const std::uint8_t* data, std::size_t count, int n, std::uint8_t* ecc) {
  TReedSolomonEncoder(n).Encode(data, count, ecc);
}

}  // namespace liveqr
