#pragma once
// For the windows of this layer only: the image behind a canvas, which a paint event copies to the screen.
#include "platform/Canvas.h"

#include <QImage>

const QImage &Canvas_image(Canvas &canvas);
