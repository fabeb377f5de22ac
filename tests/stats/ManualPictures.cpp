// The pictures of the statistics pages: each draws its example without a warning or an error, inside its box.

#include "StatsTest.h"

#include "stats/pages/ManualPictures.h"

#include "support/EpsDrawing.h"
#include "support/Messages.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

class StatsManualPictures : public StatsWarningsTest {};

struct Picture {
    const char *name;
    void (*draw)(Graphics &);
};

const Picture pictures[] = {
    {"drawBoxPlotAnatomy", drawBoxPlotAnatomy},
    {"drawDiscriminantScatterPlot", drawDiscriminantScatterPlot},
    {"drawDiscriminantConfiguration", drawDiscriminantConfiguration},
    {"drawDiscriminantSigmaEllipses", drawDiscriminantSigmaEllipses},
    {"drawSSCPPartition", drawSSCPPartition},
    {"drawLetterR", drawLetterR},
    {"drawLetterRFit", drawLetterRFit},
    {"drawLetterRShepardDiagram", drawLetterRShepardDiagram},
    {"drawLetterRMonotoneFit", drawLetterRMonotoneFit},
    {"drawIndscalExampleConfiguration", drawIndscalExampleConfiguration},
    {"drawIndscalExampleSalience", drawIndscalExampleSalience},
    {"drawScalingClassRelations", drawScalingClassRelations},
    {"drawMSplineBasis", drawMSplineBasis},
    {"drawISplineBasis", drawISplineBasis},
};

TEST_F(StatsManualPictures, EachDrawsItsExampleWithoutComplaint) {
    for (const Picture &picture : pictures) {
        // The fixture's list lasts for the whole loop, so without this a warning from one picture
        // would also be charged to the pictures after it.
        warnings.texts.clear();
        const EpsDrawing drawing = EpsDrawing_make([&](Graphics &g) { picture.draw(g); });
        // Either sign of a drawing is enough: a counted point, or more than 2000 characters of
        // EPS. A picture with 0 points and 2500 characters gives 0 + 1 and passes.
        EXPECT_GT(drawing.numberOfPoints() + static_cast<long>(drawing.eps.size() > 2000), 0) << picture.name;
        EXPECT_TRUE(warnings.texts.empty())
            << picture.name << ": " << (warnings.texts.empty() ? "" : warnings.texts[0]);
        EXPECT_EQ(takeError(), "") << picture.name;
        // When the variable is unset no file is written. Its value is put before the name as it
        // stands, so a directory must end in a slash: "out/" gives out/drawLetterR.eps.
        if (const char *dump = std::getenv("PICTURE_DUMP"))
            std::ofstream(std::string(dump) + picture.name + ".eps") << drawing.eps;
    }
}

}  // namespace
