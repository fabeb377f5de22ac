// The font configuration library keeps caches for the life of the process, and so does the message bus library that
// the toolkit talks to on a real X display; the leak checker would report them. The sound library loads its plugins
// (and the codec libraries that they need) when the audio system looks for a device, and unloads them when it finds
// none: what their initialisers allocated is then left without an owner. Only a stack that reaches back into the
// plugin loader shows where such memory came from; the program that runs scripts collects such stacks.
extern "C" const char *__lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libdbus-1\nleak:snd_dlopen\n";
}
