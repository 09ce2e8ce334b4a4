// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Sound files for tests of the player, the splash window and the audio Bible.
//
// MP3: one silent frame repeated, MPEG-2 Layer III, 24 kHz, 8 kbit/s, mono, 576 samples (24 ms) in
// 24 bytes, with no reference to the frames before it, so that any number of them is a valid file
// of that many times 24 ms. WAV: 8 kHz, 8 bits, mono, silence.

#include <cstdint>
#include <string>

inline constexpr int Mp3FrameMs = 24;

// An MP3 file `milliseconds` long (rounded down to whole frames).
inline std::string SilentMp3(int milliseconds) {
  // Header FF F3 14 C0 (MPEG-2, Layer III, no CRC, 8 kbit/s, 24 kHz, mono); then side information
  // and main data all zero: no spectral values, silence.
  std::string frame("\xFF\xF3\x14\xC0", 4);
  frame.resize(24, '\0');
  std::string bytes;
  for (int i = 0; i < milliseconds / Mp3FrameMs; ++i)
    bytes += frame;
  return bytes;
}

// A WAV file `milliseconds` long.
inline std::string SilentWav(int milliseconds) {
  const auto le = [](uint32_t value, int size) {
    std::string bytes;
    for (int i = 0; i < size; ++i)
      bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
  };
  const uint32_t rate = 8000;
  const uint32_t samples = rate * static_cast<uint32_t>(milliseconds) / 1000;
  return "RIFF" + le(36 + samples, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(rate, 4) +
         le(rate, 4) + le(1, 2) + le(8, 2) + "data" + le(samples, 4) + std::string(samples, '\x80');
}
