/*
 * Builds the commands of the Margins and World menus of the Picture window, plus the Axes and
 * Viewport text commands that are handed out as single handles. Each command pairs a dialog with a
 * function whose parameters follow the dialog's fields in order; labels contribute no value.
 * Functions given to `draw` receive the `Graphics` and open no frame themselves, while those given
 * to `withDialog` check their input first and then call `beginDrawing`, `endDrawing` and
 * `lirbo_updateSelection` on their own. Shapes and texts in world coordinates are wrapped in
 * `inner`, whereas margin commands are passed on unwrapped. The measuring commands draw nothing:
 * they prepare the current `Graphics` from the module's pen settings and selection and report a
 * number.
 */
#include "shell/PictureCommands.h"

#include "formula/Formula.h"
#include "graphics/Marks.h"
#include "graphics/Primitives.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "shell/Commands.h"
#include "shell/Picture.h"
#include "sys/Array.h"
#include "sys/Data.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/melder/Info.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <initializer_list>
#include <span>
#include <string>

using namespace commands;

// Declared before the struct, because the definition further down needs the complete type. The
// `extern` also gives the constant external linkage, which a `const` at namespace scope would
// otherwise lack.
extern const ClassRecord classLirboPictureFunction;

/// What "Draw function..." gives its formula: the x of each column, and the attributes of a sampled function.
struct LirboPictureFunction : Data {
    THING_CLASS(LirboPictureFunction)
    LirboPictureFunction() = default;
    // Not copyable: `drawFunction` gives the address of its one local object to the compiled
    // formula, which depends on that object staying in place.
    LirboPictureFunction(const LirboPictureFunction &) = delete;
    LirboPictureFunction &operator=(const LirboPictureFunction &) = delete;

    // These are the edges of the window even when the function is sampled over a narrower range.
    // `xmin` is greater than `xmax` when the axes run backwards, which the Axes command permits.
    double xmin = 0.0, xmax = 0.0;  ///< the horizontal range of the world window
    // Negative when the sampling runs from right to left.
    double dx = 0.0;                ///< the step between columns
    double x1 = 0.0;                ///< the x of column 1
    long nx = 0;                    ///< the number of columns

    std::optional<double> queryXmin() const override { return xmin; }
    std::optional<double> queryXmax() const override { return xmax; }
    std::optional<double> queryNx() const override { return static_cast<double>(nx); }
    std::optional<double> queryDx() const override { return dx; }
    // Columns count from 1, so column 1 gives `x1` itself and column `nx` gives the end of the
    // range, apart from rounding. Sampling 0 to 1 in 5 columns gives a `dx` of 0.25, and column 3
    // lies at 0 + 2 * 0.25 = 0.5.
    std::optional<double> xOfColumn(long column) const override { return x1 + static_cast<double>(column - 1) * dx; }
};

// `constinit` makes the compiler insist on constant initialization, so the record is ready before
// any dynamic initializer in another translation unit could use it.
constinit const ClassRecord classLirboPictureFunction =
    ClassRecord::of<LirboPictureFunction, Data>({.text = false, .binary = false});

