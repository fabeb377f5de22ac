/*
 * Passes scripts and file names between running copies of the program, and texts to TCP ports. A
 * script travels through the message file: sendlirbo writes it and then asks the other copy to run
 * it, where lirbo_handleMessageFile hands the file to the installed procedure. A document's path
 * travels inside the request itself, from lirbo_openDocument to lirbo_receiveDocument. Both
 * receivers depend on the state that lirbo_installMessages sets, and answer 1 as long as their
 * procedure is null.
 */
#include "shell/Messaging.h"

#include "gui/GuiApp.h"
#include "platform/Messenger.h"
#include "sys/Thing.h"
#include "sys/files/Streams.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/text/NUMstrings.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Messages {
    std::string displayName = "Lirbo";
    MelderDir preferencesDir;
    MessageProcedures procedures;
} theMessages;

constexpr std::string_view messageFileName = "Message.txt";
constexpr size_t maximumAddressLength = 60;

/// Splits off the first word; `text` keeps the rest after the blanks that follow it.
std::string firstWord(std::string_view &text) {
    // From "lirbo  Play all" this returns "lirbo" and leaves "Play all". A text of blanks only
    // gives an empty word, which the directives report as missing.
    text = NUMstring_skipBlanks(text);
    size_t end = 0;
    while (end < text.size() && !NUMisBlank(text[end]))
        end++;
    std::string word(text.substr(0, end));
    text = NUMstring_skipBlanks(text.substr(end));
    return word;
}

/// A message runs inside whatever command was going on: it gets an error stack and a current interpreter of its own,
/// and the command finds its own again afterwards.
class InterruptingCommand {
public:
    // The old error is copied before it is cleared, so code inside the scope sees only errors of
    // its own.
    InterruptingCommand() : savedError_(Melder_getError()), savedInterpreter_(UiInterpreter_get()) {
        Melder_clearError();
        UiInterpreter_set(nullptr);
    }
    ~InterruptingCommand() {
        // Whatever error the message left is cleared first, so that it does not mix with the one
        // put back.
        Melder_clearError();
        Melder_restoreError(savedError_);
        UiInterpreter_set(savedInterpreter_);
    }
    InterruptingCommand(const InterruptingCommand &) = delete;
    InterruptingCommand &operator=(const InterruptingCommand &) = delete;

private:
    std::string savedError_;
    Interpreter *savedInterpreter_;
};

/// Writes the whole text, readable and writable by this user only; false when the file cannot be made, when the
/// writing fails, or when what is there is not this user's own regular file: another user who could put a link there
/// would have us write wherever it points, and one who owns the file would read or change the message.
bool writeMessageFile(const MelderFile &file, std::string_view text) {
    // O_TRUNC is left out so that a file that fails the checks below keeps its contents.
    // O_NONBLOCK keeps the open from waiting on a named pipe that nobody reads.
    const int descriptor = open(file.path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    struct stat status;
    // The mode given to open counts only for a new file, so fchmod sets it on an existing one. The
    // truncation stands last in the chain because it may happen only after the checks.
    bool written = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == geteuid() &&
                   fchmod(descriptor, 0600) == 0 && ftruncate(descriptor, 0) == 0;
    for (size_t done = 0; written && done < text.size();) {
        const ssize_t count = write(descriptor, text.data() + done, text.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        // One write may take only part of the text, and the loop goes on from `done`. A count of 0
        // is a failure, which also keeps the loop from going round forever.
        written = count > 0;
        done += written ? static_cast<size_t>(count) : 0;
    }
    // The close stands first, so that it happens even after a failed write; a failing close makes
    // the result false as well.
    return close(descriptor) == 0 && written;
}

/// The port after the colon as a decimal number; nothing when it is no port number.
std::optional<uint16_t> portOf(std::string_view text) {
    long port = 0;
    size_t digits = 0;
    // Stopping above 65535 keeps the number from overflowing, however many digits follow. "70000"
    // gives nothing, while "8080x" gives 8080, since reading ends at the first character that is
    // no digit.
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])) && port <= 65535)
        port = port * 10 + (text[digits++] - '0');
    if (digits == 0 || port < 1 || port > 65535)
        return std::nullopt;
    return static_cast<uint16_t>(port);
}

