// What the memory benchmarks measure, one file per process, so that nothing else that the process did counts:
// "sound FILE" reads the file as a Sound; "long FILE" opens it as a LongSound and brings windows of a second from
// places all over it into the buffer. Each prints the megabytes that the process's peak resident memory grew by beyond
// what the object must hold: 4 bytes a sample for the Sound, the buffer for the LongSound.

#include "sound/files/LongSound.h"
#include "sound/files/SoundFiles.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

/// A line "Name:  N kB" of /proc/self/status, in bytes.
double statusBytes(const char *name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t length = std::strlen(name);
    while (std::getline(status, line))
        if (line.compare(0, length, name) == 0 && line.size() > length && line[length] == ':')
            return 1024.0 * std::stod(line.substr(length + 1));
    return -1.0;
}

/// Starts a new peak at the present resident memory, and returns that.
double startPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
    return statusBytes("VmRSS");
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 3)
        return 2;
    const MelderFile file{argv[2]};
    const double before = startPeak();
    double needed = 0.0;
    if (std::strcmp(argv[1], "sound") == 0) {
        auto sound = Sound_readFromSoundFile(file);
        if (!sound)
            return 1;
        needed = 4.0 * double(sound->nx) * double(sound->ny);
    } else if (std::strcmp(argv[1], "long") == 0) {
        auto sound = LongSound_open(file);
        if (!sound)
            return 1;
        constexpr int places = 20;
        for (int place = 0; place < places; place++) {
            const double t = sound->xmin + (sound->xmax - sound->xmin - 1.0) * place / (places - 1);
            if (!LongSound_bufferWindow(*sound, t, t + 1.0))
                return 1;
        }
        needed = double(sound->buffer.size()) * sizeof(int16_t);
    } else {
        return 2;
    }
    const double peak = statusBytes("VmHWM");
    if (before < 0.0 || peak < 0.0)
        return 1;
    std::printf("%.3f\n", (peak - before - needed) / 1e6);
    return 0;
}