namespace {

constexpr const char *PICTURE = "Picture";

/// A whole number of a dialog as the `int` of a `Graphics` operation; beyond its range, the nearest limit.
int toInt(long value) {
    // Clamping comes before the cast because a plain narrowing would wrap: where `long` has 64
    // bits, 4294967298 would turn into 2, while here it becomes 2147483647. Where `long` is as
    // wide as `int`, the clamp changes nothing.
    return static_cast<int>(std::clamp(value, static_cast<long>(INT_MIN), static_cast<long>(INT_MAX)));
}

/// The drawing inside the inner viewport.
template <class F>
auto inner(F draw) {
    // `draw` is captured by value, since the returned function is stored in a command and runs
    // long after this call has ended. The viewport has to be restored after the drawing, or
    // whatever follows in the same frame would still be placed inside the margins.
    return [draw](Graphics &g, const auto &...values) {
        Graphics_setInnerViewport(g);
        draw(g, values...);
        Graphics_restoreOuterViewport(g);
    };
}

/// Sets the paint of a colour field: a whole part of 1 to 15 is that colour code, a whole part of 0 a grey (0 black,
/// 1 white). Other codes, which no colour table holds, paint black, as the screen shows them. True for a grey.
bool setPaint(Graphics &g, double colour) {
    // The floor decides between grey and colour: 0.5 floors to 0 and is a grey, 3.7 floors to 3
    // and is colour code 3. A value such as -0.2 floors to -1 rather than 0, so it ends up black
    // instead of as a grey outside the range.
    const double code = std::floor(colour);
    if (code == 0.0) {
        Graphics_setGrey(g, colour);
        return true;
    }
    // The range is tested on the `double`, before the cast, because converting a value that does
    // not fit an `int` is undefined. A NaN fails both comparisons and so paints black.
    const bool known = code >= 1.0 && code < Graphics_NUMBER_OF_COLOURS;
    Graphics_setColour(g, known ? static_cast<int>(code) : Graphics_BLACK);
    return false;
}

/// The shape painted with the colour field that precedes its values; black again after a grey.
template <class F>
auto painted(F paint) {
    // The colour comes first because the dialogs of the paint commands list their colour field
    // first; the remaining values go to the shape unchanged. With 0.5 the sequence is grey 0.5,
    // the shape, grey 0. After a colour code no reset is done here.
    return [paint](Graphics &g, double colour, const auto &...values) {
        const bool grey = setPaint(g, colour);
        paint(g, values...);
        if (grey)
            Graphics_setGrey(g, 0.0);
    };
}

// ---- the margins ----

using SideText = void (*)(Graphics &, bool, std::string_view);
using SideMarksEvery = void (*)(Graphics &, double, double, bool, bool, bool);
using SideMarks = void (*)(Graphics &, int, bool, bool, bool);
using SideMark = void (*)(Graphics &, double, bool, bool, bool, std::string_view);

// What differs between the four margins, so that one builder can serve all sides. The command
// builders keep a pointer to the `Side` they are given, or copy a function pointer out of it, so a
// `Side` must have static storage: a temporary one would leave a stored command with a dangling
// pointer.
struct Side {
    const char *name;
    bool vertical;  ///< its marks lie along the vertical axis
    bool far;       ///< the default of its text's "Far"
    SideText text;
    SideMarksEvery marksEvery;
    // The plain and the logarithmic member of each pair share one type, so swapping them in an
    // initializer compiles without complaint. Keep the order of the initializers below equal to
    // the order of these members.
    SideMarks marks, logarithmicMarks;
    SideMark mark, logarithmicMark;
};

constexpr Side LEFT{"left",
                    true,
                    true,
                    Graphics_textLeft,
                    Graphics_marksLeftEvery,
                    Graphics_marksLeft,
                    Graphics_marksLeftLogarithmic,
                    Graphics_markLeft,
                    Graphics_markLeftLogarithmic};
constexpr Side RIGHT{"right",
                     true,
                     true,
                     Graphics_textRight,
                     Graphics_marksRightEvery,
                     Graphics_marksRight,
                     Graphics_marksRightLogarithmic,
                     Graphics_markRight,
                     Graphics_markRightLogarithmic};
constexpr Side BOTTOM{"bottom",
                      false,
                      true,
                      Graphics_textBottom,
                      Graphics_marksBottomEvery,
                      Graphics_marksBottom,
                      Graphics_marksBottomLogarithmic,
                      Graphics_markBottom,
                      Graphics_markBottomLogarithmic};
// The one side whose text is not "Far" by default.
constexpr Side TOP{"top",
                   false,
                   false,
                   Graphics_textTop,
                   Graphics_marksTopEvery,
                   Graphics_marksTop,
                   Graphics_marksTopLogarithmic,
                   Graphics_markTop,
                   Graphics_markTopLogarithmic};

/// Whether a mark's position lies within the window's range along the side, or outside it by at most 1 percent of
/// that range; on a logarithmic axis the range is that of the values whose logarithms the window holds. The window is
/// read in a drawing frame of its own, which draws nothing.
bool positionFits(const Side &side, double position, bool logarithmic) {
    // The frame is closed again before the range is tested, so a refused position leaves no frame
    // open, and an accepted one lets the caller open its own.
    beginDrawing();
    const Graphics_Viewport window = Graphics_getWindow(pictureGraphics());
    endDrawing();
    // The window may run backwards, as with a left edge of 1 and a right edge of 0, so the two
    // ends are sorted before they are compared.
    const double a = side.vertical ? window.y1 : window.x1, b = side.vertical ? window.y2 : window.x2;
    // The tolerance absorbs rounding in positions meant to lie on an edge. For a window of 0 to 1
    // it is 0.01, so -0.01 to 1.01 is accepted, although the message names just 0 and 1.
    const double min = std::min(a, b), max = std::max(a, b), tolerance = 0.01 * (max - min);
    if (logarithmic) {
        // The tolerance is taken in the logarithms and then raised to a power of ten. A window of
        // 1 to 3 has a tolerance of 0.02 and accepts about 9.55 to 1047, while the message says 10
        // and 1000. Both bounds are positive, so zero and negative positions are refused without a
        // separate test.
        if (position < std::pow(10.0, min - tolerance) || position > std::pow(10.0, max + tolerance))
            return Melder_error("`Position' must be between {:.15g} and {:.15g}.", std::pow(10.0, min),
                                std::pow(10.0, max));
    } else if (position < min - tolerance || position > max + tolerance) {
        return Melder_error("`Position' must be between {:.15g} and {:.15g}.", min, max);
    }
    return true;
}

// The two fields, a flag and a text, match the parameters of `SideText` after the `Graphics`, so
// the side's function can be passed on as it is.
CommandHandle textCommand(const Side &side) {
    const std::string name = side.name;
    return draw(dialog("Lirbo picture: Text " + name, help("Text left/right/top/bottom..."), boolean("Far", side.far),
                       text("text", "")),
                side.text);
}

// The fields must stay in the order of `SideMarksEvery`: units, distance, then the flags for
// numbers, ticks and dotted lines. The neighbouring flags are all `bool`, so exchanging two of
// them would compile and quietly swap their meaning.
CommandHandle marksEveryCommand(const Side &side) {
    const std::string title = std::string("Marks ") + side.name + " every...";
    return draw(dialog("Lirbo picture: " + title, help("Marks left/right/top/bottom every..."),
                       positive("Units", "1.0"), positive("Distance", "0.1"), boolean("Write numbers", true),
                       boolean("Draw ticks", true), boolean("Draw dotted lines", true)),
                side.marksEvery);
}

// Uses `withDialog` instead of `draw`, because the position has to be accepted before the
// drawing's own frame is opened. One builder serves both axes kinds: `logarithmic` selects the
// title, the help page, the range test and the drawing function, which have to agree.
CommandHandle oneMarkCommand(const Side &side, bool logarithmic) {
    const std::string what = std::string(logarithmic ? "One logarithmic mark " : "One mark ") + side.name;
    return withDialog(
        dialog(
            "Lirbo picture: " + what,
            help(logarithmic ? "One logarithmic mark left/right/top/bottom..." : "One mark left/right/top/bottom..."),
            real("Position", "0.0"), boolean("Write number", true), boolean("Draw tick", true),
            boolean("Draw dotted line", true), label("", "Draw text:"), text("text", "")),
        [side = &side, logarithmic](double position, bool number, bool tick, bool dottedLine, const std::string &text) {
            // The error has been reported by `positionFits`; returning false makes the command
            // fail without drawing the mark.
            if (!positionFits(*side, position, logarithmic))
                return false;
            beginDrawing();
            (logarithmic ? side->logarithmicMark : side->mark)(pictureGraphics(), position, number, tick, dottedLine,
                                                               text);
            endDrawing();
            lirbo_updateSelection();
            return true;
        });
}

// Also built with `withDialog`, so that a number out of range is refused before anything is drawn.
CommandHandle marksCommand(const Side &side) {
    const std::string name = side.name;
    return withDialog(dialog("Lirbo picture: Marks " + name, help("Marks left/right/top/bottom..."),
                             natural("Number of marks", "6"), boolean("Write numbers", true),
                             boolean("Draw ticks", true), boolean("Draw dotted lines", true)),
                      [side = &side](long numberOfMarks, bool numbers, bool ticks, bool dottedLines) {
                          // The limits are tested on the `long` as entered, before `toInt` narrows
                          // it; a huge number is therefore refused and not silently reduced. The
                          // casts to `bool` give all returns of the lambda the same type, which
                          // its deduced return type requires.
                          if (numberOfMarks < 2)
                              return static_cast<bool>(Melder_error("`Number of marks' must be at least 2."));
                          if (numberOfMarks > Graphics_maximumNumberOfMarks)
                              return static_cast<bool>(
                                  Melder_error("`Number of marks' must be at most {}.", Graphics_maximumNumberOfMarks));
                          beginDrawing();
                          side->marks(pictureGraphics(), toInt(numberOfMarks), numbers, ticks, dottedLines);
                          endDrawing();
                          lirbo_updateSelection();
                          return true;
                      });
}

CommandHandle logarithmicMarksCommand(const Side &side) {
    const std::string name = side.name;
    return draw(dialog("Lirbo picture: Logarithmic marks " + name, help("Logarithmic marks left/right/top/bottom..."),
                       natural("Marks per decade", "3"), boolean("Write numbers", true), boolean("Draw ticks", true),
                       boolean("Draw dotted lines", true)),
                [side = &side](Graphics &g, long perDecade, bool numbers, bool ticks, bool dottedLines) {
                    // The lambda exists to narrow the `long` of the dialog to the `int` of
                    // `SideMarks`. Unlike the plain marks, this number has no upper limit here, so
                    // a value beyond `int` is clamped.
                    side->logarithmicMarks(g, toInt(perDecade), numbers, ticks, dottedLines);
                });
}

// ---- texts ----

/// The font codes of the choices of "Text special...".
constexpr int SPECIAL_FONTS[] = {Graphics_TIMES, Graphics_NEWCENTURYSCHOOLBOOK, Graphics_HELVETICA, Graphics_COURIER};

/// Sets the alignment that the choices of a dialog stand for: 1 left or bottom, 2 centre or half, 3 right or top.
void setAlignmentChosen(Graphics &g, long horizontal, long vertical) {
    // Subtracting 1 turns a choice into an enumerator: choice 2 becomes value 1, centre or half.
    // This relies on both enumerations being numbered from 0 in the order in which the dialogs
    // list their choices.
    Graphics_setTextAlignment(g, static_cast<Graphics_HorizontalAlignment>(toInt(horizontal - 1)),
                              static_cast<Graphics_VerticalAlignment>(toInt(vertical - 1)));
}

/// A rotation in degrees, or with a ";" the device direction of the world vector dx;dy.
void setRotation(Graphics &g, const std::string &rotation) {
    // "45" has no semicolon and is an angle; "1;2" is split at the first semicolon into dx = 1 and
    // dy = 2. A direction depends on how the world maps to the page, so the viewport must be set
    // before this is called: with a window of 1 by 1 on an inner viewport of 5 by 3 inches, "1;1"
    // slopes about 31 degrees, not 45.
    const size_t semicolon = rotation.find(';');
    if (semicolon == std::string::npos)
        Graphics_setTextRotation(g, Melder_atof(rotation));
    else
        Graphics_setTextRotationFromDirection(g, Melder_atof(std::string_view(rotation).substr(0, semicolon)),
                                              Melder_atof(std::string_view(rotation).substr(semicolon + 1)));
}

bool textSpecial(double x, long horizontalAlignment, double y, long verticalAlignment, long font, long size,
                 const std::string &rotation, const std::string &text) {
    // The text's own font and size are for this text only.
    const int savedFont = Graphics_getFont(pictureGraphics()), savedSize = Graphics_getFontSize(pictureGraphics());
    // The font and size above are read before this call, so what is put back at the end is what
    // was current before the frame was opened.
    beginDrawing();
    Graphics &g = pictureGraphics();
    setAlignmentChosen(g, horizontalAlignment, verticalAlignment);
    // Must precede `setRotation`, which for a "dx;dy" rotation works out the direction on the page
    // from the viewport in force.
    Graphics_setInnerViewport(g);
    // The choices follow the order of the dialog, not that of the font codes, hence the table:
    // choice 1 takes element 0, Times. The clamp keeps the index within the four elements.
    Graphics_setFont(g, SPECIAL_FONTS[std::clamp(font, 1L, 4L) - 1]);
    Graphics_setFontSize(g, size);
    setRotation(g, rotation);
    Graphics_text(g, x, y, text);
    Graphics_setFont(g, savedFont);
    Graphics_setFontSize(g, savedSize);
    // The rotation goes back to 0 and not to a saved value; `lirbo_picture_viewportTextCommand`
    // leaves it at 0 in the same way.
    Graphics_setTextRotation(g, 0.0);
    Graphics_restoreOuterViewport(g);
    endDrawing();
    lirbo_updateSelection();
    return true;
}

// ---- a function ----

bool drawFunction(double from, double to, long n, const std::string &formula) {
    // Fewer than two points make no curve, and n = 1 would divide by zero in the step below. This
    // counts as success with nothing drawn.
    if (n < 2)
        return lirbo_updateSelection(), true;
    const Graphics_Viewport window = Graphics_getWindow(pictureGraphics());
    // Equal ends, such as the default of 0 and 0, stand for the whole width of the window. The
    // sampling then takes over the window's direction, including a reversed one.
    if (from == to)
        from = window.x1, to = window.x2;
    // Declared before the compiled formula, which holds on to its address; locals are destroyed in
    // reverse order, so the formula goes first.
    LirboPictureFunction function;
    function.xmin = window.x1, function.xmax = window.x2;
    // `n` counts points, not intervals, hence the division by n - 1. From 0 to 2 with 5 points the
    // step is 0.5 and the columns lie at 0, 0.5, 1, 1.5 and 2.
    function.nx = n, function.x1 = from, function.dx = (to - from) / static_cast<double>(n - 1);
    Array<float> y(n);
    Owned<Formula> program = Formula_compile(nullptr, &function, formula, FormulaType::NUMERIC, true);
    if (!program)
        return false;
    // All values are computed before the frame is opened, so a formula that fails to compile or to
    // run leaves the page as it was. The formula sees one row, with `i` as the column from which
    // it gets its x.
    for (long i = 1; i <= n; i++) {
        double value;
        if (!Formula_run(*program, 1, i, &value, nullptr))
            return false;
        y[i] = static_cast<float>(value);
    }
    beginDrawing();
    inner([&](Graphics &g) {
        // `y` is filled from 1 to n, while the span over the same values counts from 0, hence the
        // range 0 to n - 1. Capturing by reference is fine because the function made by `inner` is
        // called at once and not stored.
        Graphics_function(g, std::span<const float>(y.data(), static_cast<size_t>(n)), 0, n - 1, from, to);
    })(pictureGraphics());
    endDrawing();
    lirbo_updateSelection();
    return true;
}

// ---- measuring ----

/// The current `Graphics` prepared as a drawing would prepare it, without a group mark: the module's font (for
/// texts), its font size and the selection, then the inner viewport, in which `compute` measures; the world window
/// stays.
template <class F>
double measured(bool ofText, F compute) {
    // The result is what would hold for the next drawing, so the settings are taken from the
    // module's state and not from whatever the `Graphics` was last used for.
    Graphics &g = pictureGraphics();
    const PictureState &state = lirbo_picture_state();
    // Distances do not depend on the typeface, so they leave it alone. The size below is needed
    // for them too, because it determines the margins.
    if (ofText)
        Graphics_setFont(g, state.font);
    // Size and selection must both be set before the inner viewport is derived from them. At 10
    // points the side margins are 10 * 4.2 / 72 = 0.583 inches, so a selection 6 inches wide
    // leaves 4.833 inches. With a window of 0 to 1, a distance of 10 mm (0.394 inches) then
    // measures about 0.0815.
    Graphics_setFontSize(g, state.fontSize);
    Graphics_setViewport(g, state.x1, state.x2, state.y1, state.y2);
    Graphics_setInnerViewport(g);
    // Computed while the inner viewport is in force; after the restore the scale would be that of
    // the whole selection.
    const double result = compute(g);
    Graphics_restoreOuterViewport(g);
    return result;
}

/// A measuring command: `compute(graphics, values...)` goes to the Info window, in millimetres or world coordinates.
template <class... V, class F>
CommandHandle measuring(Dialog<V...> dialog, bool ofText, bool millimetres, F compute) {
    return withDialog(std::move(dialog), [=](const V &...values) {
        // The outer function keeps copies of the flags and of `compute`, because it is stored with
        // the command. The inner one may refer to the values, as `measured` calls it before
        // returning.
        const double result = measured(ofText, [&](Graphics &g) { return compute(g, values...); });
        // `millimetres` merely adds the unit; it converts nothing, so `compute` must already
        // deliver millimetres when it is set. Seventeen significant digits are enough to read the
        // same `double` back.
        if (millimetres)
            Melder_information("{:.17g} mm", result);
        else
            Melder_information("{:.17g}", result);
        lirbo_updateSelection();
        return true;
    });
}

// Adds its rows to the World menu it is given. In each call of `measuring`, the first flag says
// whether the typeface matters and the second whether the result is in millimetres; the second has
// to match the unit of the function that follows it.
void addMeasureMenu(const MenuRows &world) {
    world.header("Measure");
    world.add(
        "Horizontal mm to wc...", 1,
        measuring(dialog("Compute horizontal distance in world coordinates", noHelp(), real("Distance (mm)", "10.0")),
                  false, false, Graphics_horizontalMmToWc));
    world.add("Horizontal wc to mm...", 1,
              measuring(dialog("Compute horizontal distance in millimetres", noHelp(), real("Distance (wc)", "0.1")),
                        false, true, Graphics_horizontalWcToMm));
    world.add(
        "Vertical mm to wc...", 1,
        measuring(dialog("Compute vertical distance in world coordinates", noHelp(), real("Distance (mm)", "10.0")),
                  false, false, Graphics_verticalMmToWc));
    world.add("Vertical wc to mm...", 1,
              measuring(dialog("Compute vertical distance in millimetres", noHelp(), real("Distance (wc)", "1.0")),
                        false, true, Graphics_verticalWcToMm));
    world.header("-- text measure --", 1);
    world.add("Text width (wc)...", 1,
              measuring(dialog("Text width in world coordinates", noHelp(), text("text", "Hello world")), true, false,
                        Graphics_textWidth));
    world.add("Text width (mm)...", 1,
              measuring(dialog("Text width in millimetres", noHelp(), text("text", "Hello world")), true, true,
                        [](Graphics &g, const std::string &text) {
                            // The width comes out in world coordinates and is converted with the
                            // horizontal scale. Both calls run within one `measured`, hence in the
                            // same viewport and window.
                            return Graphics_horizontalWcToMm(g, Graphics_textWidth(g, text));
                        }));
    // Choice 2 is SILIPA; the XIPA widths are those of the program's own phonetic font.
    world.add("PostScript text width (wc)...", 1,
              measuring(dialog("PostScript text width in world coordinates", noHelp(),
                               radio("Phonetic font", 1, {"XIPA", "SILIPA"}), text("text", "Hello world")),
                        true, false, [](Graphics &g, long phoneticFont, const std::string &text) {
                            return Graphics_postScriptTextWidth(g, text, phoneticFont == 2);
                        }));
    world.add("PostScript text width (mm)...", 1,
              measuring(dialog("PostScript text width in millimetres", noHelp(),
                               radio("Phonetic font", 1, {"XIPA", "SILIPA"}), text("text", "Hello world")),
                        true, true, [](Graphics &g, long phoneticFont, const std::string &text) {
                            return Graphics_postScriptTextWidthMm(g, text, phoneticFont == 2);
                        }));
}

}  // namespace

