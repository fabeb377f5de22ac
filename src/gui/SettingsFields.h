#pragma once

// The dialog of a settings struct and the worker that receives it, both from the struct's declaration
// (`sys/Settings.h`): its members become the dialog's fields in order, with the member initialisers as their
// defaults, and the dialog's values become the struct that the worker takes, after its `check`:
//
//     sounds.add("To Pitch (shs)...", 1,
//                convertEach<Sound>(dialog("Sound: To Pitch (shs)", help("Sound: To Pitch (shs)..."),
//                                          settingsFields<ShsPitchSettings>()),
//                                   withSettings<ShsPitchSettings>(Sound_to_Pitch_shs)));
//
// Fields of the dialog that are no member of the struct may stand before the settings' fields; they reach the
// worker first, in order, and the settings after them. A struct may have several declarations, as for dialogs that
// show a part of its members: `D` is then a type whose `declaration()` lists members of `S`.

#include "gui/CommandFields.h"
#include "sys/Settings.h"

#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace commands {

namespace detail {
/// The text of a member's default in its dialog, its value in `standard`.
template <class M, class S>
std::string shownDefault(const M &member, const S &standard) {
    using T = typename M::Type;
    const T value = settings::valueIn(standard, member);
    std::string text;
    if constexpr (std::is_floating_point_v<T>)
        text = member.shown.exponent ? exponentText(value) : defaultText(value, member.shown.decimals);
    else
        text = std::to_string(value);
    return text + std::string(member.shown.explanation);
}

template <class S, class T>
auto fieldOf(const settings::Member<S, T> &member, const S &defaults) {
    using settings::Kind;
    const T standard = defaults.*(member.member);
    if constexpr (std::is_same_v<T, double>) {
        return member.kind == Kind::positive ? positive(member.label, shownDefault(member, defaults))
                                             : real(member.label, shownDefault(member, defaults));
    } else if constexpr (std::is_same_v<T, long>) {
        return member.kind == Kind::natural ? natural(member.label, shownDefault(member, defaults))
                                            : integer(member.label, shownDefault(member, defaults));
    } else if constexpr (std::is_same_v<T, bool>) {
        return boolean(member.label, standard);
    } else {
        static_assert(std::is_enum_v<T>, "a member is a number, a truth or a choice");
        using settings::firstChoice;
        constexpr T first = firstChoice(T{});
        const long button = static_cast<long>(standard) - static_cast<long>(first) + 1;
        Field<T> field = choice<T, first>(member.label, button, member.choices);
        if (member.kind == Kind::optionMenu)
            field.spec = UiFieldSpec_optionMenu(member.label, button, member.choices);
        return field;
    }
}
template <class S, class T, size_t N>
Field<T> fieldOf(const settings::Element<S, T, N> &element, const S &defaults) {
    static_assert(std::is_same_v<T, long>, "an element is a whole number");
    return element.kind == settings::Kind::natural ? natural(element.label, shownDefault(element, defaults))
                                                   : integer(element.label, shownDefault(element, defaults));
}
template <class S>
LabelField fieldOf(const settings::Label &text, const S &) {
    return label(text.name, text.text);
}

/// `worker(me, extra..., settings)` after the settings' check, the settings made of the last values.
template <class S, class D, class W, class Object, class Values, size_t... E, size_t... I>
auto callWithSettings(const W &worker, Object &me, const Values &values, std::index_sequence<E...>,
                      std::index_sequence<I...>) {
    constexpr size_t extra = sizeof...(E);
    const S chosen = settings::fromValues<S, D>(std::get<extra + I>(values)...);
    using Result = decltype(worker(me, std::get<E>(values)..., chosen));
    if constexpr (std::is_void_v<Result>) {
        if (!chosen.check())
            return false;
        return worker(me, std::get<E>(values)..., chosen), true;
    } else {
        if (!chosen.check())
            return Result{};
        return worker(me, std::get<E>(values)..., chosen);
    }
}
}  // namespace detail

/// The dialog's fields for the members that `D` declares (those of `S` by default), and its labels, in order, with
/// the defaults of `settings::standardOf<S, D>()`.
template <class S, class D = S>
auto settingsFields() {
    const S standard = settings::standardOf<S, D>();
    return std::apply([&](const auto &...parts) { return fields(detail::fieldOf(parts, standard)...); },
                      D::declaration());
}

/// The worker of a row whose dialog ends in `settingsFields<S, D>()`: it receives the object, the values before the
/// settings' (a second object of a pair, the fields before), and the settings, which it gets only when their `check`
/// passes (a null result or false otherwise, with its message).
template <class S, class D = S, class W>
auto withSettings(W worker) {
    return [worker](auto &me, const auto &...values) {
        constexpr size_t declared = std::tuple_size_v<decltype(settings::members<D>())>;
        static_assert(sizeof...(values) >= declared, "the dialog ends in the settings' fields");
        return detail::callWithSettings<S, D>(worker, me, std::forward_as_tuple(values...),
                                              std::make_index_sequence<sizeof...(values) - declared>{},
                                              std::make_index_sequence<declared>{});
    };
}

}  // namespace commands
