#pragma once

// MP3 files for tests of the player and the audio Bible, made of one silent frame repeated: MPEG-2
// Layer III, 24 kHz, 8 kbit/s, mono, 576 samples (24 ms) in 24 bytes, with no reference to the
// frames before it, so that any number of them is a valid file of that many times 24 ms.

#include <string>

inline constexpr int Mp3FrameMs = 24;

// The bytes of a file `milliseconds` long (rounded down to whole frames).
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
