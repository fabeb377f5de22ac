#pragma once

// A private sound server for the tests that play and record: a null output whose monitor can be listened to, in a
// runtime folder of its own, so that the default audio device of this process is that server and nothing else. The
// server and every listener are ended, and the folder removed, when the object goes; no wait here is unbounded.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace soundServer {

inline bool isInstalled(const std::string &program) {
    const char *path = std::getenv("PATH");
    std::string rest = path ? path : "/usr/bin:/bin";
    for (size_t start = 0; start <= rest.size();) {
        const size_t end = std::min(rest.find(':', start), rest.size());
        const std::string folder = rest.substr(start, end - start);
        if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

/// Starts `arguments` with its output into `log`; the process id, or -1.
inline pid_t spawn(const std::vector<std::string> &arguments, const std::string &log) {
    const pid_t child = fork();
    if (child != 0)
        return child;
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    if (FILE *out = std::freopen(log.c_str(), "w", stdout))
        dup2(fileno(out), STDERR_FILENO);
    execvp(argv[0], argv.data());
    _exit(127);
}

/// Ends the process, forcibly after a second.
inline void end(pid_t child) {
    if (child <= 0)
        return;
    kill(child, SIGTERM);
    for (int i = 0; i < 100; i++) {
        if (waitpid(child, nullptr, WNOHANG) == child)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

inline void setVariable(const char *name, const std::optional<std::string> &value) {
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

inline std::optional<std::string> variable(const char *name) {
    const char *value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace soundServer

/// The environment of a machine without any audio device: no sound server to be found. A machine with a sound card
/// of its own cannot be made into one, nor can a build that checks for leaks; `isPossible` says so.
class NoSoundDevice {
public:
    NoSoundDevice() {
        char pattern[] = "/tmp/lirbo-nosound-XXXXXX";
        folder_ = mkdtemp(pattern) ? pattern : "";
        soundServer::setVariable("PULSE_SERVER", "unix:" + folder_ + "/none");
        soundServer::setVariable("XDG_RUNTIME_DIR", folder_);
    }
    ~NoSoundDevice() {
        soundServer::setVariable("PULSE_SERVER", savedServer_);
        soundServer::setVariable("XDG_RUNTIME_DIR", savedRuntime_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    NoSoundDevice(const NoSoundDevice &) = delete;
    NoSoundDevice &operator=(const NoSoundDevice &) = delete;

    static bool isPossible() {
#ifdef __SANITIZE_ADDRESS__
        // The audio drivers that look for a device and find none leave memory behind in code that they unload, which
        // the leak checker reports and cannot be told to pass over.
        return false;
#endif
        std::ifstream cards("/proc/asound/cards");
        std::string line;
        while (std::getline(cards, line))
            if (line.find('[') != std::string::npos)
                return false;
        return true;
    }

private:
    std::optional<std::string> savedServer_ = soundServer::variable("PULSE_SERVER");
    std::optional<std::string> savedRuntime_ = soundServer::variable("XDG_RUNTIME_DIR");
    std::string folder_;
};

class SoundServer {
public:
    /// Whether the server's programs are on this machine; when not, the tests that need them are skipped.
    static bool isInstalled() { return soundServer::isInstalled("pulseaudio") && soundServer::isInstalled("parec"); }

    SoundServer() {
        char pattern[] = "/tmp/lirbo-sound-XXXXXX";
        if (!mkdtemp(pattern))
            return;
        folder_ = pattern;
        soundServer::setVariable("XDG_RUNTIME_DIR", folder_);
        soundServer::setVariable("HOME", folder_);
        soundServer::setVariable("PULSE_SERVER", "unix:" + folder_ + "/pulse/native");
        server_ = soundServer::spawn({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "-L",
                                      "module-null-sink", "-L", "module-native-protocol-unix"},
                                     folder_ + "/server.log");
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < limit && !std::filesystem::exists(folder_ + "/pulse/native"))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ready_ = std::filesystem::exists(folder_ + "/pulse/native");
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the null output loads after the socket
    }
    ~SoundServer() {
        soundServer::end(listener_);
        soundServer::end(server_);
        soundServer::setVariable("XDG_RUNTIME_DIR", savedRuntime_);
        soundServer::setVariable("HOME", savedHome_);
        soundServer::setVariable("PULSE_SERVER", savedServer_);
        std::error_code ignored;
        if (!folder_.empty())
            std::filesystem::remove_all(folder_, ignored);
    }
    SoundServer(const SoundServer &) = delete;
    SoundServer &operator=(const SoundServer &) = delete;

    bool isReady() const { return ready_; }

    /// Starts listening to everything the server plays, as mono 16-bit samples at 44100 Hz.
    void startListening() {
        listener_ = soundServer::spawn({"parec", "--device=null.monitor", "--raw", "--format=s16le", "--channels=1",
                                        "--rate=44100", "--latency-msec=20", folder_ + "/heard.raw"},
                                       folder_ + "/listener.log");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    /// Stops listening; what was heard since `startListening`.
    std::vector<int16_t> stopListening() {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        soundServer::end(listener_);
        listener_ = -1;
        std::ifstream file(folder_ + "/heard.raw", std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::vector<int16_t> samples(bytes.size() / 2);
        for (size_t i = 0; i < samples.size(); i++)
            samples[i] = int16_t(uint16_t(uint8_t(bytes[2 * i])) | uint16_t(uint8_t(bytes[2 * i + 1])) << 8);
        return samples;
    }

private:
    std::optional<std::string> savedRuntime_ = soundServer::variable("XDG_RUNTIME_DIR");
    std::optional<std::string> savedHome_ = soundServer::variable("HOME");
    std::optional<std::string> savedServer_ = soundServer::variable("PULSE_SERVER");
    std::string folder_;
    pid_t server_ = -1;
    pid_t listener_ = -1;
    bool ready_ = false;
};

/// Where a tone of `frequency` Hz sounds in `samples` at 44100 Hz: the number of samples louder than `threshold`
/// and the frequency that the zero crossings among them give, from the half periods between them, so that a gap
/// (which a busy machine leaves when it cannot feed the server in time) does not lower it.
struct HeardTone {
    long loudSamples = 0;
    double frequency = 0.0;
    int peak = 0;
};

inline HeardTone listenForTone(const std::vector<int16_t> &samples, int threshold) {
    HeardTone tone;
    long first = -1, last = -1;
    for (size_t i = 0; i < samples.size(); i++) {
        if (std::abs(int(samples[i])) > threshold) {
            tone.loudSamples++;
            if (first < 0)
                first = long(i);
            last = long(i);
        }
        tone.peak = std::max(tone.peak, std::abs(int(samples[i])));
    }
    std::vector<long> halfPeriods;
    for (long i = first + 1, previous = -1; first >= 0 && i <= last; i++)
        if ((samples[size_t(i) - 1] < 0) != (samples[size_t(i)] < 0)) {
            if (previous >= 0)
                halfPeriods.push_back(i - previous);
            previous = i;
        }
    if (halfPeriods.empty())
        return tone;
    std::vector<long> sorted = halfPeriods;
    std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() / 2), sorted.end());
    const long median = sorted[sorted.size() / 2];
    long sum = 0, count = 0;
    for (long halfPeriod : halfPeriods)
        if (halfPeriod <= 4 * median)  // far longer ones span a gap; tones of a few frequencies keep all theirs
            sum += halfPeriod, count++;
    tone.frequency = 44100.0 / (2.0 * double(sum) / double(count));
    return tone;
}
