// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// SHA-256 (FIPS 180-4) of a byte string, as lowercase hex: the digests of the
// reference plots and pictures, with no library behind it.

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace check {

// Streams bytes through a 64-byte block into eight running 32-bit words. Input of any length may
// come in pieces: add compresses each block as it fills and keeps the rest for the next call. hex
// pads the message by way of add itself, so it changes the object; it comes last, once per
// message.
class Sha256 {
public:
    void add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            block_[filled_++] = bytes[i];
            if (filled_ == 64) {
                compress();
                filled_ = 0;
            }
        }
        length_ += size;
    }

    std::string hex() {
        // Read before the padding, since add counts the padding bytes in length_ too.
        const std::uint64_t bits = length_ * 8;
        const std::uint8_t one = 0x80, zero = 0;
        add(&one, 1);
        // Leaves the last 8 bytes of a block for the length. After 3 message bytes and the marker,
        // 52 zeros follow; after 60, three zeros complete this block and 56 more open the next.
        while (filled_ != 56) {
            add(&zero, 1);
        }
        // Highest byte first. The eighth byte fills the block, so add compresses it and state_ is
        // final before it is printed.
        for (int i = 7; i >= 0; --i) {
            const auto byte = static_cast<std::uint8_t>(bits >> (8 * i));
            add(&byte, 1);
        }
        std::string out;
        char two[3];
        for (const std::uint32_t word : state_) {
            for (int i = 3; i >= 0; --i) {
                std::snprintf(two, sizeof two, "%02x",
                              static_cast<unsigned>((word >> (8 * i)) & 0xff));
                out += two;
            }
        }
        return out;
    }

private:
    // n must stay within 1 to 31: at 0 the left shift would be by 32, which is undefined.
    static std::uint32_t rotate(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

    void compress() {
        static constexpr std::array<std::uint32_t, 64> k{
            0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4,
            0xab1c5ed5, 0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe,
            0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f,
            0x4a7484aa, 0x5cb0a9dc, 0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7,
            0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967, 0x27b70a85, 0x2e1b2138, 0x4d2c6dfc,
            0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85, 0xa2bfe8a1, 0xa81a664b,
            0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116,
            0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
            0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7,
            0xc67178f2};
        std::array<std::uint32_t, 64> w{};
        for (int i = 0; i < 16; ++i) {
            // Built by shifts, so the words are big-endian whatever the machine's byte order.
            w[i] = std::uint32_t{block_[4 * i]} << 24 | std::uint32_t{block_[4 * i + 1]} << 16 |
                   std::uint32_t{block_[4 * i + 2]} << 8 | std::uint32_t{block_[4 * i + 3]};
        }
        for (int i = 16; i < 64; ++i) {
            const std::uint32_t s0 =
                rotate(w[i - 15], 7) ^ rotate(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const std::uint32_t s1 = rotate(w[i - 2], 17) ^ rotate(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        // Copies, not references: state_ keeps its old values for the sum at the end.
        auto [a, b, c, d, e, f, g, h] = state_;
        for (int i = 0; i < 64; ++i) {
            const std::uint32_t t1 = h + (rotate(e, 6) ^ rotate(e, 11) ^ rotate(e, 25)) +
                                     ((e & f) ^ (~e & g)) + k[i] + w[i];
            const std::uint32_t t2 =
                (rotate(a, 2) ^ rotate(a, 13) ^ rotate(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
            // From h down to a, so that each takes its neighbour's value before that is
            // overwritten.
            h = g, g = f, f = e, e = d + t1, d = c, c = b, b = a, a = t1 + t2;
        }
        const std::array<std::uint32_t, 8> add{a, b, c, d, e, f, g, h};
        for (int i = 0; i < 8; ++i) {
            state_[i] += add[i];
        }
    }

    std::array<std::uint32_t, 8> state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                        0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::array<std::uint8_t, 64> block_{};
    // Between calls of add this is 0 to 63, the next free place in block_.
    std::size_t filled_ = 0;
    std::uint64_t length_ = 0;
};

inline std::string sha256(std::string_view bytes) {
    Sha256 hash;
    hash.add(bytes.data(), bytes.size());
    return hash.hex();
}

}  // namespace check
