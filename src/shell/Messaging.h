#pragma once

// Messages from outside. Another program, another copy of this one, or a script's "sendlirbo" writes a script into the
// file "Message.txt" in the preferences folder of the running copy and asks that copy to run it; the sender waits
// until it has. A second start of the program hands the file named on its command line to the copy that runs, as a
// file name, never as script text. Copies reach each other through a local socket that only this user can reach, one
// per preferences folder (platform/Messenger.h). Separately, "sendsocket" sends one text to a TCP port of any host.

#include "sys/files/MelderFile.h"

#include <optional>
#include <string>
#include <string_view>

/// What a message may ask of this copy, installed by start-up: running a script file without arguments (as a menu
/// command would, with no editor in scope unless one is set), and reading a file into the object list as "Read from
/// file..." does. Each returns false with its message on the error stack.
struct MessageProcedures {
    bool (*executeScriptFromFile)(const MelderFile &file) = nullptr;
    bool (*readFromFile)(const MelderFile &file) = nullptr;
};

/// Start-up, before the widget layer asks whether another copy runs: this run's display name and preferences folder
/// (the folder that holds its "Message.txt"), and what messages do here. Installs the receiving of messages and the
/// hand-over of a second start's file as the widget layer's callbacks.
void lirbo_installMessages(std::string displayName, MelderDir preferencesDir, MessageProcedures procedures);

/// The program name with its first letter upper-cased: the name of its preferences folder and of its windows.
std::string lirbo_displayNameOf(std::string_view programName);
/// The preferences folder of the program called `programName` for this user: its display name inside the folder for
/// preferences (the home directory, or else the account's own).
MelderDir lirbo_preferencesDirOf(std::string_view programName);

/// Sends the script `text` to the running copy of the program called `programName` (the first letter may be lower
/// case): writes it into that program's "Message.txt" and waits until the copy has run it, at most `timeOut` seconds
/// (0: as long as it takes, for the script may wait for the user). To this copy itself the script runs at once.
/// Nothing on success, else the reason: "Cannot create message file \"%s\" (no privilege to write to directory, or
/// disk full).\n", "Program %s not running (or an old version).", "Program %s returns error.". The error stack is not
/// touched, whatever the receiver does.
std::optional<std::string> sendlirbo(std::string_view programName, double timeOut, std::string_view text);

/// Sends `text` with its terminating zero byte to "host:port" over TCP, reads no reply and closes the connection. A
/// host that begins with a digit is a dotted numeric address; any other is a name to be looked up. Nothing on success,
/// else the reason ("Cannot send to socket because ...", "Data not sent to socket."). The error stack is not touched.
std::optional<std::string> lirbo_sendSocket(std::string_view hostAndPort, std::string_view text);

/// The script directives, given the text after "sendlirbo " or "sendsocket ": a program name (or "host:port"), then
/// after blanks the message. False after "Missing program name after `sendlirbo'.", "Missing host name after
/// `sendsocket'.", "Missing command after `...'." or the sender's reason followed by "\nMessage to %s not completed.".
[[nodiscard]] bool lirbo_sendlirboDirective(std::string_view arguments);
[[nodiscard]] bool lirbo_sendsocketDirective(std::string_view arguments);

/// The receiver: runs this copy's "Message.txt" as a script. When that fails, shows the error stack with the last
/// line "%s: message not completely handled." (display name). The answer is 0 in every case, so that a sender learns
/// only that its message arrived.
int lirbo_handleMessageFile();
/// In a second start: hands the file at `path` (a full path) to the copy that runs, which reads it. When that cannot
/// be done, shows why.
void lirbo_openDocument(const std::string &path);
/// In the copy that runs: reads the file at `path` that a second start handed over, and shows the error stack when
/// that fails. 0 when the file was read, else 1.
int lirbo_receiveDocument(const std::string &path);
