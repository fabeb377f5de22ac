#include "shell/Messaging.h"

#include "gui/GuiApp.h"
#include "platform/Messenger.h"
#include "sys/files/Streams.h"
#include "sys/melder/Error.h"

#include "support/GuiApplication.h"
#include "support/Messages.h"
#include "support/OtherCopy.h"
#include "support/TemporaryFolder.h"

#include <arpa/inet.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// What the copy that runs was asked to do.
struct Handled {
    std::vector<std::string> scripts, documents;
} theHandled;

// Records the text before looking at it, so a script that fails is listed too. Any text containing
// "fail" counts as a failing script.
bool runScript(const MelderFile &file) {
    const std::string text = readFile(file.path);
    theHandled.scripts.push_back(text);
    if (text.find("fail") != std::string::npos)
        return Melder_error("Script \"{}\" not completed.", file.path);
    return true;
}

// Keeps the path only and does not open the file, so the documents named in the tests need not
// exist.
bool readDocument(const MelderFile &file) {
    theHandled.documents.push_back(file.path);
    return true;
}

/// A home of its own, with the preferences folder of the program called "lirbo" in it.
class MessagingTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }
    void SetUp() override {
        // This state is global, so it would otherwise still hold the messages of the test before.
        theHandled = {};
        if (const char *home = getenv("HOME"))
            savedHome = home;
        // Must come before lirbo_preferencesDirOf, which finds the folder through HOME.
        setenv("HOME", home.path().c_str(), 1);
        ASSERT_TRUE(Melder_createDirectory({home.path()}, "Lirbo"));
        lirbo_installMessages("Lirbo", lirbo_preferencesDirOf("lirbo"), {runScript, readDocument});
    }
    void TearDown() override {
        // Lets the next test in this process start as a first copy again, with its own folder.
        PlatformMessenger_stopListening();
        Melder_clearError();
        setenv("HOME", savedHome.c_str(), 1);
    }
    TemporaryFolder home;
    std::string savedHome;
    messages::Collected<messages::Error> shownErrors;
};

// Runs in two processes. The first copy starts this same test again with an environment variable
// set, and the second one takes the branch that sends. Each process has its own theHandled, which
// shows where a message was handled.
TEST_F(MessagingTest, ASecondCopyAndOtherSendersReachTheRunningCopy) {
    if (const char *firstHome = getenv("LIRBO_SENDING_COPY")) {  // we are the second copy, started below
        // SetUp has given this process a home of its own. Without going back to the home of the
        // first copy, it would look for the message file in the wrong folder, so the messages are
        // installed again as well.
        setenv("HOME", firstHome, 1);
        lirbo_installMessages("Lirbo", lirbo_preferencesDirOf("lirbo"), {runScript, readDocument});
        EXPECT_EQ(sendlirbo("lirbo", 0.0, "echo hello"), std::nullopt);  // the first letter may be lower case
        EXPECT_EQ(sendlirbo("Lirbo", 10.0, "fail"), std::nullopt);       // the receiver shows its own error
        EXPECT_EQ(sendlirbo("other", 0.0, "x"),
                  "Cannot create message file \"" + std::string(firstHome) +
                      "/Other/Message.txt\" (no privilege to write to directory, or disk full).\n");
        // With the folder present the file can be written, and the send gets as far as finding
        // that no such program runs.
        EXPECT_TRUE(Melder_createDirectory({firstHome}, "Other"));
        EXPECT_EQ(sendlirbo("other", 0.0, "x"), "Program Other not running (or an old version).");
        EXPECT_TRUE(GuiApp_anotherCopyRuns(lirbo_preferencesDirOf("lirbo").path, "a b\nselect all.wav"));
        // The running copy did the work; nothing was handled here.
        EXPECT_TRUE(theHandled.scripts.empty());
        EXPECT_EQ(shownErrors.all("|"), "");
        return;
    }
    // False means that this copy is the running one. It has to be settled before the second copy
    // starts, which then gets true from the same call.
    ASSERT_FALSE(GuiApp_anotherCopyRuns(lirbo_preferencesDirOf("lirbo").path, ""));
    // The pattern has to match the name of this test, or the second copy would not reach the
    // branch above.
    EXPECT_EQ(runOtherCopy("*SecondCopy*", "LIRBO_SENDING_COPY", home.path()), 0);
    EXPECT_EQ(theHandled.scripts, (std::vector<std::string>{"echo hello", "fail"}));
    // The sender was told that "fail" had arrived, so the error is shown here, with a line added
    // that names the program.
    EXPECT_EQ(shownErrors.all("|"), "Script \"" + home.path() + "/Lirbo/Message.txt\" not completed.\n" +
                                        "Lirbo: message not completely handled.\n|");
    // The file name arrives as a name, whatever it holds, relative to the folder the second copy started in.
    EXPECT_EQ(theHandled.documents, (std::vector<std::string>{Melder_getDefaultDir().path + "/a b\nselect all.wav"}));
}

