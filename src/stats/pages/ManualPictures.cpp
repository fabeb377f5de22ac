#include "stats/pages/ManualPictures.h"

#include "graphics/Primitives.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"

void drawBoxPlotAnatomy(Graphics &g) {
    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, -1.0, 2.0, -27.5, 200.0);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::LEFT, Graphics_VerticalAlignment::HALF);
    // the box and the whiskers with their end bars
    Graphics_line(g, -0.05, -24.0, 0.05, -24.0);
    Graphics_line(g, 0.0, -24.0, 0.0, 25.0);
    for (double y : {25.0, 50.0, 60.0})
        Graphics_line(g, -0.2, y, 0.2, y);
    Graphics_line(g, -0.2, 25.0, -0.2, 60.0);
    Graphics_line(g, 0.2, 25.0, 0.2, 60.0);
    Graphics_line(g, 0.0, 60.0, 0.0, 95.0);
    Graphics_line(g, -0.05, 95.0, 0.05, 95.0);
    // the outliers
    Graphics_text(g, 0.0, 147.5, "*");
    Graphics_arrow(g, 0.7, 147.5, 0.06, 147.5);
    Graphics_text(g, 0.71, 147.5, "outlier > %upperInnerFence");
    Graphics_text(g, 0.0, 182.5, "o");
    Graphics_arrow(g, 0.7, 182.5, 0.06, 182.5);
    Graphics_text(g, 0.71, 182.5, "outlier > %upperOuterFence");
    // the fences and the mean, dotted
    const int lineType = Graphics_getLineType(g);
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
    for (const Part &part : {Part{95.0, "%upperWhisker"}, Part{-24.0, "%lowerWhisker"}, Part{60.0, "%q75"},
                             Part{25.0, "%q25"}, Part{50.0, "%q50"}, Part{45.0, "%mean"}}) {
        Graphics_arrow(g, 0.7, part.y, 0.25, part.y);
        Graphics_text(g, 0.71, part.y, part.name);
    }
    Graphics_restoreOuterViewport(g);
}