// Closes the descriptor at whichever return ends lirbo_sendSocket. Copying is ruled out because
// two copies would close the same descriptor twice.
class Socket {
public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket() {
        if (fd_ >= 0)
            close(fd_);
    }
    Socket(const Socket &) = delete;
    Socket &operator=(const Socket &) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

void lirbo_installMessages(std::string displayName, MelderDir preferencesDir, MessageProcedures procedures) {
    // The state is stored before the callbacks are installed, so that a message finds its
    // procedures in place.
    theMessages = {std::move(displayName), std::move(preferencesDir), procedures};
    GuiApp_setUserMessageCallback(lirbo_handleMessageFile);
    GuiApp_setOpenDocumentCallback(lirbo_openDocument);
    GuiApp_setReceivedDocumentCallback(lirbo_receiveDocument);
}

std::string lirbo_displayNameOf(std::string_view programName) {
    std::string name(programName);
    // The cast is needed because toupper is undefined for negative char values. A name that is
    // already upper-cased comes back unchanged, so sendlirbo can pass its result to
    // lirbo_preferencesDirOf, which applies this again.
    if (!name.empty())
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

MelderDir lirbo_preferencesDirOf(std::string_view programName) {
    return MelderDir_getSubdir(Melder_getPrefDir(), lirbo_displayNameOf(programName));
}

std::optional<std::string> sendlirbo(std::string_view programName, double timeOut, std::string_view text) {
    const std::string program = lirbo_displayNameOf(programName);
    const MelderDir preferencesDir = lirbo_preferencesDirOf(program);
    const MelderFile messageFile = MelderDir_getFile(preferencesDir, messageFileName);
    // The file must be complete before the request goes out, since the receiver reads it on that
    // request.
    if (!writeMessageFile(messageFile, text))
        return Melder_format("Cannot create message file \"{}\" (no privilege to write to directory, or disk full).\n",
                             messageFile.path);
    // Rounding up turns 0.0001 seconds into 1 millisecond instead of 0, which would mean no limit
    // at all. The bound of 2e9 keeps the value within an int.
    const int milliseconds = timeOut > 0.0 ? static_cast<int>(std::fmin(std::ceil(timeOut * 1000.0), 2e9)) : 0;
    const PlatformSendResult result =
        PlatformMessenger_send(preferencesDir.path, PlatformRequest::runMessageFile, {}, milliseconds);
    if (result.status == PlatformSendResult::Status::notRunning)
        return Melder_format("Program {} not running (or an old version).", program);
    // A copy that gave no answer and one that answered with an error lead to the same text.
    if (result.status != PlatformSendResult::Status::answered || result.answer != 0)
        return Melder_format("Program {} returns error.", program);
    return std::nullopt;
}

std::optional<std::string> lirbo_sendSocket(std::string_view hostAndPort, std::string_view text) {
    if (hostAndPort.size() > maximumAddressLength)
        return "Cannot send to socket because the host-name-and-port string is too long.";
    const size_t colon = hostAndPort.find(':');
    if (colon == std::string_view::npos)
        return "Cannot send to socket because a colon is missing.\nHost name and port should be in the format "
               "\"hostName:port\".";
    const std::string host(hostAndPort.substr(0, colon));
    sockaddr_storage address{};
    socklen_t addressSize = 0;
    // The first character decides: a host such as "3hosts" is refused as an invalid number and is
    // not looked up.
    if (!host.empty() && std::isdigit(static_cast<unsigned char>(host[0]))) {
        auto &ipv4 = reinterpret_cast<sockaddr_in &>(address);
        if (inet_pton(AF_INET, host.c_str(), &ipv4.sin_addr) != 1)
            return Melder_format("Cannot send to socket because the hostname \"{}\" is invalid.", host);
        ipv4.sin_family = AF_INET;
        addressSize = sizeof ipv4;
    } else {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo *found = nullptr;
        if (host.empty() || getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found)
            return Melder_format("Cannot send to socket because the host \"{}\" is unknown.", host);
        // Only the first address found is used. It is copied before the list is freed, and no more
        // than the buffer holds.
        addressSize = std::min<socklen_t>(found->ai_addrlen, sizeof address);
        std::memcpy(&address, found->ai_addr, addressSize);
        freeaddrinfo(found);
    }
    // A port beyond 16 bits would silently reach another port.
    const std::optional<uint16_t> port = portOf(hostAndPort.substr(colon + 1));
    // The port goes in afterwards because the lookup was given no service name. It is stored in
    // network byte order, in a field that depends on the address family.
    if (address.ss_family == AF_INET)
        reinterpret_cast<sockaddr_in &>(address).sin_port = htons(port.value_or(0));
    else if (address.ss_family == AF_INET6)
        reinterpret_cast<sockaddr_in6 &>(address).sin6_port = htons(port.value_or(0));
    Socket connection(socket(address.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (connection.get() < 0)
        return "Cannot send to socket because the socket cannot be created.";
    // Without a valid port no connection is tried. The loop tests `port` before errno, which would
    // then belong to some earlier call.
    int connected;
    do
        connected = port ? connect(connection.get(), reinterpret_cast<const sockaddr *>(&address), addressSize) : -1;
    while (connected != 0 && port && errno == EINTR);
    if (connected != 0)
        return "Cannot send to socket because the connection cannot be made.";
    // The text "abc" goes out as four bytes, the last one zero. As send may take only part of
    // them, `sent` marks where the next call goes on.
    std::string bytes(text);
    bytes += '\0';
    size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL: a peer that has closed the connection is a failure here, not a signal that ends the program.
        const ssize_t count = send(connection.get(), bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return "Data not sent to socket.";
        sent += static_cast<size_t>(count);
    }
    return std::nullopt;
}

bool lirbo_sendlirboDirective(std::string_view arguments) {
    // firstWord shortens `arguments`, which from here on holds only the message.
    const std::string program = firstWord(arguments);
    if (program.empty())
        return Melder_error("Missing program name after `sendlirbo'.");
    if (arguments.empty())
        return Melder_error("Missing command after `sendlirbo'.");
    if (const std::optional<std::string> failure = sendlirbo(program, 0.0, arguments))
        return Melder_error("{}\nMessage to {} not completed.", failure->c_str(), program);
    return true;
}

bool lirbo_sendsocketDirective(std::string_view arguments) {
    const std::string address = firstWord(arguments);
    if (address.empty())
        return Melder_error("Missing host name after `sendsocket'.");
    if (arguments.empty())
        return Melder_error("Missing command after `sendsocket'.");
    if (const std::optional<std::string> failure = lirbo_sendSocket(address, arguments))
        return Melder_error("{}\nMessage to {} not completed.", failure->c_str(), address);
    return true;
}

int lirbo_handleMessageFile() {
    if (!theMessages.procedures.executeScriptFromFile)
        return 1;
    // This clears the error stack, and the test of Melder_hasError below relies on that: an error
    // found there comes from reading the message file.
    InterruptingCommand scope;
    const MelderFile messageFile = MelderDir_getFile(theMessages.preferencesDir, messageFileName);
    // Only a message that this user wrote runs; a missing one is reported by the running.
    const bool own = MelderFile_readOwnText(messageFile) || !Melder_hasError();
    // The error is shown inside the scope, before the interrupted command's own error comes back.
    if (!own || !theMessages.procedures.executeScriptFromFile(messageFile))
        Melder_flushError("{}: message not completely handled.", theMessages.displayName);
    return 0;
}

void lirbo_openDocument(const std::string &path) {
    const PlatformSendResult result =
        PlatformMessenger_send(theMessages.preferencesDir.path, PlatformRequest::openDocument, path, 0);
    if (result.status == PlatformSendResult::Status::answered)
        return;  // the copy that runs has shown what went wrong, if anything did
    Melder_flushError("File \"{}\" not handed over: {} {}.", path, theMessages.displayName,
                      result.status == PlatformSendResult::Status::notRunning ? "is not running any more"
                                                                              : "does not answer");
}

int lirbo_receiveDocument(const std::string &path) {
    if (!theMessages.procedures.readFromFile)
        return 1;
    InterruptingCommand scope;
    if (theMessages.procedures.readFromFile(MelderFile{path}))
        return 0;
    Melder_flushError();
    return 1;
}