TEST_F(MessagingTest, ASendToItselfRunsAtOnce) {
    ASSERT_FALSE(GuiApp_anotherCopyRuns(lirbo_preferencesDirOf("Lirbo").path, ""));
    EXPECT_EQ(sendlirbo("lirbo", 0.0, "echo me"), std::nullopt);
    EXPECT_EQ(theHandled.scripts, (std::vector<std::string>{"echo me"}));
    EXPECT_EQ(readFile(home / "Lirbo/Message.txt"), "echo me");  // the file stays
    // A message that arrives while a command has an error pending leaves that error alone.
    (void)Melder_error("Pending.");
    // The blanks after the program name are skipped, so the script is "fail now". The directive
    // succeeds because the message was delivered, even though the script fails.
    EXPECT_TRUE(lirbo_sendlirboDirective("lirbo   fail now"));
    EXPECT_EQ(Melder_getError(), "Pending.\n");
    EXPECT_EQ(theHandled.scripts.back(), "fail now");
}

TEST_F(MessagingTest, TheMessageFileIsTheUsersOwnAndLeadsNowhereElse) {
    ASSERT_FALSE(GuiApp_anotherCopyRuns(lirbo_preferencesDirOf("Lirbo").path, ""));
    const std::string messageFile = home / "Lirbo/Message.txt";
    // With an empty mask the permissions checked below come from the way the file is created, not
    // from the settings of the user who runs the test.
    const mode_t savedMask = umask(0);
    EXPECT_EQ(sendlirbo("lirbo", 0.0, "echo me"), std::nullopt);
    umask(savedMask);
    struct stat status;
    ASSERT_EQ(stat(messageFile.c_str(), &status), 0);
    // The mask 07777 drops the file type and keeps the permission bits; 0600 lets the owner read
    // and write and gives others nothing.
    EXPECT_EQ(status.st_mode & 07777, 0600u);

    // A link planted there is not followed: what it points to stays as it was, and nothing runs.
    writeFile(home / "elsewhere", "untouched");
    // The name must be free, because symlink fails when something is already there.
    ASSERT_EQ(unlink(messageFile.c_str()), 0);
    ASSERT_EQ(symlink((home / "elsewhere").c_str(), messageFile.c_str()), 0);
    EXPECT_EQ(sendlirbo("lirbo", 0.0, "echo through the link"),
              "Cannot create message file \"" + messageFile +
                  "\" (no privilege to write to directory, or disk full).\n");
    EXPECT_EQ(readFile(home / "elsewhere"), "untouched");

    // A message that another user could have written is not run.
    ASSERT_EQ(unlink(messageFile.c_str()), 0);
    writeFile(messageFile, "echo planted");
    // Set explicitly, since the mask of the process may have taken the write permission for others
    // away when the file was made.
    chmod(messageFile.c_str(), 0666);
    // Returns 0 and shows the reason, and the list of scripts still holds only the first message.
    EXPECT_EQ(lirbo_handleMessageFile(), 0);
    EXPECT_EQ(theHandled.scripts, (std::vector<std::string>{"echo me"}));
    EXPECT_EQ(shownErrors.all("|"), "File \"" + messageFile +
                                        "\" is not used, because another user could have written it.\n" +
                                        "Lirbo: message not completely handled.\n|");
}

