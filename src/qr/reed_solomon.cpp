#include "qr/reed_solomon.h"

#include <string>
#include <vector>

#include "qr/bit_string.h"
#include "qr/qr_errors.h"
#include "qr/test_access.h"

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

constexpr std::array<TGeneratorPolynomial, 36> MakeGenerators() {
  std::array<TGeneratorPolynomial, 36> table{};
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = MakeGenerator(kGeneratorCounts[i]);
  return table;
}

constexpr std::array<TGeneratorPolynomial, 36> kGenerators = MakeGenerators();

static_assert(kGenerators[0].Exponents[0] == 25 && kGenerators[0].Exponents[1] == 1,
              "g_2 is x^2 + a^25 x + a^1");

constexpr std::size_t kMaxECCodewords = 68;

}  // namespace

const TGeneratorPolynomial* FindGenerator(int n) {
  for (const TGeneratorPolynomial& g : kGenerators) {
    if (g.Count == n) return &g;
  }
  return nullptr;
}

std::uint8_t GaloisExp(int i) {
  return kGalois.Exp[static_cast<std::size_t>(i)];
}

std::uint8_t GaloisLog(std::uint8_t v) {
  return kGalois.Log[v];
}

TReedSolomonEncoder::TReedSolomonEncoder(int n)
    : FGenerator(FindGenerator(n)), FCount(n), FWords((static_cast<std::size_t>(n) + 7) / 8) {
  if (FGenerator == nullptr) {
    TQRErrorRecord record;
    record.Code = qeNoGenerator;
    record.Idx = n;
    throw QRException(record);
  }
}

void TReedSolomonEncoder::ComputeMultiple(std::uint8_t lead) {
  TWords& row = FMultiples[lead];
  row.fill(0);
  const unsigned logLead = kGalois.Log[lead];
  for (int i = 0; i < FCount; ++i) {
    const std::uint64_t c = kGalois.Exp[logLead + FGenerator->Exponents[i]];
    row[static_cast<std::size_t>(i) / 8] |= c << (56 - 8 * (i % 8));
  }
  FKnown[lead] = true;
}

// Fast path: the remainder register shifts and adds eight coefficients per
// word, and each multiple of g is made once per encoder, where the textbook
// division multiplies all n coefficients of g through the log tables for
// every data byte (tests/qr/gf_reference.h checks the codewords another way).
// Measured by qr_data_bench, BM_EncodeData, and qr_symbol_bench,
// BM_LiveQR_EncodeData.
void TReedSolomonEncoder::Encode(const std::uint8_t* data, std::size_t count, std::uint8_t* ecc) {
  // Division by shifting: the register holds the running remainder; each data
  // byte added to its lead term is divided out with one multiple of g.
  TWords reg{};
  const std::size_t last = FWords - 1;
  for (std::size_t k = 0; k < count; ++k) {
    const auto lead = static_cast<std::uint8_t>(data[k] ^ (reg[0] >> 56));
    for (std::size_t w = 0; w < last; ++w) reg[w] = reg[w] << 8 | reg[w + 1] >> 56;
    reg[last] <<= 8;
    if (lead == 0) continue;
    if (!FKnown[lead]) ComputeMultiple(lead);
    const TWords& multiple = FMultiples[lead];
    for (std::size_t w = 0; w < FWords; ++w) reg[w] ^= multiple[w];
  }
  for (int i = 0; i < FCount; ++i) {
    ecc[i] = static_cast<std::uint8_t>(reg[static_cast<std::size_t>(i) / 8] >> (56 - 8 * (i % 8)));
  }
}

void ComputeECBytes(const std::uint8_t* data, std::size_t count, int n, std::uint8_t* ecc) {
  TReedSolomonEncoder(n).Encode(data, count, ecc);
}

std::string ComputeECCodewords(const std::string& bits, int n) {
  const std::vector<std::uint8_t> data = PackCodewords(bits, 0, bits.size());
  std::array<std::uint8_t, kMaxECCodewords> ecc{};
  ComputeECBytes(data.data(), data.size(), n, ecc.data());
  std::string out;
  out.reserve(static_cast<std::size_t>(n) * 8);
  for (int i = 0; i < n; ++i) AppendByte(out, ecc[static_cast<std::size_t>(i)]);
  return out;
}

}  // namespace liveqr
