#include "platform/Messenger.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

/// A request is its kind, the length of its data (4 bytes, big-endian) and the data; the answer is 4 bytes.
constexpr size_t headerSize = 5, answerSize = 4;
/// The data is a file path: far less than this.
constexpr uint32_t maximumDataSize = 1 << 20;
/// How long a receiver waits for the rest of a request that has begun to arrive.
constexpr int requestTimeoutMilliseconds = 5000;

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    void reset(int fd = -1) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

/// The folder as the same folder is always named, whatever links or trailing slashes led to it.
std::string canonicalFolder(std::string_view folder) {
    std::string path(folder);
    if (char *resolved = realpath(path.c_str(), nullptr)) {
        path = resolved;
        free(resolved);
    }
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

/// FNV-1a, 64 bits.
uint64_t hashOf(std::string_view text) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

/// A folder that this user owns and that nobody else may enter, made when absent: "lirbo-UID" in the first of the
/// runtime folder, the user's runtime folder of the system and /tmp where that can be had. Empty when none.
std::string privateFolder() {
    const uid_t user = geteuid();
    const std::string own = "/lirbo-" + std::to_string(user);
    std::string bases[3];
    if (const char *runtime = getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/')
        bases[0] = runtime;
    bases[1] = "/run/user/" + std::to_string(user);
    bases[2] = "/tmp";
    for (const std::string &base : bases) {
        if (base.empty())
            continue;
        const std::string folder = base + own;
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            continue;
        struct stat status;
        // lstat: a link planted by someone else must not lead us elsewhere.
        if (lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == user &&
            (status.st_mode & 077) == 0)
            return folder;
    }
    return {};
}

std::string socketPathOfCanonical(const std::string &folder) {
    const std::string privateOne = privateFolder();
    if (privateOne.empty())
        return {};
    char name[40];
    std::snprintf(name, sizeof name, "/copy-%016llx.socket", static_cast<unsigned long long>(hashOf(folder)));
    const std::string path = privateOne + name;
    if (path.size() >= sizeof(sockaddr_un::sun_path))
        return {};
    return path;
}

sockaddr_un addressOf(const std::string &path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

using Clock = std::chrono::steady_clock;

/// Milliseconds left until the deadline, for poll; -1 (for ever) without one.
int remaining(const std::optional<Clock::time_point> &deadline) {
    if (!deadline)
        return -1;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, INT_MAX));
}

/// Reads exactly `size` bytes; false at the end of the stream, on an error or when the deadline passes.
bool readAll(int fd, void *buffer, size_t size, const std::optional<Clock::time_point> &deadline) {
    auto *bytes = static_cast<unsigned char *>(buffer);
    while (size > 0) {
        pollfd waiting{fd, POLLIN, 0};
        const int ready = poll(&waiting, 1, remaining(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        const ssize_t got = ::read(fd, bytes, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        bytes += got, size -= static_cast<size_t>(got);
    }
    return true;
}

/// Writes all bytes; a peer that has gone away is an error here, not a signal that ends the program.
bool writeAll(int fd, const void *buffer, size_t size) {
    auto *bytes = static_cast<const unsigned char *>(buffer);
    while (size > 0) {
        const ssize_t sent = ::send(fd, bytes, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        bytes += sent, size -= static_cast<size_t>(sent);
    }
    return true;
}

void putBigEndian(unsigned char *bytes, uint32_t value) {
    bytes[0] = static_cast<unsigned char>(value >> 24), bytes[1] = static_cast<unsigned char>(value >> 16);
    bytes[2] = static_cast<unsigned char>(value >> 8), bytes[3] = static_cast<unsigned char>(value);
}
uint32_t getBigEndian(const unsigned char *bytes) {
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | uint32_t(bytes[3]);
}

struct Listener {
    std::string folder;  ///< canonical
    std::string socketPath;
    Descriptor lock, socket;
    std::unique_ptr<QSocketNotifier> notifier;
    PlatformRequestProcedure procedure = nullptr;

    ~Listener() {
        notifier.reset();
        if (socket)
            unlink(socketPath.c_str());
    }
};
std::unique_ptr<Listener> theListener;

/// The user id of the process at the other end of a local connection, if the system tells it.
std::optional<uid_t> peerUser(int fd) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof credentials)
        return std::nullopt;
    return credentials.uid;
}

void handleConnection(int listening) {
    Descriptor connection(accept4(listening, nullptr, nullptr, SOCK_CLOEXEC));
    if (!connection)
        return;
    if (peerUser(connection.get()) != geteuid())
        return;  // the folder keeps others out; this holds even where its permissions were changed
    const auto deadline = Clock::now() + std::chrono::milliseconds(requestTimeoutMilliseconds);
    unsigned char header[headerSize];
    if (!readAll(connection.get(), header, headerSize, deadline))
        return;
    const unsigned char kind = header[0];
    const uint32_t size = getBigEndian(header + 1);
    if (kind < static_cast<unsigned char>(PlatformRequest::raise) ||
        kind > static_cast<unsigned char>(PlatformRequest::openDocument) || size > maximumDataSize)
        return;
    std::string data(size, '\0');
    if (!readAll(connection.get(), data.data(), size, deadline))
        return;
    // The procedure may run the event loop, in which the listener may even be stopped: keep nothing of it.
    const PlatformRequestProcedure procedure = theListener ? theListener->procedure : nullptr;
    const int answer = procedure ? procedure(static_cast<PlatformRequest>(kind), data) : 1;
    unsigned char reply[answerSize];
    putBigEndian(reply, static_cast<uint32_t>(answer));
    (void)writeAll(connection.get(), reply, answerSize);
}

}  // namespace

std::string PlatformMessenger_socketPath(std::string_view preferencesFolder) {
    return socketPathOfCanonical(canonicalFolder(preferencesFolder));
}

PlatformListening PlatformMessenger_listen(std::string_view preferencesFolder, PlatformRequestProcedure procedure) {
    const std::string folder = canonicalFolder(preferencesFolder);
    if (theListener && theListener->folder == folder) {
        theListener->procedure = procedure;
        return PlatformListening::started;
    }
    if (!QCoreApplication::instance())
        return PlatformListening::impossible;  // requests arrive through the event loop, which does not exist yet
    auto listener = std::make_unique<Listener>();
    listener->folder = folder;
    listener->socketPath = socketPathOfCanonical(folder);
    listener->procedure = procedure;
    if (listener->socketPath.empty())
        return PlatformListening::impossible;
    // The lock says who receives: the system lets go of it when its process ends, however that happens.
    const std::string lockPath = listener->socketPath.substr(0, listener->socketPath.size() - 7) + ".lock";
    listener->lock.reset(open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!listener->lock)
        return PlatformListening::impossible;
    if (flock(listener->lock.get(), LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK ? PlatformListening::anotherCopy : PlatformListening::impossible;
    unlink(listener->socketPath.c_str());  // left by a copy that ended
    listener->socket.reset(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!listener->socket)
        return PlatformListening::impossible;
    const sockaddr_un address = addressOf(listener->socketPath);
    const mode_t savedMask = umask(077);
    const bool bound = bind(listener->socket.get(), reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    umask(savedMask);
    if (!bound || listen(listener->socket.get(), 16) != 0) {
        if (bound)
            unlink(listener->socketPath.c_str());
        listener->socket.reset();
        return PlatformListening::impossible;
    }
    const int listening = listener->socket.get();
    listener->notifier = std::make_unique<QSocketNotifier>(listening, QSocketNotifier::Read);
    QObject::connect(listener->notifier.get(), &QSocketNotifier::activated,
                     [listening] { handleConnection(listening); });
    theListener = std::move(listener);
    return PlatformListening::started;
}

void PlatformMessenger_stopListening() {
    theListener.reset();
}

PlatformSendResult PlatformMessenger_send(std::string_view preferencesFolder, PlatformRequest request,
                                          std::string_view data, int timeoutMilliseconds) {
    using Status = PlatformSendResult::Status;
    const std::string folder = canonicalFolder(preferencesFolder);
    if (theListener && theListener->folder == folder) {
        // To ourselves: over the socket we would wait for an answer that only we could give.
        const PlatformRequestProcedure procedure = theListener->procedure;
        return {Status::answered, procedure ? procedure(request, std::string(data)) : 1};
    }
    if (data.size() > maximumDataSize)
        return {Status::failed, 0};
    const std::string path = socketPathOfCanonical(folder);
    if (path.empty())
        return {Status::notRunning, 0};
    Descriptor connection(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!connection)
        return {Status::failed, 0};
    const sockaddr_un address = addressOf(path);
    int connected;
    do
        connected = connect(connection.get(), reinterpret_cast<const sockaddr *>(&address), sizeof address);
    while (connected != 0 && errno == EINTR);
    if (connected != 0)
        return {errno == ENOENT || errno == ECONNREFUSED || errno == EACCES ? Status::notRunning : Status::failed, 0};
    if (peerUser(connection.get()) != geteuid())
        return {Status::notRunning, 0};  // the request, and what it names, goes to no other user's copy
    std::string message(headerSize, '\0');
    message[0] = static_cast<char>(request);
    putBigEndian(reinterpret_cast<unsigned char *>(message.data()) + 1, static_cast<uint32_t>(data.size()));
    message += data;
    if (!writeAll(connection.get(), message.data(), message.size()))
        return {Status::failed, 0};
    std::optional<Clock::time_point> deadline;
    if (timeoutMilliseconds > 0)
        deadline = Clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    unsigned char reply[answerSize];
    if (!readAll(connection.get(), reply, answerSize, deadline))
        return {Status::failed, 0};
    return {Status::answered, static_cast<int>(getBigEndian(reply))};
}
