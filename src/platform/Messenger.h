#pragma once

// Requests between running copies of the program. For each preferences folder, the first copy that starts receives
// the requests: it listens on a local socket that only this user can reach (in a folder of mode 0700 that this user
// owns, the socket itself 0600, and every caller's user id checked). A later copy, or a script that sends a message,
// connects to that socket, hands over one request and waits for the answer. Copies with other preferences folders,
// such as tests with homes of their own, never meet.

#include <string>
#include <string_view>

/// What a request asks of the copy that receives it.
enum class PlatformRequest : unsigned char {
    raise = 1,           ///< come to the front
    runMessageFile = 2,  ///< run the message file of the preferences folder
    openDocument = 3,    ///< come to the front and read the file whose full path is the data
};

/// Handles one request in the receiving copy; the result goes back to the sender as its answer.
using PlatformRequestProcedure = int (*)(PlatformRequest request, const std::string &data);

enum class PlatformListening {
    started,      ///< this process receives the requests to the folder now (or did already)
    anotherCopy,  ///< another process receives them: this one should hand its work over and end
    impossible,   ///< no private socket can be made here; the process runs on without receiving
};

/// Makes this process the receiver of the requests to `preferencesFolder`, unless another process is. A socket that an
/// ended process left behind is taken over. Requests are handled from the event loop, one connection at a time, but
/// not while a drag or a computation polls the loop. A process receives for one folder at a time: listening for
/// another folder stops the first.
PlatformListening PlatformMessenger_listen(std::string_view preferencesFolder, PlatformRequestProcedure procedure);
/// Stops receiving and removes the socket; nothing when not receiving.
void PlatformMessenger_stopListening();

/// The socket that receives the requests to `preferencesFolder` (whether or not anyone listens there); empty when no
/// private folder for it can be made.
std::string PlatformMessenger_socketPath(std::string_view preferencesFolder);

/// How a request ended for its sender.
struct PlatformSendResult {
    enum class Status {
        answered,    ///< `answer` holds the receiver's result
        notRunning,  ///< no process receives for that folder
        failed,      ///< the receiver went away or did not answer in time
    };
    Status status = Status::notRunning;
    int answer = 0;
};

/// Hands `request` with `data` to the receiver for `preferencesFolder` and waits for its answer: at most
/// `timeoutMilliseconds`, or as long as it takes when that is 0 or less (the receiver may be showing a dialog). When
/// this process is that receiver, its procedure is called directly.
PlatformSendResult PlatformMessenger_send(std::string_view preferencesFolder, PlatformRequest request,
                                          std::string_view data, int timeoutMilliseconds);