// The form is filled with the current window, so that a user who changes one edge keeps the other
// three. In the paired field names "left" and "right" tell the first value from the second: "left
// Bottom and top" is the bottom. The names used here must match those in the dialog exactly.
CommandHandle lirbo_picture_axesCommand() {
    auto showWindow = [](UiForm &form) {
        const Graphics_Viewport window = Graphics_getWindow(pictureGraphics());
        UiForm_setReal(form, "left Left and right", window.x1);
        UiForm_setReal(form, "right Left and right", window.x2);
        UiForm_setReal(form, "left Bottom and top", window.y1);
        UiForm_setReal(form, "right Bottom and top", window.y2);
    };
    return settings(dialog("Lirbo picture: Axes", help("Axes..."), real("left Left and right", "0.0"),
                           real("right Left and right", "1.0"), real("left Bottom and top", "0.0"),
                           real("right Bottom and top", "1.0")),
                    showWindow, [](double left, double right, double bottom, double top) {
                        // A window without width or height cannot be scaled to a viewport. Only
                        // equality is refused: a left edge greater than the right one reverses the
                        // axis, which is why `positionFits` sorts the ends.
                        if (left == right)
                            return static_cast<bool>(Melder_error("Left and right must not be equal."));
                        if (bottom == top)
                            return static_cast<bool>(Melder_error("Top and bottom must not be equal."));
                        beginDrawing();
                        // Set after the opening of the frame, which itself records the window that
                        // was valid until now; in the other order the change would fall outside
                        // its own group.
                        Graphics_setWindow(pictureGraphics(), left, right, bottom, top);
                        endDrawing();
                        lirbo_updateSelection();
                        return true;
                    });
}

