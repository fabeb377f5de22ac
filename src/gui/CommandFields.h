#pragma once

// The fields and dialogs of command rows. A row declares its dialog once, as a title, a Help page and typed fields;
// the values reach the command's worker typed and in order, and a dialog that shows values in force before it opens
// is given them typed as well, so that no handler reads or writes a field by its label:
//
//     dialog("Add pulse", noHelp(), real("Position (s)", "0.0"))  // a Dialog<double>
//
// The descriptions are plain data; the form is made from them on the command's first use.

#include "gui/UiForm.h"
#include "sys/Enumeration.h"

#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace commands {

// Fields

/// A default as a dialog shows it: the value with this many decimals, "75.0" or with none "75"; with a negative
/// number of decimals the fewest that give the value back, but at least one ("0.01", "50.0").
std::string defaultText(double value, int decimals);
/// The fewest digits that give the number back in the exponent form, the exponent without "+" and leading zeros
/// ("1e-5", "2.5e3").
std::string exponentText(double value);

/// A field of the dialog whose value reaches the worker as a `V`.
template <class V>
struct Field {
    UiFieldSpec spec;
    V (*read)(const UiField &field);
    /// Shows a value in the field of a built dialog.
    void (*write)(UiField &field, const V &value);
};

/// A text in the dialog, which reaches no worker.
struct LabelField {
    UiFieldSpec spec;
};

namespace detail {
inline double realOf(const UiField &f) {
    return f.realValue;
}
inline long integerOf(const UiField &f) {
    return f.integerValue;
}
inline bool booleanOf(const UiField &f) {
    return f.integerValue != 0;
}
inline std::string stringOf(const UiField &f) {
    return f.stringValue;
}
inline void showReal(UiField &f, const double &value) {
    UiField_setReal(f, value);
}
inline void showInteger(UiField &f, const long &value) {
    UiField_setInteger(f, value);
}
inline void showBoolean(UiField &f, const bool &value) {
    UiField_setInteger(f, value ? 1 : 0);
}
inline void showString(UiField &f, const std::string &value) {
    UiField_setString(f, value);
}
}  // namespace detail

inline Field<double> real(std::string_view label, std::string_view defaultText) {
    return {UiFieldSpec_real(label, defaultText), detail::realOf, detail::showReal};
}
/// A real number above 0.
inline Field<double> positive(std::string_view label, std::string_view defaultText) {
    return {UiFieldSpec_positive(label, defaultText), detail::realOf, detail::showReal};
}
inline Field<long> integer(std::string_view label, std::string_view defaultText) {
    return {UiFieldSpec_integer(label, defaultText), detail::integerOf, detail::showInteger};
}
/// A whole number above 0.
inline Field<long> natural(std::string_view label, std::string_view defaultText) {
    return {UiFieldSpec_natural(label, defaultText), detail::integerOf, detail::showInteger};
}
inline Field<std::string> word(std::string_view label, std::string_view defaultText) {
    return {UiFieldSpec_word(label, defaultText), detail::stringOf, detail::showString};
}
inline Field<std::string> sentence(std::string_view label, std::string_view defaultText) {
    return {UiFieldSpec_sentence(label, defaultText), detail::stringOf, detail::showString};
}
/// A text of several lines; `name` is the field's name.
inline Field<std::string> text(std::string_view name, std::string_view defaultText) {
    return {UiFieldSpec_text(name, defaultText), detail::stringOf, detail::showString};
}
/// A colour: the number 0 to 15 of a named colour, or a grey value between 0 and 1.
inline Field<double> colour(std::string_view label, std::string_view defaultText) {
    return {UiFieldSpec_colour(label, defaultText), detail::realOf, detail::showReal};
}
inline Field<bool> boolean(std::string_view label, bool defaultValue) {
    return {UiFieldSpec_boolean(label, defaultValue), detail::booleanOf, detail::showBoolean};
}
/// The 1-based number of the chosen button.
inline Field<long> radio(std::string_view label, long defaultButton, std::vector<std::string> buttons) {
    return {UiFieldSpec_radio(label, defaultButton, std::move(buttons)), detail::integerOf, detail::showInteger};
}
/// The 1-based number of the chosen item.
inline Field<long> optionMenu(std::string_view label, long defaultItem, std::vector<std::string> items) {
    return {UiFieldSpec_optionMenu(label, defaultItem, std::move(items)), detail::integerOf, detail::showInteger};
}
/// The text of the chosen button.
inline Field<std::string> radioText(std::string_view label, long defaultButton, std::vector<std::string> buttons) {
    return {UiFieldSpec_radio(label, defaultButton, std::move(buttons)),
            [](const UiField &f) { return f.options[static_cast<size_t>(f.integerValue - 1)].name; },
            detail::showString};
}
/// The button chosen as a value of `E`: the first button is `first` (by default `E(0)`), the next the value after it
/// and so on (with `long`, a code counted from 0).
template <class E, E first = E{}>
Field<E> choice(std::string_view label, long defaultButton, std::vector<std::string> buttons) {
    return {UiFieldSpec_radio(label, defaultButton, std::move(buttons)),
            [](const UiField &f) { return static_cast<E>(f.integerValue - 1 + static_cast<long>(first)); },
            [](UiField &f, const E &value) {
                UiField_setInteger(f, static_cast<long>(value) - static_cast<long>(first) + 1);
            }};
}
/// The item chosen in an option menu as a value of `E`, counted as `choice` counts its buttons.
template <class E>
Field<E> menuChoice(std::string_view label, long defaultItem, std::vector<std::string> items) {
    return {UiFieldSpec_optionMenu(label, defaultItem, std::move(items)),
            [](const UiField &f) { return static_cast<E>(f.integerValue - 1); },
            [](UiField &f, const E &value) { UiField_setInteger(f, static_cast<long>(value) + 1); }};
}
/// A value of an enumerated type by its names.
template <class E>
Field<E> enumeration(std::string_view label, const Enumeration &names, E defaultValue) {
    return {UiFieldSpec_enum(label, names, static_cast<long>(defaultValue)),
            [](const UiField &f) { return static_cast<E>(f.integerValue); },
            [](UiField &f, const E &value) { UiField_setInteger(f, static_cast<long>(value)); }};
}
/// The 1-based position of the chosen string.
inline Field<long> list(std::string_view label, std::vector<std::string> strings, long defaultPosition) {
    return {UiFieldSpec_list(label, std::move(strings), defaultPosition), detail::integerOf, detail::showInteger};
}
/// A line of text in the dialog; `name` is "" or "label".
inline LabelField label(std::string_view name, std::string_view text) {
    return {UiFieldSpec_label(name, text)};
}

