/*
 * Stores byte cells on a grid of columns, inherited from `Sampled`, and rows, and takes care of
 * their creation, reading and checking.
 */
#include "sound/Image.h"

#include "sys/melder/Error.h"

constinit const ClassRecord classImage = ClassRecord::of<Image, Sampled>();

void Image::visitFields(FieldVisitor &v) {
    Sampled::visitFields(v);
    v.r8("ymin", ymin);
    v.r8("ymax", ymax);
    v.i4("ny", ny);
    v.r8("dy", dy);
    v.r8("y1", y1);
    // The counts give the size of the cells, so they are tested before `matrix` uses them.
    // Stopping here does not mark the reading as failed.
    if (v.failed() || (v.isReading() && (nx < 1 || ny < 1)))
        return;  // without cells, which `isConsistent` refuses
    v.matrix("z", z, 1, ny, 1, nx);
}

bool Image::isConsistent() const {
    if (!Sampled::isConsistent())
        return false;
    if (nx < 1 || ny < 1)
        return Melder_error("An Image should have at least one row and one column, not {} by {}.", ny, nx);
    return true;
}

Owned<Image> Image_create(double xmin, double xmax, long nx, double dx, double x1, double ymin, double ymax, long ny,
                          double dy, double y1) {
    auto me = Thing_new<Image>();
    Sampled_init(*me, xmin, xmax, nx, dx, x1);
    me->ymin = ymin;
    me->ymax = ymax;
    me->ny = ny;
    me->dy = dy;
    me->y1 = y1;
    // On failure the half-made image is released with `me`.
    if (!me->z.allocate(ny, nx))
        return nullptr;
    return me;
}
