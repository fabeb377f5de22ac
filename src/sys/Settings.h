#pragma once

// The declaration of an analysis's settings. A settings struct holds the parameters of an analysis or a learning
// procedure with their defaults as member initialisers, and declares each member once more, in the order of its
// dialog, with its label (which holds its unit), its range and, for a choice, its buttons:
//
//     struct ShsPitchSettings {
//         double timeStep = 0.01;  ///< s
//         ...
//         static auto declaration() {
//             using S = ShsPitchSettings;
//             return std::tuple(settings::positive(&S::timeStep, "Time step (s)"), ...,
//                               settings::label("Algorithm parameters"), ...);
//         }
//         [[nodiscard]] bool check() const;  // settings::checkRanges(*this), then what involves several members
//     };
//
// The command's dialog, its fields' defaults, the filling of the struct from the dialog's values and the range
// checks all come from that declaration (`gui/SettingsFields.h`), so that a default is written once. Nothing here
// knows of dialogs: the model's headers declare their settings without the window side.

#include "sys/melder/Error.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace settings {

/// What a member takes, as its dialog field asks for it.
enum class Kind {
    real,        ///< any number
    positive,    ///< a number above 0
    integer,     ///< any whole number
    natural,     ///< a whole number above 0
    boolean,     ///< on or off
    radio,       ///< one of the buttons, the first being the enum value `firstChoice`
    optionMenu,  ///< one of the items, as `radio`
};

/// How a number's default is shown in its dialog: with this many decimals (by default the fewest that give the
/// number back, with at least one, "0.01" or "50.0"), then the explanation as it stands (" (= auto)").
struct Shown {
    int decimals = -1;
    std::string_view explanation;
    bool exponent = false;  ///< in the short exponent form, "1e-5"
};

/// The enum value of a choice's first button: 0, unless a function `firstChoice(E)` beside the enum gives another.
template <class E>
constexpr E firstChoice(E) {
    return E{};
}

/// One member of a settings struct `S` of type `T`.
template <class S, class T>
struct Member {
    using Struct = S;
    using Type = T;
    T S::*member;
    Kind kind;
    std::string_view label;
    Shown shown;
    std::vector<std::string> choices;  ///< the buttons of a radio or option menu, in the order of the enum's values
};

/// One element of an array member of `S`, as `widthTubes[0]`, a number in a field of its own.
template <class S, class T, size_t N>
struct Element {
    using Struct = S;
    using Type = T;
    std::array<T, N> S::*array;
    size_t index;
    Kind kind;
    std::string_view label;
    Shown shown;
};

/// The value of the declared member in the settings.
template <class S, class T>
T &valueIn(S &me, const Member<S, T> &member) {
    return me.*(member.member);
}
template <class S, class T>
const T &valueIn(const S &me, const Member<S, T> &member) {
    return me.*(member.member);
}
template <class S, class T, size_t N>
T &valueIn(S &me, const Element<S, T, N> &element) {
    return (me.*(element.array))[element.index];
}
template <class S, class T, size_t N>
const T &valueIn(const S &me, const Element<S, T, N> &element) {
    return (me.*(element.array))[element.index];
}

/// A line of text between the members in the dialog, with the name of its field (by default none).
struct Label {
    std::string_view text;
    std::string_view name;
};

template <class S>
Member<S, double> real(double S::*member, std::string_view label, Shown shown = {}) {
    return {member, Kind::real, label, shown, {}};
}
template <class S>
Member<S, double> positive(double S::*member, std::string_view label, Shown shown = {}) {
    return {member, Kind::positive, label, shown, {}};
}
template <class S>
Member<S, long> integer(long S::*member, std::string_view label, Shown shown = {}) {
    return {member, Kind::integer, label, shown, {}};
}
template <class S>
Member<S, long> natural(long S::*member, std::string_view label, Shown shown = {}) {
    return {member, Kind::natural, label, shown, {}};
}
/// The element `index` of an array of whole numbers.
template <class S, size_t N>
Element<S, long, N> integer(std::array<long, N> S::*array, size_t index, std::string_view label, Shown shown = {}) {
    return {array, index, Kind::integer, label, shown};
}
template <class S>
Member<S, bool> boolean(bool S::*member, std::string_view label) {
    return {member, Kind::boolean, label, {}, {}};
}
/// Buttons for the values of the enum `E` from its first choice on.
template <class S, class E>
Member<S, E> radio(E S::*member, std::string_view label, std::vector<std::string> buttons) {
    return {member, Kind::radio, label, {}, std::move(buttons)};
}
template <class S, class E>
Member<S, E> optionMenu(E S::*member, std::string_view label, std::vector<std::string> items) {
    return {member, Kind::optionMenu, label, {}, std::move(items)};
}
inline Label label(std::string_view text, std::string_view name = {}) {
    return {text, name};
}

/// A field's name, by which messages and scripts call it: the label cut at its first ":", then at its first "("
/// together with one blank before it ("Time step (s)" gives "Time step").
std::string nameOfLabel(std::string_view label);

namespace detail {
template <class Part>
auto membersOf(const Part &part) {
    return std::tuple<Part>(part);
}
inline std::tuple<> membersOf(const Label &) {
    return {};
}
}  // namespace detail

/// The members that `D` declares (`S` itself, or a type with another `declaration()` of members of `S`), without
/// the labels, in order.
template <class D>
auto members() {
    return std::apply([](const auto &...parts) { return std::tuple_cat(detail::membersOf(parts)...); },
                      D::declaration());
}

/// The settings that a declaration `D` of members of `S` starts from, the defaults of its dialog: those of
/// `D::standard()` where `D` has one (a dialog for one level of an analysis, or with a default of its own), else the
/// member initialisers.
template <class S, class D = S>
S standardOf() {
    if constexpr (requires { D::standard(); })
        return D::standard();
    else
        return S{};
}

/// The settings with these values for the declared members in order, the others as `standardOf<S, D>()` gives them.
template <class S, class D = S, class... V>
S fromValues(const V &...values) {
    S result = standardOf<S, D>();
    std::apply(
        [&](const auto &...member) {
            static_assert(sizeof...(member) == sizeof...(V), "a value for each declared member");
            ((valueIn(result, member) = values), ...);
        },
        members<D>());
    return result;
}

/// The declared members' values in order, as a dialog shows them.
template <class S, class D = S>
auto valuesOf(const S &me) {
    return std::apply([&](const auto &...member) { return std::tuple(valueIn(me, member)...); }, members<D>());
}

/// True when every positive or natural member is above 0 (as its dialog field checks, so undefined passes); else
/// false after "`Time step' must be greater than 0." or "`Number of points' must be a positive whole number.".
template <class S>
[[nodiscard]] bool checkRanges(const S &me) {
    return std::apply(
        [&](const auto &...member) {
            const auto inRange = [&](const auto &m) -> bool {
                if constexpr (std::is_arithmetic_v<typename std::remove_cvref_t<decltype(m)>::Type>) {
                    if (m.kind == Kind::positive && valueIn(me, m) <= 0.0)
                        return Melder_error("`{}' must be greater than 0.", nameOfLabel(m.label));
                    if (m.kind == Kind::natural && valueIn(me, m) < 1)
                        return Melder_error("`{}' must be a positive whole number.", nameOfLabel(m.label));
                }
                return true;
            };
            return (inRange(member) && ...);
        },
        members<S>());
}

}  // namespace settings
