// Sanitizer settings of the programs that play sound, linked into them in sanitized builds. The
// sound libraries under Qt Multimedia (PulseAudio's client context, GStreamer's registry and type
// system) keep allocations until the process ends; LeakSanitizer is told of them. PulseAudio's
// library has no frame pointers, so the allocation stacks those suppressions are matched against
// need the slower unwinder. ASAN_OPTIONS and LSAN_OPTIONS still override these.

extern "C" const char* __asan_default_options() {
  return "fast_unwind_on_malloc=0";
}

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libpulse.so\n"
         "leak:libgstreamer-1.0.so\n"
         "leak:libgobject-2.0.so\n"
         "leak:libglib-2.0.so\n";
}
