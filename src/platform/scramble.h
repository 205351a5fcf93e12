// Texts kept in the program's data in scrambled form: every byte rotated right by two bits.
// Start-up restores them in place by rotating every byte left by two bits.
#pragma once

#include <array>
#include <cstddef>

namespace platform {

constexpr char rotateRight2(char c) {
    auto b = static_cast<unsigned char>(c);
    return static_cast<char>(static_cast<unsigned char>((b >> 2) | (b << 6)));
}

constexpr char rotateLeft2(char c) {
    auto b = static_cast<unsigned char>(c);
    return static_cast<char>(static_cast<unsigned char>((b << 2) | (b >> 6)));
}

// A scrambled copy of a string literal, made at compile time; the terminating NUL stays 0.
template <size_t N>
constexpr std::array<char, N> scrambled(const char (&text)[N]) {
    std::array<char, N> out{};
    for (size_t i = 0; i + 1 < N; ++i) out[i] = rotateRight2(text[i]);
    out[N - 1] = '\0';
    return out;
}

// Restores a scrambled text in place, up to its terminating NUL.
inline void unscrambleInPlace(char* text) {
    for (; *text; ++text) *text = rotateLeft2(*text);
}

}  // namespace platform
