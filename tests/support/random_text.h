// Seeded random texts and bit strings for the encoder tests: every test
// seeds its own generator, so a failure comes back on every run.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "qr/qr_types.h"

namespace liveqr::test {

// The 45 characters of alphanumeric mode, in the order of their values.
inline constexpr char kAlphanumericCharacters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";

// length characters of the mode: digits, alphanumeric characters, any bytes,
// or in Kanji mode Shift JIS pairs from both ranges of double-byte codes (two
// bytes of text each).
std::string RandomText(TQrMode mode, std::int32_t length, std::mt19937& rng);

// count characters "0" and "1".
std::string RandomBits(std::mt19937& rng, std::size_t count);

}  // namespace liveqr::test