// `axes` is passed in so that one command can stand in both this menu and the World menu.
void lirbo_picture_addMarginsMenu(const CommandHandle &axes) {
    const MenuRows margins(PICTURE, "Margins");
    // Two orders of the same sides: the text rows list top before bottom, the rows for marks
    // bottom before top.
    const std::initializer_list<const Side *> leftRightTopBottom = {&LEFT, &RIGHT, &TOP, &BOTTOM},
                                              leftRightBottomTop = {&LEFT, &RIGHT, &BOTTOM, &TOP};
    // One row a side, titled "<what> <side>" and then `tail`.
    auto forEachSide = [&](std::initializer_list<const Side *> sides, std::string_view what, std::string_view tail,
                           int depth, auto make) {
        // Builds the title and the command for each side in turn: "Marks", the side "left" and the
        // tail " every..." give "Marks left every...". `make` runs immediately, but the command it
        // returns may keep the pointer to the side, which is one of the constants above.
        for (const Side *side : sides)
            margins.add(std::string(what) + " " + side->name + std::string(tail), depth, make(*side));
    };
    margins.add("Draw inner box", 0, draw(Graphics_drawInnerBox));
    margins.header("-- text --");
    forEachSide(leftRightTopBottom, "Text", "...", 0, textCommand);
    margins.header("-- marks every --");
    forEachSide(leftRightBottomTop, "Marks", " every...", 0, marksEveryCommand);
    margins.header("-- one mark --");
    // The lambda supplies the second argument of `oneMarkCommand`, as `forEachSide` passes nothing
    // but the side. The logarithmic rows below do the same with true.
    forEachSide(leftRightBottomTop, "One mark", "...", 0, [](const Side &side) { return oneMarkCommand(side, false); });
    margins.header("-- marks --");
    margins.header("Marks");
    forEachSide(leftRightBottomTop, "Marks", "...", 1, marksCommand);
    margins.header("Logarithmic marks");
    forEachSide(leftRightBottomTop, "Logarithmic marks", "...", 1, logarithmicMarksCommand);
    margins.header("One logarithmic mark");
    forEachSide(leftRightBottomTop, "One logarithmic mark", "...", 1,
                [](const Side &side) { return oneMarkCommand(side, true); });
    margins.header("-- axes --");
    margins.add("Axes...", 0, axes);
}

