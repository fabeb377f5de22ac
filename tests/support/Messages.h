#pragma once

// Scopes that take over one of the procedures through which the program shows its messages (warnings, error stacks,
// fatal errors, casual lines, pauses, the Info window, help) and give it back when they end, however a test ends.
// A scope inside another gives back the outer one's procedure; the outermost gives back the default.
//
//     messages::Collected<messages::Warning> warnings;  // every warning shown while it lives, in `texts`
//     messages::Silenced<messages::Information> quiet;   // the Info text is kept but not shown
//     messages::Installed<messages::Pause> pause([](const std::string &) { return false; });  // the user stops

#include "sys/ScopeGuard.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/melder/Messages.h"
#include "sys/melder/Progress.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace messages {

// The kinds of message: each names its procedure's type and how it is installed.
struct Warning {
    using Procedure = void (*)(const std::string &text);
    static void install(Procedure procedure) { Melder_setWarningProcedure(procedure); }
    static void ignore(const std::string &) {}
};
struct Error {  ///< the error stack, as a command or a script shows it
    using Procedure = void (*)(const std::string &stack);
    static void install(Procedure procedure) { Melder_setErrorProcedure(procedure); }
    static void ignore(const std::string &) {}
};
struct Fatal {
    using Procedure = void (*)(const std::string &text);
    static void install(Procedure procedure) { Melder_setFatalProcedure(procedure); }
};
struct Casual {
    using Procedure = void (*)(const std::string &text);
    static void install(Procedure procedure) { Melder_setCasualProcedure(procedure); }
    static void ignore(const std::string &) {}
};
struct Pause {  ///< true lets the script go on
    using Procedure = bool (*)(const std::string &text);
    static void install(Procedure procedure) { Melder_setPauseProcedure(procedure); }
};
struct Information {  ///< the Info text stays readable by `Melder_getInfo`; only its showing is taken over
    using Procedure = void (*)(const std::string &text, size_t unchanged);
    static void install(Procedure procedure) { Melder_setInformationProcedure(procedure); }
    static void ignore(const std::string &, size_t) {}
};
struct Help {
    using Procedure = void (*)(const std::string &pageTitle);
    static void install(Procedure procedure) { Melder_setHelpProcedure(procedure); }
};

/// Installs `procedure` for messages of that kind while it lives.
template <class Kind>
class [[nodiscard]] Installed : Pinned {
public:
    using Procedure = typename Kind::Procedure;
    explicit Installed(Procedure procedure) : own_(procedure), outer_(std::exchange(innermost(), procedure)) {
        Kind::install(own_);
    }
    ~Installed() {
        innermost() = outer_;
        Kind::install(outer_);
    }
    /// Installs it again, after something else (such as the windows' own procedures) took its place.
    void reinstall() const { Kind::install(own_); }
    /// Installs the procedure of the innermost living scope of this kind, or the default if none lives.
    static void reinstallInnermost() { Kind::install(innermost()); }

private:
    static Procedure &innermost() {
        static Procedure current = nullptr;
        return current;
    }
    Procedure own_, outer_;
};

/// Messages of that kind go nowhere while it lives.
template <class Kind>
class [[nodiscard]] Silenced : public Installed<Kind> {
public:
    Silenced() : Installed<Kind>(Kind::ignore) {}
};

/// Keeps every text of that kind shown while it lives, in the order shown.
template <class Kind>
class [[nodiscard]] Collected : Pinned {
public:
    Collected() : outer_(std::exchange(innermost(), this)), procedure_(keep) {}
    ~Collected() { innermost() = outer_; }

    std::vector<std::string> texts;

    /// The latest text; empty if none was shown.
    std::string last() const { return texts.empty() ? std::string() : texts.back(); }
    /// The texts one after the other, each followed by `after`.
    std::string all(std::string_view after = {}) const {
        std::string result;
        for (const std::string &text : texts)
            (result += text) += after;
        return result;
    }
    void clear() { texts.clear(); }
    /// Installs the collecting procedure again, after something else took its place.
    void reinstall() const { procedure_.reinstall(); }

private:
    static Collected *&innermost() {
        static Collected *current = nullptr;
        return current;
    }
    static void keep(const std::string &text) { innermost()->texts.push_back(text); }
    Collected *outer_;
    Installed<Kind> procedure_;
};

/// Lets computations show their progress on these displays while it lives; they are borrowed.
class [[nodiscard]] ProgressShown : Pinned {
public:
    ProgressShown(ProgressDisplay *progress, ProgressDisplay *monitor)
        : outer_(std::exchange(innermost(), {progress, monitor})) {
        Melder_setProgressDisplays(progress, monitor);
    }
    ~ProgressShown() {
        innermost() = outer_;
        Melder_setProgressDisplays(outer_.first, outer_.second);
    }

private:
    using Displays = std::pair<ProgressDisplay *, ProgressDisplay *>;
    static Displays &innermost() {
        static Displays current{nullptr, nullptr};
        return current;
    }
    Displays outer_;
};

/// Installs again the procedures of the living scopes, and the defaults of every other kind, after code that
/// installs procedures of its own for good, such as the windows' procedures.
inline void reinstallAll() {
    Installed<Warning>::reinstallInnermost();
    Installed<Error>::reinstallInnermost();
    Installed<Fatal>::reinstallInnermost();
    Installed<Casual>::reinstallInnermost();
    Installed<Pause>::reinstallInnermost();
    Installed<Information>::reinstallInnermost();
    Installed<Help>::reinstallInnermost();
}

}  // namespace messages

/// The error stack, emptied.
inline std::string takeError() {
    std::string stack = Melder_getError();
    Melder_clearError();
    return stack;
}
