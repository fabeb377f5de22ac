/*
 * Draws the illustrations of the statistics manual, some from fixed coordinates and others by
 * running the library's own analyses on built-in example data. The data pictures build their
 * objects first and draw only when every one of them exists. They end with Melder_clearError, so a
 * failure costs the picture but leaves no pending message to surface elsewhere. Functions that
 * change the line type or font size put the old value back before they return.
 */
#include "stats/pages/ManualPictures.h"

#include "graphics/Primitives.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "stats/multivariate/Discriminant.h"
#include "stats/scaling/ScalingDrawings.h"
#include "stats/scaling/ScalingExamples.h"
#include "stats/tables/Configuration.h"
#include "stats/tables/IrisData.h"
#include "stats/tables/TableOfRealExtensions.h"
#include "stats/tables/TableOfRealPlots.h"
#include "sys/melder/Error.h"

// The heights form a worked example. The quartiles 25 and 60 are 35 apart, so the upper inner
// fence is 60 + 1.5 x 35 = 112.5 and the outer one 60 + 3 x 35 = 165. The whiskers end at -24 and
// 95, within the inner fences of -27.5 and 112.5. Moving a quartile means recomputing the fences,
// the outliers and the window.
void drawBoxPlotAnatomy(Graphics &g) {
    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, -1.0, 2.0, -27.5, 200.0);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::LEFT, Graphics_VerticalAlignment::HALF);
    // the box and the whiskers with their end bars
    Graphics_line(g, -0.05, -24.0, 0.05, -24.0);
    Graphics_line(g, 0.0, -24.0, 0.0, 25.0);
    // The three bars are the lower quartile, the median and the upper quartile; the two vertical
    // lines below close the box.
    for (double y : {25.0, 50.0, 60.0})
        Graphics_line(g, -0.2, y, 0.2, y);
    Graphics_line(g, -0.2, 25.0, -0.2, 60.0);
    Graphics_line(g, 0.2, 25.0, 0.2, 60.0);
    Graphics_line(g, 0.0, 60.0, 0.0, 95.0);
    Graphics_line(g, -0.05, 95.0, 0.05, 95.0);
    // the outliers
    Graphics_text(g, 0.0, 147.5, "*");
    // This outlier lies halfway between the inner fence at 112.5 and the outer fence at 165; the
    // next, at 182.5, lies beyond both. Each label starts just right of its arrow's tail.
    Graphics_arrow(g, 0.7, 147.5, 0.06, 147.5);
    Graphics_text(g, 0.71, 147.5, "outlier > %upperInnerFence");
    Graphics_text(g, 0.0, 182.5, "o");
    Graphics_arrow(g, 0.7, 182.5, 0.06, 182.5);
    Graphics_text(g, 0.71, 182.5, "outlier > %upperOuterFence");
    // the fences and the mean, dotted
    const int lineType = Graphics_getLineType(g);
    // The line type is restored before the arrows that follow, which would otherwise come out
    // dotted.
    Graphics_setLineType(g, Graphics_DOTTED);
    Graphics_line(g, -0.71, 165.0, 0.71, 165.0);
    Graphics_text(g, 0.71, 165.0, "%upperOuterFence");
    Graphics_line(g, -0.71, 112.5, 0.71, 112.5);
    Graphics_text(g, 0.71, 112.5, "%upperInnerFence");
    Graphics_line(g, -0.2, 45.0, 0.2, 45.0);
    Graphics_setLineType(g, lineType);
    // the names of the parts
    struct Part {
        double y;
        const char *name;
    };
    // The heights must equal those of the lines drawn above, because nothing links the two. The
    // arrow tips stop at 0.25, just outside the right side of the box at 0.2.
    for (const Part &part : {Part{95.0, "%upperWhisker"}, Part{-24.0, "%lowerWhisker"}, Part{60.0, "%q75"},
                             Part{25.0, "%q25"}, Part{50.0, "%q50"}, Part{45.0, "%mean"}}) {
        Graphics_arrow(g, 0.7, part.y, 0.25, part.y);
        Graphics_text(g, 0.71, part.y, part.name);
    }
    // Undoes the inner viewport set at the start, so that later drawing uses the page's own
    // viewport again.
    Graphics_restoreOuterViewport(g);
}

namespace {

/// The iris measurements with every column standardised to mean 0 and standard deviation 1; null if they cannot be
/// made.
Owned<TableOfReal> standardizedIris() {
    // The example is built anew for each picture, so standardising it in place affects no other
    // user.
    auto table = TableOfReal_createIrisExample();
    if (table)
        TableOfReal_standardizeColumns(*table);
    return table;
}

constexpr double irisRange = 2.9;  // standardised units: holds every flower in the first two dimensions

}  // namespace

// Columns 1 and 2 are plotted within the same limits as in the ellipse picture, so the two can be
// compared by eye.
void drawDiscriminantScatterPlot(Graphics &g) {
    if (auto table = standardizedIris())
        TableOfReal_drawScatterPlot(*table, g, 1, 2, 0, 0, -irisRange, irisRange, -irisRange, irisRange, 10, true, "+",
                                    true);
    Melder_clearError();
}