void lirbo_picture_addWorldMenu(const CommandHandle &axes) {
    const MenuRows world(PICTURE, "World");
    world.add(
        "Text...", 0,
        draw(dialog("Lirbo picture: Text", help("Text..."), real("Horizontal position", "0.0"),
                    optionMenu("Horizontal alignment", 2, {"Left", "Centre", "Right"}),
                    real("Vertical position", "0.0"), optionMenu("Vertical alignment", 2, {"Bottom", "Half", "Top"}),
                    label("", "Text:"), text("text", "")),
             [](Graphics &g, double x, long horizontalAlignment, double y, long verticalAlignment,
                const std::string &text) {
                 // The alignment is an attribute of the text and not of the viewport, so it can be
                 // set before `inner` moves to the inner viewport.
                 setAlignmentChosen(g, horizontalAlignment, verticalAlignment);
                 inner(Graphics_text)(g, x, y, text);
             }));
    // Goes through `withDialog` because `textSpecial` reads the font before it opens its own
    // frame. The order of the font choices must stay that of `SPECIAL_FONTS`, which translates
    // them.
    world.add("Text special...", 0,
              withDialog(dialog("Lirbo picture: Text special", noHelp(), real("Horizontal position", "0.0"),
                                optionMenu("Horizontal alignment", 2, {"Left", "Centre", "Right"}),
                                real("Vertical position", "0.0"),
                                optionMenu("Vertical alignment", 2, {"Bottom", "Half", "Top"}),
                                optionMenu("Font", 1, {"Times", "New_Century_Schoolbook", "Helvetica", "Courier"}),
                                natural("Font size", "10"), sentence("Rotation (degrees or dx;dy)", "0"),
                                label("", "Text:"), text("text", "")),
                         textSpecial));
    world.header("-- line --");
    world.add("Draw line...", 0,
              draw(dialog("Lirbo picture: Draw line", noHelp(), real("From x", "0.0"), real("From y", "0.0"),
                          real("To x", "1.0"), real("To y", "1.0")),
                   inner(Graphics_line)));
    world.add("Draw arrow...", 0,
              draw(dialog("Lirbo picture: Draw arrow", noHelp(), real("From x", "0.0"), real("From y", "0.0"),
                          real("To x", "1.0"), real("To y", "1.0")),
                   inner(Graphics_arrow)));
    world.add("Draw two-way arrow...", 0,
              draw(dialog("Lirbo picture: Draw double arrow", noHelp(), real("From x", "0.0"), real("From y", "0.0"),
                          real("To x", "1.0"), real("To y", "1.0")),
                   inner([](Graphics &g, double fromX, double fromY, double toX, double toY) {
                       // An arrow in each direction gives a head at both ends; the shaft is
                       // covered twice by the same line.
                       Graphics_arrow(g, fromX, fromY, toX, toY);
                       Graphics_arrow(g, toX, toY, fromX, fromY);
                   })));
    world.header("-- function --");
    // The field for the steps is the number of sample points that `drawFunction` receives as `n`;
    // its default of 1000 points makes 999 intervals.
    world.add("Draw function...", 0,
              withDialog(dialog("Lirbo picture: Draw function", noHelp(), real("From x", "0.0"),
                                real("To x", "0.0 (= all)"), natural("Number of horizontal steps", "1000"),
                                label("", "Formula:"), text("formula", "x^2 - x^4")),
                         drawFunction));
    world.header("-- rectangle --");
    // Rectangles and ellipses take both x values before both y values, unlike lines and arrows,
    // which take one point after the other. All four are `double`, so a mixed-up order would
    // compile and draw the wrong shape.
    world.add("Draw rectangle...", 0,
              draw(dialog("Lirbo picture: Draw rectangle", noHelp(), real("From x", "0.0"), real("To x", "1.0"),
                          real("From y", "0.0"), real("To y", "1.0")),
                   inner(Graphics_rectangle)));
    // `painted` takes the colour off the front and hands the four edges to the shape, so the
    // colour field has to remain the first one. The paint commands below are put together in the
    // same way.
    world.add("Paint rectangle...", 0,
              draw(dialog("Lirbo picture: Paint rectangle", noHelp(), colour("Colour (0-1 or name)", "0.5"),
                          real("From x", "0.0"), real("To x", "1.0"), real("From y", "0.0"), real("To y", "1.0")),
                   inner(painted(Graphics_paintRectangle))));
    world.add("Draw rounded rectangle...", 0,
              draw(dialog("Lirbo picture: Draw rounded rectangle", noHelp(), real("From x", "0.0"), real("To x", "1.0"),
                          real("From y", "0.0"), real("To y", "1.0"), positive("Radius (mm)", "3.0")),
                   inner(Graphics_roundedRectangle)));
    world.add("Paint rounded rectangle...", 0,
              draw(dialog("Lirbo picture: Paint rounded rectangle", noHelp(), colour("Colour (0-1 or name)", "0.5"),
                          real("From x", "0.0"), real("To x", "1.0"), real("From y", "0.0"), real("To y", "1.0"),
                          positive("Radius (mm)", "3.0")),
                   inner(painted(Graphics_paintRoundedRectangle))));
    world.header("-- arc --");
    world.add("Draw arc...", 0,
              draw(dialog("Lirbo picture: Draw arc", noHelp(), real("Centre x", "0.0"), real("Centre y", "0.0"),
                          positive("Radius (along x)", "1.0"), real("From angle (degrees)", "0.0"),
                          real("To angle (degrees)", "90.0")),
                   inner(Graphics_arc)));
    world.add("Draw ellipse...", 0,
              draw(dialog("Lirbo picture: Draw ellipse", noHelp(), real("From x", "0.0"), real("To x", "1.0"),
                          real("From y", "0.0"), real("To y", "1.0")),
                   inner(Graphics_ellipse)));
    world.add("Paint ellipse...", 0,
              draw(dialog("Lirbo picture: Paint ellipse", noHelp(), colour("Colour (0-1 or name)", "0.5"),
                          real("From x", "0.0"), real("To x", "1.0"), real("From y", "0.0"), real("To y", "1.0")),
                   inner(painted(Graphics_paintEllipse))));
    world.add("Draw circle...", 0,
              draw(dialog("Lirbo picture: Draw circle", noHelp(), real("Centre x", "0.0"), real("Centre y", "0.0"),
                          positive("Radius (along x)", "1.0")),
                   inner(Graphics_circle)));
    world.add("Paint circle...", 0,
              draw(dialog("Lirbo picture: Paint circle", noHelp(), colour("Colour (0-1 or name)", "0.5"),
                          real("Centre x", "0"), real("Centre y", "0"), positive("Radius (along x)", "1.0")),
                   inner(painted(Graphics_paintCircle))));
    // A size in millimetres stays the same on paper whatever the axes are, while the radius of the
    // circles above is measured along x in world coordinates and so changes with the window.
    world.add("Draw circle (mm)...", 0,
              draw(dialog("Lirbo picture: Draw circle (mm)", noHelp(), real("Centre x", "0.0"), real("Centre y", "0.0"),
                          positive("Diameter (mm)", "5.0")),
                   inner(Graphics_circleMm)));
    world.add("Paint circle (mm)...", 0,
              draw(dialog("Lirbo picture: Paint circle (mm)", noHelp(), colour("Colour (0-1 or name)", "0.5"),
                          real("Centre x", "0.0"), real("Centre y", "0.0"), positive("Diameter (mm)", "5.0")),
                   inner(painted(Graphics_paintCircleMm))));
    world.header("-- axes --");
    world.add("Axes...", 0, axes);
    // Continues the same menu, so the measuring rows come after its second "Axes...".
    addMeasureMenu(world);
}