TEST_F(MessagingTest, DirectivesNeedAProgramOrAddressAndAMessage) {
    // Each directive names the first part that is missing. For "lirbo  " the trailing blanks are
    // no command. "localhost hi" has both parts, so it gets as far as sending, which then misses
    // the colon and adds the line about localhost.
    struct Case {
        bool (*directive)(std::string_view);
        const char *arguments, *message;
    } cases[] = {
        {lirbo_sendlirboDirective, "  ", "Missing program name after `sendlirbo'.\n"},
        {lirbo_sendlirboDirective, "lirbo  ", "Missing command after `sendlirbo'.\n"},
        {lirbo_sendsocketDirective, "", "Missing host name after `sendsocket'.\n"},
        {lirbo_sendsocketDirective, "127.0.0.1:9", "Missing command after `sendsocket'.\n"},
        {lirbo_sendsocketDirective, "localhost hi",
         "Cannot send to socket because a colon is missing.\nHost name and port should be in the format "
         "\"hostName:port\".\nMessage to localhost not completed.\n"},
    };
    for (const Case &c : cases) {
        EXPECT_FALSE(c.directive(c.arguments)) << c.arguments;
        EXPECT_EQ(Melder_getError(), c.message);
        // Leaves nothing pending, so the next case compares its own message alone.
        Melder_clearError();
    }
}

/// A TCP port on the loopback address that nobody listens on once `closed` is called.
class LoopbackListener {
public:
    // Port 0 in the zeroed address makes the system choose a free port, which getsockname then
    // reads back. If any step fails, port_ stays 0.
    LoopbackListener() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // A variable, because getsockname takes its address and writes the real size into it.
        socklen_t size = sizeof address;
        if (bind(fd_, reinterpret_cast<sockaddr *>(&address), size) == 0 && listen(fd_, 4) == 0 &&
            getsockname(fd_, reinterpret_cast<sockaddr *>(&address), &size) == 0)
            port_ = ntohs(address.sin_port);
    }
    // Ends the listening, after which a connection to this port is refused.
    ~LoopbackListener() { close(fd_); }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
    /// All that the next connection sent until it closed.
    std::string received() const {
        // Waits until a connection is there. One made earlier stays in the queue set up by listen,
        // so a test can send first and receive afterwards in a single thread.
        const int connection = accept(fd_, nullptr, nullptr);
        std::string bytes;
        char buffer[256];
        // A read of 0 bytes means that the sender has closed, so this loop would wait forever for
        // a sender that keeps its connection open.
        for (ssize_t n; (n = read(connection, buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, static_cast<size_t>(n));
        close(connection);
        return bytes;
    }

private:
    int fd_;
    int port_ = 0;
};

TEST_F(MessagingTest, SendsATextAndItsZeroByteOverTcp) {
    LoopbackListener listener;
    EXPECT_EQ(lirbo_sendSocket(listener.address(), "hi"), std::nullopt);
    // The length is given because a string made from the literal alone would stop before the zero
    // byte.
    EXPECT_EQ(listener.received(), std::string("hi\0", 3));  // 68 69 00, and the connection closed
    EXPECT_TRUE(lirbo_sendsocketDirective(listener.address() + "   two words"));
    // Nine characters and the zero byte make 10; the three blanks after the address are not sent.
    EXPECT_EQ(listener.received(), std::string("two words\0", 10));
}

TEST_F(MessagingTest, RefusesBadAddressesBeforeConnecting) {
    // The inner block ends the listener, which leaves a port number that was free a moment ago and
    // has nobody behind it.
    std::string unused;
    {
        LoopbackListener gone;
        unused = gone.address();
    }
    // The port 70000 does not fit in 16 bits: cut off, it would become 70000 - 65536 = 4464 and
    // reach a different port. An empty port is refused with the same reason as a closed one.
    struct Case {
        std::string address;
        const char *reason;
    } cases[] = {
        {"127.0.0.1:" + std::string(51, '1'),
         "Cannot send to socket because the host-name-and-port string is too long."},  // 61 characters
        {"1.2.3:80", "Cannot send to socket because the hostname \"1.2.3\" is invalid."},
        {"127.0.0.1:70000", "Cannot send to socket because the connection cannot be made."},  // not port 4464
        {"127.0.0.1:", "Cannot send to socket because the connection cannot be made."},
        {unused, "Cannot send to socket because the connection cannot be made."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(lirbo_sendSocket(c.address, "hi"), c.reason) << c.address;
    // The reasons are only returned; the pending error is left to the directive.
    EXPECT_FALSE(Melder_hasError());
}

}  // namespace
