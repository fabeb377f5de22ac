// What the memory benchmarks measure, one file per process, so that nothing else that the process did counts:
// "sound FILE" reads the file as a Sound; "long FILE" opens it as a LongSound and brings windows of a second from
// places all over it into the buffer; "formant FILE" reads the file as a Sound and then analyses it with "To Formant
// (burg)..." at the standard settings. Each prints the megabytes that the process's peak resident memory grew by
// beyond what the object must hold: 4 bytes a sample for the Sound, the buffer for the LongSound, the frames for the
// Formant (whose peak does not count the Sound, read before); "formant" then prints the megabytes that the process
// still holds beyond its start after the Formant is gone.

#include "analysis/formant/SoundToFormant.h"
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
    } else if (std::strcmp(argv[1], "formant") == 0) {
        auto sound = Sound_readFromSoundFile(file);
        if (!sound)
            return 1;
        const double start = startPeak();
        auto formant = Sound_to_Formant_burg(*sound, FormantSettings{});
        if (!formant)
            return 1;
        needed = double(formant->nx) * sizeof(Formant_Frame);
        for (const Formant_Frame &frame : formant->frame)
            needed += double(frame.nFormants) * sizeof(Formant_Formant);
        const double peak = statusBytes("VmHWM");
        formant.reset();
        const double held = statusBytes("VmRSS");
        if (start < 0.0 || peak < 0.0 || held < 0.0)
            return 1;
        std::printf("%.3f %.3f\n", (peak - start - needed) / 1e6, (held - start) / 1e6);
        return 0;
    } else {
        return 2;
    }
    const double peak = statusBytes("VmHWM");
    if (before < 0.0 || peak < 0.0)
        return 1;
    std::printf("%.3f\n", (peak - before - needed) / 1e6);
    return 0;
}
