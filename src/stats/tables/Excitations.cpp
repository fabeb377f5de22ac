/*
 * Lays the excitations of a collection out as rows of numbers, either several joined per Pattern
 * row or one per table row. Both conversions first establish a common number of bands, which fixes
 * the width of the result and keeps the cell loops within every item.
 */
#include "stats/tables/Excitations.h"

#include "sys/melder/Error.h"

constinit const ClassRecord classExcitations = ClassRecord::of<Excitations, Ordered>();

namespace {

/// Item i of the collection.
const Excitation &Excitations_item(const Excitations &me, long i) {
    return me.at<Excitation>(i);
}

/// The common number of bands, or a message for an empty collection or for unequal lengths.
[[nodiscard]] bool getNumberOfBands(const Excitations &me, const char *procedure, long &nx) {
    // The size is tested before item 1 is read, as that item supplies the length the others are
    // compared with.
    if (me.size() < 1)
        return Melder_error("{}: there are no excitations.", procedure);
    nx = Excitations_item(me, 1).nx;
    for (long i = 2; i <= me.size(); i++)
        if (Excitations_item(me, i).nx != nx)
            return Melder_error("{}: excitation {} has {} bands, not {} as the first.", procedure, i,
                                Excitations_item(me, i).nx, nx);
    return true;
}

}  // namespace

Owned<Excitations> Excitations_create() {
    return Thing_new<Excitations>();
}

Owned<Pattern> Excitations_to_Pattern(const Excitations &me, long join) {
    long nx = 0;
    if (!getNumberOfBands(me, "Excitations_to_Pattern", nx))
        return nullptr;
    if (join <= 0)
        join = 1;
    // A join larger than the collection fails here too, since 4 % 5 is 4, so the pattern has at
    // least one row.
    if (me.size() % join != 0)
        return Melder_error("Excitations_to_Pattern:number of rows is not a multiple of join.");
    auto thee = Pattern_create(me.size() / join, join * nx);
    if (!thee)
        return nullptr;
    for (long i = 1; i <= me.size(); i++) {
        // With join 2 and 3 bands, excitation 4 goes to row 3 / 2 + 1 = 2 at offset (3 % 2) * 3 =
        // 3, thus columns 4 to 6.
        const long row = (i - 1) / join + 1, offset = ((i - 1) % join) * nx;
        const Excitation &item = Excitations_item(me, i);
        for (long j = 1; j <= nx; j++)
            thee->z[row][offset + j] = item.z[1][j];
    }
    return thee;
}

Owned<TableOfReal> Excitations_to_TableOfReal(const Excitations &me) {
    long nx = 0;
    if (!getNumberOfBands(me, "Excitations_to_TableOfReal", nx))
        return nullptr;
    // Only the cells are filled in below; no row or column labels are set here.
    auto thee = TableOfReal_create(me.size(), nx);
    if (!thee)
        return nullptr;
    for (long i = 1; i <= me.size(); i++) {
        const Excitation &item = Excitations_item(me, i);
        for (long j = 1; j <= nx; j++)
            thee->data[i][j] = item.z[1][j];
    }
    return thee;
}

Owned<Excitation> Excitations_getItem(const Excitations &me, long i) {
    if (i < 1 || i > me.size())
        return nullptr;
    return Data_copy(Excitations_item(me, i));
}
