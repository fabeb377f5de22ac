#pragma once

// `Image`, the byte-valued twin of `Matrix`, without info text or formula access.

#include "sound/Sampled.h"
#include "sys/Array2D.h"

extern const ClassRecord classImage;

struct Image : Sampled {
    THING_CLASS(Image)
    double ymin = 0.0, ymax = 0.0;
    long ny = 0;
    double dy = 0.0, y1 = 0.0;
    Array2D<unsigned char> z;  ///< [1..ny][1..nx], values 0..255

    void visitFields(FieldVisitor &v) override;
    /// Refuses fewer than one row or column.
    bool isConsistent() const override;
};

/// A zeroed image over the two grids; null with a message if the cells cannot be made.
[[nodiscard]] Owned<Image> Image_create(double xmin, double xmax, long nx, double dx, double x1, double ymin,
                                        double ymax, long ny, double dy, double y1);