void drawDiscriminantConfiguration(Graphics &g) {
    // Each step needs the result of the one before, and the first null ends the chain with nothing
    // drawn. The same table serves twice: to find the discriminant functions and to be projected
    // on the first two of them.
    if (auto table = standardizedIris())
        if (auto discriminant = TableOfReal_to_Discriminant(*table))
            if (auto configuration = Discriminant_and_TableOfReal_to_Configuration(*discriminant, *table, 2))
                Configuration_draw(*configuration, g, 1, 2, -irisRange, irisRange, -irisRange, irisRange, 0, true, "",
                                   true);
    Melder_clearError();
}

void drawDiscriminantSigmaEllipses(Graphics &g) {
    // The discriminant is computed from standardised values, so the ellipses are in the units of
    // irisRange.
    if (auto table = standardizedIris())
        if (auto discriminant = TableOfReal_to_Discriminant(*table))
            Discriminant_drawConcentrationEllipses(*discriminant, g, 1.0, false, std::nullopt, false, 1, 2, -irisRange,
                                                   irisRange, -irisRange, irisRange, 12, true);
    Melder_clearError();
}

// The dotted lines at x = 3 and y = 7 cut the 10 x 10 window into a 3 x 3 block at the top left, a
// 7 x 7 block at the bottom right and two oblong blocks. The names must stay inside their blocks
// if the lines are moved.
void drawSSCPPartition(Graphics &g) {
    Graphics_setWindow(g, 0.0, 10.0, 0.0, 10.0);
    const int lineType = Graphics_getLineType(g);
    Graphics_setLineType(g, Graphics_DOTTED);
    Graphics_line(g, 0.0, 7.0, 10.0, 7.0);
    Graphics_line(g, 3.0, 0.0, 3.0, 10.0);
    Graphics_setLineType(g, lineType);
    const int fontSize = Graphics_getFontSize(g);
    Graphics_setFontSize(g, 14);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
    Graphics_text(g, 1.5, 8.0, "#S__yy_");
    Graphics_text(g, 6.0, 8.0, "#S__yx_");
    Graphics_text(g, 6.0, 3.0, "#S__xx_");
    Graphics_text(g, 1.5, 3.0, "#S__xy_");
    Graphics_setFontSize(g, fontSize);
}

void drawLetterR(Graphics &g) {
    // Example 1 needs a window 10 by 12 units wide, while example 2, drawn in the next function,
    // fits in one of 2 by 1.5. The limits therefore cannot be exchanged.
    if (auto configuration = Configuration_createLetterRExample(1))
        Configuration_draw(*configuration, g, 1, 2, -6.0, 4.0, -7.0, 5.0, 0, true, "", true);
    Melder_clearError();
}

void drawLetterRFit(Graphics &g) {
    if (auto configuration = Configuration_createLetterRExample(2))
        Configuration_draw(*configuration, g, 1, 2, -0.8, 1.2, -0.8, 0.7, 0, true, "", true);
    Melder_clearError();
}

void drawLetterRShepardDiagram(Graphics &g) {
    // The argument 32.5 and the axis limits are the same as in the monotone-fit picture, so that
    // both show the same data on the same scales; change them together.
    auto dissimilarity = Dissimilarity_createLetterRExample(32.5);
    auto configuration = Configuration_createLetterRExample(2);
    if (dissimilarity && configuration)
        (void)Dissimilarity_Configuration_drawShepardDiagram(*dissimilarity, *configuration, g, 0.0, 200.0, 0.0, 2.2,
                                                             1.0, "+", true);
    Melder_clearError();
}

void drawLetterRMonotoneFit(Graphics &g) {
    auto dissimilarity = Dissimilarity_createLetterRExample(32.5);
    auto configuration = Configuration_createLetterRExample(2);
    if (dissimilarity && configuration)
        (void)Dissimilarity_Configuration_drawMonotoneFit(*dissimilarity, *configuration, g, MDSTies::primary, 0.0,
                                                          200.0, 0.0, 2.2, 1.0, "+", true);
    Melder_clearError();
}

void drawIndscalExampleConfiguration(Graphics &g) {
    if (auto configuration = Configuration_createBrenstamUlfeExample())
        Configuration_draw(*configuration, g, 1, 2, -2.0, 2.0, -2.0, 2.0, 0, true, "", true);
    Melder_clearError();
}

void drawIndscalExampleSalience(Graphics &g) {
    if (auto salience = Salience_createBrenstamUlfeExample())
        Salience_draw(*salience, g, 1, 2, true);
    Melder_clearError();
}

void drawScalingClassRelations(Graphics &g) {
    drawMDSClassRelations(g);
}

// M-splines have unit area, so those on narrow knot intervals rise high, which is why the vertical
// axis runs to 10.
void drawMSplineBasis(Graphics &g) {
    (void)drawSplines(g, 0.0, 1.0, 0.0, 10.0, SplineType::M, 3, "0.3 0.5 0.6", true);
    Melder_clearError();
}

// I-splines are the integrals of M-splines and climb from 0 to 1, so an axis up to 1.5 leaves some
// room above them. Order and knots are those of the M-spline picture, which lets readers match the
// curves.
void drawISplineBasis(Graphics &g) {
    (void)drawSplines(g, 0.0, 1.0, 0.0, 1.5, SplineType::I, 3, "0.3 0.5 0.6", true);
    Melder_clearError();
}