CommandHandle lirbo_picture_viewportTextCommand() {
    return draw(
        dialog("Lirbo picture: Viewport text", help("Viewport text..."),
               radio("Horizontal alignment", 2, {"Left", "Centre", "Right"}),
               radio("Vertical alignment", 2, {"Bottom", "Half", "Top"}), real("Rotation (degrees)", "0"),
               text("text", "")),
        [](Graphics &g, long horizontalAlignment, long verticalAlignment, double rotation, const std::string &text) {
            // The selection itself is the unit square: the text goes to its edges, corners or centre.
            const Graphics_Viewport window = Graphics_getWindow(g);
            // Replaces the world window for this text alone; the window read above is put back at
            // the end, so that later drawings keep the axes the user has set. There is no `inner`
            // here, so the unit square covers the selection including its margins.
            Graphics_setWindow(g, 0.0, 1.0, 0.0, 1.0);
            setAlignmentChosen(g, horizontalAlignment, verticalAlignment);
            Graphics_setTextRotation(g, rotation);
            // The choices 1, 2 and 3 become 0, 0.5 and 1. The same choices set the alignment, so
            // that "Right" and "Top" anchor the text by its top right at (1, 1), and unrotated it
            // extends inward from that corner.
            Graphics_text(g, 0.5 * static_cast<double>(horizontalAlignment - 1),
                          0.5 * static_cast<double>(verticalAlignment - 1), text);
            Graphics_setTextRotation(g, 0.0);
            Graphics_setWindow(g, window.x1, window.x2, window.y1, window.y2);
        });
}