/// A line of text in the dialog that tells something of the values in force, which `prefill` gives; the worker gets
/// the text too, and may ignore it.
inline Field<std::string> note(std::string_view name, std::string_view text) {
    return {UiFieldSpec_label(name, text), detail::stringOf, detail::showString};
}

/// In the values that a dialog shows before it opens: the field keeps what it shows.
struct Keep {};
inline constexpr Keep keep{};

// Dialogs

/// The manual page of a dialog's Help button; empty for none.
struct Help {
    std::string page;
};
inline Help help(std::string_view page) {
    return {std::string(page)};
}
inline Help noHelp() {
    return {};
}

/// Fields that go into dialogs together, in order: the pieces that many dialogs share. In `dialog(...)` a group
/// stands for its fields.
template <class... Parts>
struct Fields {
    std::tuple<Parts...> parts;
};

namespace detail {
template <class Part>
std::tuple<Part> partsOf(Part part) {
    return {std::move(part)};
}
template <class... Parts>
std::tuple<Parts...> partsOf(Fields<Parts...> group) {
    return std::move(group.parts);
}
template <class Tuple>
struct FieldsOf;
template <class... Parts>
struct FieldsOf<std::tuple<Parts...>> {
    using type = Fields<Parts...>;
};
}  // namespace detail

/// These fields and the fields of these groups, in order, as one group.
template <class... Parts>
auto fields(Parts... parts) {
    auto all = std::tuple_cat(detail::partsOf(std::move(parts))...);
    return typename detail::FieldsOf<decltype(all)>::type{std::move(all)};
}

/// A dialog whose fields give the values `V...` in order.
template <class... V>
struct Dialog {
    std::string title;
    Help help;
    std::vector<UiFieldSpec> specs;
    std::vector<long> valueFields;  ///< the 0-based field of each value
    std::tuple<V (*)(const UiField &)...> readers;
    std::tuple<void (*)(UiField &, const V &)...> writers;
    /// Looks at the values before the command does anything; none: every value that the fields take is welcome.
    std::function<bool(const V &...)> check;
};

namespace detail {
template <class V>
std::tuple<V> valueType(const Field<V> &);
std::tuple<> valueType(const LabelField &);
template <class... Parts>
using ValuesOf = decltype(std::tuple_cat(valueType(std::declval<Parts>())...));

template <class Tuple>
struct DialogOf;
template <class... V>
struct DialogOf<std::tuple<V...>> {
    using type = Dialog<V...>;
};

template <class V>
auto readerOf(const Field<V> &field) {
    return std::make_tuple(field.read);
}
inline std::tuple<> readerOf(const LabelField &) {
    return {};
}
template <class V>
auto writerOf(const Field<V> &field) {
    return std::make_tuple(field.write);
}
inline std::tuple<> writerOf(const LabelField &) {
    return {};
}
template <class V>
void noteValueField(std::vector<long> &valueFields, long index, const Field<V> &) {
    valueFields.push_back(index);
}
inline void noteValueField(std::vector<long> &, long, const LabelField &) {}

template <class... Parts>
auto dialogOf(std::string_view title, Help help, const Parts &...parts) -> typename DialogOf<ValuesOf<Parts...>>::type {
    typename DialogOf<ValuesOf<Parts...>>::type result;
    result.title = std::string(title);
    result.help = std::move(help);
    long index = 0;
    ((result.specs.push_back(parts.spec), noteValueField(result.valueFields, index++, parts)), ...);
    result.readers = std::tuple_cat(readerOf(parts)...);
    result.writers = std::tuple_cat(writerOf(parts)...);
    return result;
}
}  // namespace detail

/// The dialog titled `title` with these fields (and groups of fields) in order.
template <class... Parts>
auto dialog(std::string_view title, Help help, Parts... parts) {
    return std::apply([&](const auto &...all) { return detail::dialogOf(title, std::move(help), all...); },
                      fields(std::move(parts)...).parts);
}

/// The dialog, whose values `check(values...)` looks at before the command does anything with them: values that it
/// refuses (false, with the reason on the error stack) fail the command with that reason alone.
template <class... V, class F>
Dialog<V...> checked(Dialog<V...> dialog, F check) {
    dialog.check = std::move(check);
    return dialog;
}

}  // namespace commands
