#pragma once

// `Excitations`, a collection of excitation patterns: the material of a learning set, turned into a Pattern or a
// TableOfReal with one row per pattern.

#include "analysis/auditory/Excitation.h"
#include "annotation/table/TableOfReal.h"
#include "stats/classification/Pattern.h"
#include "sys/Collection.h"

extern const ClassRecord classExcitations;

/// Items are `Excitation`s; a file with items of any other class is refused.
struct Excitations : Ordered {
    THING_CLASS(Excitations)
    Excitations() : Ordered(&classExcitation) {}
};

Owned<Excitations> Excitations_create();
/// Rows of `join` excitations one after the other (join <= 0 counts as 1). Fails for an empty collection, for
/// excitations of unequal numbers of bands, and with "Excitations_to_Pattern:number of rows is not a multiple of
/// join." when the size is not a multiple of join.
[[nodiscard]] Owned<Pattern> Excitations_to_Pattern(const Excitations &me, long join);
/// One row per excitation; fails for an empty collection and for excitations of unequal numbers of bands.
[[nodiscard]] Owned<TableOfReal> Excitations_to_TableOfReal(const Excitations &me);
/// A copy of item i with its name; null without a message for i outside 1..size.
[[nodiscard]] Owned<Excitation> Excitations_getItem(const Excitations &me, long i);
