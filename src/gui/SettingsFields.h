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
// worker first, in order, and the settings after them.

#include "gui/CommandFields.h"
#include "sys/Settings.h"

#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace commands {

namespace detail {
/// The text of a member's default in its dialog.
template <class S, class T>
std::string shownDefault(const settings::Member<S, T> &member) {
    const T value = S{}.*(member.member);
    std::string text;
    if constexpr (std::is_floating_point_v<T>)
        text = defaultText(value, member.shown.decimals);
    else
        text = std::to_string(value);
    return text + std::string(member.shown.explanation);
}

template <class S, class T>
auto fieldOf(const settings::Member<S, T> &member) {
    using settings::Kind;
    const T standard = S{}.*(member.member);
    if constexpr (std::is_same_v<T, double>) {
        return member.kind == Kind::positive ? positive(member.label, shownDefault(member))
                                             : real(member.label, shownDefault(member));
    } else if constexpr (std::is_same_v<T, long>) {
        return member.kind == Kind::natural ? natural(member.label, shownDefault(member))
                                            : integer(member.label, shownDefault(member));
    } else if constexpr (std::is_same_v<T, bool>) {
        return boolean(member.label, standard);
    } else {
        static_assert(std::is_enum_v<T>, "a member is a number, a truth or a choice");
        Field<T> field = choice<T>(member.label, static_cast<long>(standard) + 1, member.choices);
        if (member.kind == Kind::optionMenu)
            field.spec = UiFieldSpec_optionMenu(member.label, static_cast<long>(standard) + 1, member.choices);
        return field;
    }
}
inline LabelField fieldOf(const settings::Label &text) {
    return label("", text.text);
}

template <class S, class Extra, class Values>
struct SettingsCall;
template <class S, class... Extra, class... Values>
struct SettingsCall<S, std::tuple<Extra...>, std::tuple<Values...>> {
    template <class W, class Object>
    static auto call(const W &worker, Object &me, const Extra &...extra, const Values &...values) {
        const S chosen = settings::fromValues<S>(values...);
        using Result = decltype(worker(me, extra..., chosen));
        if constexpr (std::is_void_v<Result>) {
            if (!chosen.check())
                return false;
            return worker(me, extra..., chosen), true;
        } else {
            if (!chosen.check())
                return Result{};
            return worker(me, extra..., chosen);
        }
    }
};
}  // namespace detail

/// The dialog's fields for the declared members of `S`, and its labels, in order.
template <class S>
auto settingsFields() {
    return std::apply([](const auto &...parts) { return fields(detail::fieldOf(parts)...); }, S::declaration());
}

/// The worker of a row whose dialog holds `Extra...` and then `settingsFields<S>()`: it receives the object, the
/// extra values and the settings, which it gets only when their `check` passes (a null result or false otherwise,
/// with its message).
template <class S, class... Extra, class W>
auto withSettings(W worker) {
    return [worker](auto &me, const auto &...values) {
        using Values = decltype(settings::valuesOf(std::declval<const S &>()));
        static_assert(sizeof...(values) == sizeof...(Extra) + std::tuple_size_v<Values>,
                      "the dialog's values are the extra ones and then the settings'");
        return detail::SettingsCall<S, std::tuple<Extra...>, Values>::call(worker, me, values...);
    };
}

}  // namespace commands
