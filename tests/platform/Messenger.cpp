/*
 * Tests how one running copy of the program hands requests to another through a Unix socket that
 * belongs to a preferences folder. The function receive is given to PlatformMessenger_listen and
 * notes what arrives in theReceived, which SetUp empties and the tests read afterwards. One test
 * runs its own body in a second process, another leaves a socket file behind as a crashed copy
 * would, and the last tries to connect as a different user.
 */
#include "platform/Messenger.h"
#include "platform/Application.h"

#include "support/GuiApplication.h"
#include "support/OtherCopy.h"
#include "support/TemporaryFolder.h"

#include <cerrno>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Received {
    std::vector<std::pair<PlatformRequest, std::string>> requests;
} theReceived;

// Answers 42 to openDocument and 0 to the rest, so that an answer that really travelled back
// differs from a default of 0.
int receive(PlatformRequest request, const std::string &data) {
    theReceived.requests.emplace_back(request, data);
    return request == PlatformRequest::openDocument ? 42 : 0;
}

class PlatformMessengerTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(LIRBO_TEST_PLATFORM); }
    void SetUp() override { theReceived = {}; }
    // Also runs when an ASSERT leaves a test early, so that the next test does not find this
    // process still listening.
    void TearDown() override { PlatformMessenger_stopListening(); }
};

TEST_F(PlatformMessengerTest, HandsALaterCopysRequestsToTheFirstAndItsAnswersBack) {
    if (const char *folder = getenv("LIRBO_LATER_COPY")) {  // we are the later copy, started below
        EXPECT_EQ(PlatformMessenger_listen(folder, receive), PlatformListening::anotherCopy);
        // The blank and the line break in the path show that the data travels as it is and is not
        // split into words or lines.
        const PlatformSendResult opened =
            PlatformMessenger_send(folder, PlatformRequest::openDocument, "/tmp/a b\nc.wav", 10000);
        EXPECT_EQ(opened.status, PlatformSendResult::Status::answered);
        EXPECT_EQ(opened.answer, 42);
        // The slash at the end must not matter: it is the same folder, so the request has to reach
        // the same copy.
        EXPECT_EQ(PlatformMessenger_send(std::string(folder) + "/", PlatformRequest::raise, {}, 0).answer, 0);
        // The requests were handled in the first copy's process; here receive was not called.
        EXPECT_TRUE(theReceived.requests.empty());
        return;
    }
    TemporaryFolder preferences;
    ASSERT_EQ(PlatformMessenger_listen(preferences.path(), receive), PlatformListening::started);
    // The second process reports its own failed expectations only through its exit code, so 0
    // means that its half of the test passed too.
    EXPECT_EQ(runOtherCopy("*LaterCopy*", "LIRBO_LATER_COPY", preferences.path()), 0);
    ASSERT_EQ(theReceived.requests.size(), 2u);
    EXPECT_EQ(theReceived.requests[0].first, PlatformRequest::openDocument);
    EXPECT_EQ(theReceived.requests[0].second, "/tmp/a b\nc.wav");  // data, however it looks
    EXPECT_EQ(theReceived.requests[1].first, PlatformRequest::raise);
}

TEST_F(PlatformMessengerTest, CallsItselfDirectlyAndNobodyOnceItStops) {
    TemporaryFolder preferences, other;
    ASSERT_EQ(PlatformMessenger_listen(preferences.path(), receive), PlatformListening::started);
    const PlatformSendResult self = PlatformMessenger_send(preferences.path(), PlatformRequest::runMessageFile, {}, 0);
    EXPECT_EQ(self.status, PlatformSendResult::Status::answered);
    ASSERT_EQ(theReceived.requests.size(), 1u);  // at once, without a turn of the event loop
    EXPECT_EQ(PlatformMessenger_send(other.path(), PlatformRequest::raise, {}, 0).status,
              PlatformSendResult::Status::notRunning);
    const std::string socketPath = PlatformMessenger_socketPath(preferences.path());
    struct stat status;
    // The socket file exists as long as this copy listens, and stopping removes it, so that a
    // later send finds nobody instead of a dead socket.
    ASSERT_EQ(stat(socketPath.c_str(), &status), 0);
    PlatformMessenger_stopListening();
    EXPECT_NE(stat(socketPath.c_str(), &status), 0);
    EXPECT_EQ(PlatformMessenger_send(preferences.path(), PlatformRequest::raise, {}, 0).status,
              PlatformSendResult::Status::notRunning);
}

TEST_F(PlatformMessengerTest, TakesOverTheSocketOfACopyThatEnded) {
    TemporaryFolder preferences;
    const std::string socketPath = PlatformMessenger_socketPath(preferences.path());
    ASSERT_FALSE(socketPath.empty());
    // Makes by hand what a crashed copy leaves: bind creates the socket file, and closing the
    // descriptor does not remove it.
    const int left = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies at most one byte less than the field holds; the structure was zeroed, so the path
    // ends in a null byte.
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(bind(left, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    close(left);  // the file stays, as after a crash
    // The mere presence of the file must not count as another copy. A plain bind would fail on it,
    // so the listener has to replace it.
    EXPECT_EQ(PlatformMessenger_listen(preferences.path(), receive), PlatformListening::started);
}

TEST_F(PlatformMessengerTest, KeepsOtherUsersOut) {
    TemporaryFolder preferences;
    ASSERT_EQ(PlatformMessenger_listen(preferences.path(), receive), PlatformListening::started);
    const std::string socketPath = PlatformMessenger_socketPath(preferences.path());
    const std::string folder = socketPath.substr(0, socketPath.rfind('/'));
    struct stat status;
    // lstat looks at the entry itself: a symbolic link put in the folder's place would show here
    // instead of the folder that it points to.
    ASSERT_EQ(lstat(folder.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, geteuid());
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    ASSERT_EQ(stat(socketPath.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 077, 0u);
    if (geteuid() != 0)
        GTEST_SKIP() << "only the superuser can try as another user";
    const pid_t child = fork();
    if (child == 0) {
        // The group goes first, because a process that has given up the superuser's rights may no
        // longer change it. Code 2 sets a failed switch apart from a connection that was let in.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(2);
        const int connection = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
        const bool refused = connect(connection, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0;
        // _exit ends the child without running the exit handlers that it shares with the test
        // program. Only EACCES counts: a refusal for another reason, such as nobody listening,
        // would prove nothing about permissions.
        _exit(refused && errno == EACCES ? 0 : 1);
    }
    int childStatus = 0;
    waitpid(child, &childStatus, 0);
    EXPECT_TRUE(WIFEXITED(childStatus) && WEXITSTATUS(childStatus) == 0);
    // Gives the listener a turn, so that a request that did get in would show up in the list.
    Platform_processEvents(false);
    EXPECT_TRUE(theReceived.requests.empty());
}

}  // namespace
