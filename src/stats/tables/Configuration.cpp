#include "stats/tables/Configuration.h"

#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

constinit const ClassRecord classConfiguration = ClassRecord::of<Configuration, TableOfReal>();

void Configuration::visitFields(FieldVisitor &v) {
    TableOfReal::visitFields(v);
    v.i4("metric", metric);
    v.vector("w", w, 1, numberOfColumns);
}

bool Configuration::isConsistent() const {
    if (!TableOfReal::isConsistent())
        return false;
    if (metric < 1)
        return Melder_error("A Configuration cannot have metric {}.", metric);
    return true;
}

void Configuration::info() const {
    Melder_information("Number of points = {}\nNumber of dimensions = {}\nMetric = {}\n", numberOfRows, numberOfColumns,
                       metric);
}

Owned<Configuration> Configuration_create(long numberOfPoints, long numberOfDimensions) {
    auto me = Thing_new<Configuration>();
    if (!TableOfReal_init(*me, numberOfPoints, numberOfDimensions) || !me->w.allocate(1, numberOfDimensions))
        return nullptr;
    me->w.fill(1.0);
    return me;
}
