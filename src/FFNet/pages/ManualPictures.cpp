#include "FFNet/FFNetDrawing.h"

/// The picture of the tutorial's first chapter: 3 inputs, one hidden layer of 4 units and 5 logistic outputs.
void drawFFNetTopologyExample(Graphics &g) {
    auto me = FFNet_create(3, 4, 0, 5, false);
    if (me)
        FFNet_drawTopology(*me, g);
}
