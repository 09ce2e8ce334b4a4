// SPDX-License-Identifier: GPL-2.0-or-later
// LeakSanitizer suppressions of the programs that play sound, linked into them in sanitized
// builds: the sound libraries under Qt Multimedia (PulseAudio's client context, GStreamer's
// registry and type system) keep allocations until the process ends. LSAN_OPTIONS still
// overrides these.

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libpulse.so\n"
         "leak:libgstreamer-1.0.so\n"
         "leak:libgobject-2.0.so\n"
         "leak:libglib-2.0.so\n";
}
