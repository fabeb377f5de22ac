/*
 * Checks how a settings struct with a static declaration() becomes a dialog, and how the values of
 * that dialog become the struct again. The declaration ties members to labels and field types, the
 * member initialisers give the defaults, and check() decides whether a worker is called. Labels
 * take a place in the dialog but carry no value, so field numbers and worker arguments run
 * differently. The structs below vary the first code of an enum and the source of the defaults.
 */
#include "gui/SettingsFields.h"
#include "support/Messages.h"
#include "sys/Numbers.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The codes start at 0 while dialog choices count from 1, so square, code 1, is choice 2.
enum class Shape { round, square, flat };

enum class Level { low = 1, middle = 2, high = 3 };
// Tells the settings code which enumerator belongs to the first button. It is found through the
// namespace of its argument, so it has to stay in the namespace of Level.
constexpr Level firstChoice(Level) {
    return Level::low;
}

struct Coded {
    Level level = Level::high;
    double tolerance = 1e-5;
    static auto declaration() {
        using S = Coded;
        return std::tuple(settings::radio(&S::level, "Level", {"Low", "Middle", "High"}),
                          settings::real(&S::tolerance, "Tolerance", {.exponent = true}));
    }
    bool check() const { return true; }
};

struct Sample {
    // A real field accepts 0, here shown as "0.0 (= auto)"; the window below is a positive field
    // and refuses it.
    double step = 0.0;
    double window = 0.04;
    double factor = 0.84;
    long count = 15;
    Shape shape = Shape::square;
    bool smooth = true;
    // Left out of the declaration on purpose of the tests below: it has to come through a dialog
    // unchanged, as 7.0.
    double notInTheDialog = 7.0;

    static auto declaration() {
        using S = Sample;
        return std::tuple(settings::real(&S::step, "Time step (s)", {.explanation = " (= auto)"}),
                          settings::positive(&S::window, "Window length (s)", {.decimals = 3}),
                          settings::label("Details"), settings::positive(&S::factor, "Factor (<=1)"),
                          settings::natural(&S::count, "Number of points"),
                          settings::optionMenu(&S::shape, "Shape", {"Round", "Square", "Flat"}),
                          settings::boolean(&S::smooth, "Smooth"));
    }
    bool check() const {
        // The ranges of the declared fields come first, so the comparison of step and window is
        // reached with values that are each acceptable by themselves.
        if (!settings::checkRanges(*this))
            return false;
        // A relation between two members, which no single field can check: step 0.5 with the
        // default window 0.04 is refused.
        if (step > window)
            return Melder_error("The time step cannot exceed the window.");
        return true;
    }
};

TEST(SettingsFields, TheDialogComesFromTheDeclarationInOrderWithTheMemberInitialisersAsDefaults) {
    const auto dialog = commands::dialog("Sample", commands::noHelp(), commands::settingsFields<Sample>());
    // For a label the text stands in defaultText and label stays empty. The integer matters for
    // the menu and the boolean, the text for the numeric fields.
    struct Expected {
        UiFieldType type;
        const char *label, *defaultText;
        long defaultInteger;
    };
    const Expected expected[] = {
        {UI_REAL, "Time step (s)", "0.0 (= auto)", 0},
        {UI_POSITIVE, "Window length (s)", "0.040", 0},
        {UI_LABEL, "", "Details", 0},
        {UI_POSITIVE, "Factor (<=1)", "0.84", 0},
        {UI_NATURAL, "Number of points", "15", 0},
        {UI_OPTIONMENU, "Shape", "", 2},
        {UI_BOOLEAN, "Smooth", "", 1},
    };
    // The loop indexes both lists with one counter, so a difference in length has to end the test
    // here.
    ASSERT_EQ(dialog.specs.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dialog.specs[i].type, expected[i].type);
        EXPECT_EQ(dialog.specs[i].type == UI_LABEL ? dialog.specs[i].defaultText : dialog.specs[i].label,
                  expected[i].type == UI_LABEL ? expected[i].defaultText : expected[i].label);
        // A menu and a boolean keep their default as a number: square is choice 2 and true is 1.
        const bool numbered = expected[i].type == UI_OPTIONMENU || expected[i].type == UI_BOOLEAN;
        if (numbered) {
            EXPECT_EQ(dialog.specs[i].defaultInteger, expected[i].defaultInteger);
        } else if (expected[i].type != UI_LABEL) {
            EXPECT_EQ(dialog.specs[i].defaultText, expected[i].defaultText);
        }
    }
    EXPECT_EQ(dialog.specs[5].options, (std::vector<std::string>{"Round", "Square", "Flat"}));
    // Lists the positions of the fields with a value. Position 2 is missing because the label
    // "Details" stands there.
    EXPECT_EQ(dialog.valueFields, (std::vector<long>{0, 1, 3, 4, 5, 6}));
}

TEST(SettingsFields, ShownDefaultsAreTheFewestDigitsThatGiveTheNumberBack) {
    // With -1 decimals the text has as many digits as the number needs, and a whole number still
    // gets ".0". A count of decimals fixes the length instead: 0.04 with 3 gives "0.040".
    for (const auto &[value, text] : std::vector<std::pair<double, std::string>>{
             {50.0, "50.0"}, {0.01, "0.01"}, {1250.0, "1250.0"}, {4.863, "4.863"}, {1e-300, "1e-300"}, {0.0, "0.0"}})
        EXPECT_EQ(commands::defaultText(value, -1), text);
    EXPECT_EQ(commands::defaultText(75.0, 1), "75.0");
    EXPECT_EQ(commands::defaultText(0.04, 3), "0.040");
    // The exponent form has no ".0" and no plus sign: 1.0 gives "1e0" and 2500 gives "2.5e3".
    for (const auto &[value, text] : std::vector<std::pair<double, std::string>>{
             {1e-5, "1e-5"}, {2.5e3, "2.5e3"}, {1e-300, "1e-300"}, {1.0, "1e0"}, {0.0, "0e0"}, {-3e10, "-3e10"}})
        EXPECT_EQ(commands::exponentText(value), text);
}

