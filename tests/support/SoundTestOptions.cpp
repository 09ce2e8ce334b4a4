// SPDX-License-Identifier: GPL-2.0-or-later
// AddressSanitizer settings of the test programs that play sound. PulseAudio's library has no
// frame pointers, so the allocation stacks that the sound libraries' suppressions
// (platform/SoundSanitizerOptions.cpp) are matched against need the slower unwinder, which the
// programs themselves do without: it slows every allocation. ASAN_OPTIONS still overrides this.

extern "C" const char* __asan_default_options() {
  return "fast_unwind_on_malloc=0";
}
