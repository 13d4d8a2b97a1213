// Reed-Solomon error correction over GF(256) with the field polynomial
// x^8 + x^4 + x^3 + x^2 + 1 and the primitive element alpha = 2.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace liveqr {

// The generator polynomial g_n(x) = (x - a^0)(x - a^1)...(x - a^(n-1)): its n
// coefficients below the leading term, highest power first, each stored as
// its exponent of alpha.
struct TGeneratorPolynomial {
  std::uint8_t Count = 0;  // n, the number of error-correction codewords
  std::array<std::uint8_t, 68> Exponents{};
};

// The entry for n error-correction codewords, or null when there is none.
// The table holds n = 2, 5, 6, 7, 8, 10, 13, 14, 15, 16, 17, 18 and the even
// counts 20 to 68 except 38: every count of the block table of QR Code and
// Micro QR and more. With withRMQR also 9 and 12, which only rMQR's blocks
// have.
const TGeneratorPolynomial* FindGenerator(int n);
const TGeneratorPolynomial* FindGenerator(int n, bool withRMQR);

// a^i for i = 0 to 510 (a^255 = 1), so that the sum of two logarithms needs
// no reduction; log of 1 to 255 (log 0 is 0 and never read).
std::uint8_t GaloisExp(int i);
std::uint8_t GaloisLog(std::uint8_t v);

// The n error-correction codewords of blocks: the remainder of the data
// polynomial times x^n divided by g_n(x), highest coefficient first. The
// multiples of g_n that the division uses are made once per process for each
// n, so an encoder costs nothing to make and serves any number of blocks.
class TReedSolomonEncoder {
 public:
  // Raises QRException qeNoGenerator, Idx n, when the table has no
  // generator for n (FindGenerator with withRMQR).
  explicit TReedSolomonEncoder(int n, bool withRMQR = false);

  int Count() const { return FCount; }
  // Writes the n codewords of the count data bytes to ecc[0..n-1].
  void Encode(const std::uint8_t* data, std::size_t count, std::uint8_t* ecc) const;

 private:
  int FCount;
  std::size_t FWords;  // 64-bit words of a multiple: 8 coefficients each
  // lead * g_n below its leading term for each lead byte: FWords words per
  // lead, the highest coefficient in the top byte of the first word.
  const std::uint64_t* FMultiples;
};

// One block's codewords; see TReedSolomonEncoder.
void ComputeECBytes(const std::uint8_t* data, std::size_t count, int n, std::uint8_t* ecc);

}  // namespace liveqr