TEST(SettingsFields, TheWorkerGetsTheValuesAsTheStructOnlyWhenItsCheckPasses) {
    Sample received;
    int calls = 0;
    // The wrapped worker takes the object, then any arguments of its own such as the name, then
    // one value per declared field in the order of the declaration.
    const auto worker = commands::withSettings<Sample>(
        [&](int &object, const std::string &name, const Sample &chosen) -> std::unique_ptr<int> {
            ++calls, received = chosen;
            EXPECT_EQ(name, "extra");
            return std::make_unique<int>(object);
        });
    int object = 3;
    // Six values for seven declared fields, since the label takes none.
    auto result = worker(object, std::string("extra"), 0.01, 0.03, 0.5, 20L, Shape::flat, false);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, 3);
    EXPECT_EQ(received.step, 0.01);
    EXPECT_EQ(received.window, 0.03);
    EXPECT_EQ(received.factor, 0.5);
    EXPECT_EQ(received.count, 20);
    EXPECT_EQ(received.shape, Shape::flat);
    EXPECT_FALSE(received.smooth);
    EXPECT_EQ(received.notInTheDialog, 7.0) << "an undeclared member keeps its default";
    EXPECT_EQ(settings::valuesOf(received), std::tuple(0.01, 0.03, 0.5, 20L, Shape::flat, false));

    struct Refused {
        Sample settings;
        const char *message;
    };
    // Each case changes one member from its default, so one rule at a time fails. The message
    // names the field without the part in parentheses: "Window length (s)" becomes `Window
    // length'.
    for (const Refused &refused : {Refused{{.window = 0.0}, "`Window length' must be greater than 0."},
                                   Refused{{.factor = -1.0}, "`Factor' must be greater than 0."},
                                   Refused{{.count = 0}, "`Number of points' must be a positive whole number."},
                                   Refused{{.step = 0.5}, "The time step cannot exceed the window."}}) {
        const Sample &s = refused.settings;
        EXPECT_FALSE(worker(object, std::string("extra"), s.step, s.window, s.factor, s.count, s.shape, s.smooth));
        EXPECT_EQ(takeError(), std::string(refused.message) + "\n");
    }
    // The count is still 1: none of the four refused calls reached the worker.
    EXPECT_EQ(calls, 1);
    // As the dialog's own check, an undefined number is no number at or below 0.
    EXPECT_TRUE((Sample{.window = NUMundefined}.check()));
}

TEST(SettingsFields, AChoiceMayBeginAtACodeOtherThanZero) {
    enum class Scale { hertz = 1, bark = 2, mel = 3 };
    // The second template argument is the enumerator of the first choice, so choice 3 reads as
    // code 1 + 3 - 1 = 3, mel. The 2 is the default choice.
    const auto field = commands::choice<Scale, Scale::hertz>("Unit", 2, {"Hertz", "Bark", "mel"});
    UiField chosen;
    chosen.integerValue = 3;
    EXPECT_EQ(field.read(chosen), Scale::mel);
    chosen.integerValue = 1;
    EXPECT_EQ(field.read(chosen), Scale::hertz);
    EXPECT_EQ(field.spec.defaultInteger, 2);
}

TEST(SettingsFields, ADeclaredChoiceBeginsAtTheEnumsFirstChoice) {
    const auto dialog = commands::dialog("Coded", commands::noHelp(), commands::settingsFields<Coded>());
    ASSERT_EQ(dialog.specs.size(), 2u);
    EXPECT_EQ(dialog.specs[0].defaultInteger, 3) << "high is the third button";
    EXPECT_EQ(dialog.specs[1].defaultText, "1e-5");
    const auto field = std::get<0>(commands::settingsFields<Coded>().parts);
    UiField chosen;
    chosen.integerValue = 1;
    EXPECT_EQ(field.read(chosen), Level::low);
}

/// A dialog that shows a part of `Sample` for the round shape only, with a default count of its own, under a label
/// field of a name.
struct RoundSample {
    // Replaces the initialisers of Sample as the source of defaults. Members not named here, such
    // as window, keep those initialisers.
    static Sample standard() { return {.count = 5, .shape = Shape::round}; }
    static auto declaration() {
        using S = Sample;
        return std::tuple(settings::label("Round ones", "Heading"), settings::natural(&S::count, "Number of points"));
    }
};

TEST(SettingsFields, ADeclarationMayStartFromSettingsOfItsOwn) {
    const auto dialog = commands::dialog("Round", commands::noHelp(), commands::settingsFields<Sample, RoundSample>());
    ASSERT_EQ(dialog.specs.size(), 2u);
    EXPECT_EQ(dialog.specs[0].label, "Heading");
    EXPECT_EQ(dialog.specs[0].defaultText, "Round ones");
    EXPECT_EQ(dialog.specs[1].defaultText, "5");
    // One value is enough, because the heading carries none and count is the one declared member.
    const Sample chosen = settings::fromValues<Sample, RoundSample>(8L);
    EXPECT_EQ(chosen.count, 8);
    EXPECT_EQ(chosen.shape, Shape::round) << "an undeclared member as the declaration starts it";
    EXPECT_EQ(chosen.window, 0.04) << "and else as the struct's initialiser";
    const auto shapeOf = commands::withSettings<Sample, RoundSample>([](int, const Sample &s) { return s.shape; });
    int object = 0;
    EXPECT_EQ(shapeOf(object, 8L), Shape::round);
}

}  // namespace
