// Every drawing that a command makes with its defaults, as the command sweep runs it, looks the same on the screen and
// on paper: the Picture's recording played on a screen image and played into EPS, which Ghostscript renders at the
// same resolution and size, put ink in the same places within a pixel or two, at both pixel ratios of the screen.

#include "main/SweepRows.h"
#include "main/WholeProgram.h"

#include "graphics/Graphics.h"
#include "shell/Commands.h"
#include "shell/Picture.h"
#include "support/PrintedPixels.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int numberOfShards = 32;  // a few hundred drawings, each rendered four times: a minute or so a shard
constexpr double margin = 0.25;     // inches

/// Drawings whose two pictures differ for a reason of the two ways of drawing, by where and title, with that reason.
std::optional<std::string> knownDifference(const std::string &where, const std::string &title) {
    static const std::vector<std::pair<std::string, std::string>> known{
        {"Polygon: Paint...",
         "a polygon of the fixture has no area: PostScript paints each pixel that an area touches, the "
         "screen only those whose centre it covers"},
        {"MelFilter: Draw filter functions...",
         "the filters at the low end are narrower than a pixel: Ghostscript inks two pixels for each flank of such a "
         "peak, and the screen's whole pixels put the flanks up to three pixels from those"},
    };
    for (const auto &[knownTitle, reason] : known)
        if (where + ": " + title == knownTitle)
            return reason;
    return std::nullopt;
}

/// Whether the recording sets the inner viewport while it is already in one, which shrinks the box a second time.
bool nestsInnerViewports(const Graphics &me) {
    int depth = 0;
    bool nested = false;
    for (size_t j = 0; j + 1 < me.record.size();) {
        const int opcode = static_cast<int>(me.record[j]);
        if (opcode == Graphics_SET_VIEWPORT)
            depth = 0;
        else if (opcode == Graphics_SET_INNER)
            nested |= depth++ > 0;
        else if (opcode == Graphics_UNSET_INNER)
            depth = std::max(depth - 1, 0);
        j += static_cast<size_t>(me.record[j + 1]) + 2;
    }
    return nested;
}

class ScreenAndPrint : public testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() { (void)ensureProgram(); }
    void SetUp() override { clearProgram(); }
    void TearDown() override { clearProgram(); }

    /// Runs the row on a fresh selection and an empty Picture; what the Picture recorded, or null for nothing.
    static Graphics *drawing(const Row &row, const std::string &arguments, const std::string &what) {
        clearProgram();
        std::set<std::string> unmade;
        if (!fillSelection(row, unmade) || !selectionFits(row))
            return nullptr;
        (void)runQuietly(row, arguments, what);
        Melder_clearError();
        Graphics &recording = *lirbo_picture_get()->graphics;
        return recording.record.empty() ? nullptr : &recording;
    }

    /// The row with its defaults: the two pictures of what it drew, if anything; then, with each switch of its
    /// dialog turned over (garnish or not), whether the drawings keep to one inner box.
    void check(const Row &row) {
        if (dynamic_cast<commands::WriteCommand *>(row.command.get()) ||
            dynamic_cast<commands::ReadCommand *>(row.command.get()))
            return;
        UiForm *form = formOf(*row.command);
        const std::vector<std::string> defaults = form ? defaultTexts(*form) : std::vector<std::string>();
        const std::string arguments = argumentLine(defaults);
        const std::string what = row.where + ": \"" + row.title + "\" " + arguments;
        Graphics *drawn = drawing(row, arguments, what);
        if (!drawn)
            return;
        compare(row, *drawn, what);
        if (!form)
            return;
        size_t index = 0;
        for (const Owned<UiField> &field : form->field) {
            if (field->type == UI_LABEL)
                continue;
            if (field->type == UI_BOOLEAN) {
                std::vector<std::string> texts = defaults;
                texts[index] = texts[index] == "yes" ? "no" : "yes";
                const std::string flipped = row.where + ": \"" + row.title + "\" " + argumentLine(texts);
                if (Graphics *g = drawing(row, argumentLine(texts), flipped)) {
                    EXPECT_FALSE(nestsInnerViewports(*g)) << flipped << "\nshrinks the inner viewport twice";
                }
            }
            index++;
        }
    }

    /// The two pictures of what the Picture recorded.
    void compare(const Row &row, Graphics &recording, const std::string &what) {
        EXPECT_FALSE(nestsInnerViewports(recording)) << what << "\nshrinks the inner viewport twice";
        if (const auto known = knownDifference(row.where, row.title)) {
            knownSeen_.insert(row.where + ": " + row.title + ": " + *known);
            return;
        }
        const Picture &picture = *lirbo_picture_get();
        // A margin around the selection, so that a line along its edge shows in both pictures, as on the screen.
        const double x1 = picture.x1 - margin, x2 = picture.x2 + margin, y1 = picture.y1 - margin,
                     y2 = picture.y2 + margin;
        const Owned<Graphics> lines = withoutTexts(recording);
        for (double ratio : {1.0, 2.0})
            for (Graphics *drawing : {lines.get(), &recording}) {
                const bool withTexts = drawing == &recording;
                const InkImage screen = screenInk(*drawing, x1, x2, y1, y2, ratio);
                std::string eps;
                const InkImage printed = printedInk(*drawing, x1, x2, y1, y2, ratio, &eps);
                ASSERT_FALSE(printed.darkness.empty()) << what << "\nGhostscript could not render\n" << eps;
                // The screen's device units are its own pixels, so its points lie up to a pixel from the paper's.
                const InkComparison c = compareInk(screen, printed, static_cast<int>(2 * ratio));
                ASSERT_TRUE(c.sameSize) << what << ": " << screen.width << " by " << screen.height << " against "
                                        << printed.width << " by " << printed.height;
                if (std::getenv("LIRBO_SWEEP_LOG"))
                    std::printf("%s ratio %g%s: %ld of %ld, %ld of %ld lonely\n", what.c_str(), ratio,
                                withTexts ? " with texts" : "", c.firstAlone, c.firstInk, c.secondAlone, c.secondInk);
                // Fonts differ between the screen and Ghostscript, so texts may leave more ink alone.
                const double fraction = withTexts ? 0.03 : 0.01, floor = (withTexts ? 8 : 4) * ratio * ratio;
                EXPECT_TRUE(c.firstAlone <= fraction * c.firstInk + floor &&
                            c.secondAlone <= fraction * c.secondInk + floor)
                    << what << "\nat pixel ratio " << ratio << (withTexts ? ", with texts" : ", without texts") << ": "
                    << c.firstAlone << " of " << c.firstInk << " pixels of ink on the screen (the first at "
                    << c.firstAloneX << ", " << c.firstAloneY << ") and " << c.secondAlone << " of " << c.secondInk
                    << " on paper (the first at " << c.secondAloneX << ", " << c.secondAloneY
                    << ") have no ink near them in the other";
            }
        drawings_++;
    }

    long drawings_ = 0;
    std::set<std::string> knownSeen_;
};

TEST_P(ScreenAndPrint, EveryDrawingPutsInkInTheSamePlaces) {
    (void)ensureProgram();
    const std::vector<Row> rows = sweptRows();
    ASSERT_GT(rows.size(), 500u);
    for (size_t i = size_t(GetParam()); i < rows.size(); i += numberOfShards)
        check(rows[i]);
    std::printf("%ld drawings compared\n", drawings_);
    for (const std::string &known : knownSeen_)
        std::printf("known difference: %s\n", known.c_str());
}

INSTANTIATE_TEST_SUITE_P(Shards, ScreenAndPrint, testing::Range(0, numberOfShards));

}  // namespace
