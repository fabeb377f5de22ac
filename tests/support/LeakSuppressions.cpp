// The font configuration library keeps caches for the life of the process, and so does the message bus library that
// the toolkit talks to on a real X display; the leak checker would report them.
extern "C" const char *__lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libdbus-1\n";
}
