/*
 * Hashes a byte string in 64-byte blocks and writes the digest as hex. Whole blocks are read
 * straight from the input; the remainder is copied into a padded buffer and goes through the same
 * compress(), which folds each block into a running state of eight words. Blocks must be taken in
 * order, since each starts from the state the last one left.
 */
#include "platform/backend/sha256.h"

#include <array>
#include <cstdint>

namespace velmora::backend {

namespace {
// FIPS 180-4: the first 32 bits of the fractional parts of the cube roots of
// the first 64 primes, and of the square roots of the first eight.
constexpr std::array<std::uint32_t, 64> kRound{
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
constexpr std::array<std::uint32_t, 8> kInitial{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
constexpr std::size_t kBlockBytes = 64;

// n must be from 1 to 31: with 0 the left shift would be by 32, which is undefined for a 32-bit
// value.
constexpr std::uint32_t rotr(std::uint32_t x, unsigned n) {
    return (x >> n) | (x << (32U - n));
}

void compress(std::array<std::uint32_t, 8>& state, const unsigned char* block) {
    std::array<std::uint32_t, 64> w{};
    for (std::size_t i = 0; i < 16; ++i) {
        // Bytes are joined most significant first whatever the machine's byte order, so 01 02 03
        // 04 gives 0x01020304.
        w[i] = (std::uint32_t{block[4 * i]} << 24U) | (std::uint32_t{block[4 * i + 1]} << 16U) |
               (std::uint32_t{block[4 * i + 2]} << 8U) | std::uint32_t{block[4 * i + 3]};
    }
    for (std::size_t i = 16; i < 64; ++i) {
        const auto s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3U);
        const auto s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10U);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    // Copies, not references: the old state must survive the rounds to be added at the end.
    auto [a, b, c, d, e, f, g, h] = state;
    for (std::size_t i = 0; i < 64; ++i) {
        const auto s1 = rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25);
        // Takes the bit of f where e has a 1, and the bit of g where it has a 0.
        const auto choice = (e & f) ^ (~e & g);
        const auto t1 = h + s1 + choice + kRound[i] + w[i];
        const auto s0 = rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22);
        const auto majority = (a & b) ^ (a & c) ^ (b & c);
        const auto t2 = s0 + majority;
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    const std::array<std::uint32_t, 8> add{a, b, c, d, e, f, g, h};
    for (std::size_t i = 0; i < 8; ++i) state[i] += add[i];
}
}  // namespace

std::string sha256Hex(std::string_view bytes) {
    auto state = kInitial;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t whole = bytes.size() - bytes.size() % kBlockBytes;
    for (std::size_t at = 0; at < whole; at += kBlockBytes) compress(state, data + at);

    // The tail, the 0x80 marker and the length in bits fill one or two last blocks.
    std::array<unsigned char, 2 * kBlockBytes> tail{};
    const std::size_t rest = bytes.size() - whole;
    for (std::size_t i = 0; i < rest; ++i) tail[i] = data[whole + i];
    tail[rest] = 0x80;
    // The marker and the 8-byte length need 9 bytes after the rest: 55 left-over bytes fill one
    // block exactly, 56 need a second. An empty input still gets one block.
    const std::size_t tailBytes = rest + 1 + 8 <= kBlockBytes ? kBlockBytes : 2 * kBlockBytes;
    const std::uint64_t bits = static_cast<std::uint64_t>(bytes.size()) * 8U;
    for (std::size_t i = 0; i < 8; ++i) {
        // Written backwards from the end of the last block, which leaves the length big-endian;
        // the bytes between marker and length stay zero.
        tail[tailBytes - 1 - i] = static_cast<unsigned char>((bits >> (8U * i)) & 0xFFU);
    }
    for (std::size_t at = 0; at < tailBytes; at += kBlockBytes) compress(state, tail.data() + at);

    static constexpr std::array<char, 17> kHex{"0123456789abcdef"};
    std::string hex;
    hex.reserve(64);
    for (const auto word : state) {
        // The highest four bits come first and zeros are kept, so each word gives eight digits:
        // 0x0000002a becomes "0000002a".
        for (int shift = 28; shift >= 0; shift -= 4) {
            hex += kHex[(word >> static_cast<unsigned>(shift)) & 0xFU];
        }
    }
    return hex;
}

}  // namespace velmora::backend
