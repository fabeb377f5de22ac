#pragma once

// A small object of every class that the commands work on, made by the program's own commands from the Objects
// window's New menu and the actions of what is made from there, with the defaults of their dialogs. A library joins
// the command sweep and the file test by adding its classes' rows to the table in Fixtures.cpp.

#include "sys/Data.h"

#include <memory>

#include <string>
#include <vector>

/// How to make one object of a class.
struct Fixture {
    std::string className;
    /// The classes of the objects (made first, by their own rows) that `command` runs on; empty for a command of the
    /// New or Open menus.
    std::vector<std::string> sources;
    std::string command;    ///< its title; it runs with its dialog's defaults unless `arguments` are given
    std::string arguments;  ///< empty: the defaults
    /// Script lines that then run on the new object, selected: to give it points, labels, more tiers.
    std::vector<std::string> then;
    /// Script lines that run first, on the sources.
    std::vector<std::string> before;
};

const std::vector<Fixture> &fixtures();

/// Puts a new object of that class into the list and returns its position; 0 with a failure for a class without a
/// row or whose row failed. Made by its row the first time, as a copy afterwards (unless its class cannot be copied).
long newFixture(const ClassRecord &klas);
/// The row of the class itself, or else of the first class in the table that descends from it; null without either.
const Fixture *fixtureFor(const ClassRecord &klas);
/// The classes of the table, in its order.
std::vector<const ClassRecord *> fixtureClasses();

/// An object of a class in a shape that a file may give it and that no command makes.
struct OddShape {
    std::string what;  ///< "no columns, from a binary file", "domain at 1e15 s", ...
    std::shared_ptr<const Data> object;
    /// Whether a sweep tries each number field on it, or only the defaults: a shape read back from each file form is
    /// tried field by field only once.
    bool fieldByField = true;
};
/// The odd shapes of the class, made from its fixture: a table-like class (a table, a matrix) with no rows, no
/// columns, one row or one column, a tier-like class with no points or one point (no intervals or one interval), a
/// grid without tiers or with empty tiers, a polygon or permutation of one element, a list (of texts, of pairs, of
/// items, of words, of trials) without any, of words or trials also with one, analysis frames (of pitch, formants,
/// prediction or cepstral coefficients) with no frames, one frame, frames without candidates, formants or coefficients
/// and frames of one, a series of one coefficient, roots without any or with one, an eigen analysis without eigenvalues
/// or with one, a decomposition of no or one row or column, a transition of one state, an index without elements or
/// classes, a net without output categories, an experiment without stimuli or responses or with one of each, each read
/// back from a text, a short-text and a binary file; a class with a time domain moved to start at 1e15 s and at
/// -2147483649 s; and one whose numbers that are not whole, but for its domain and grid, are at the limits of what a
/// file may hold (the smallest subnormal, 1e-308, plus and minus 1e308 and infinity, undefined), read from a text file.
/// Empty for a class without a fixture or without any of these shapes; a shape that its class refuses is left out. When
/// the environment variable LIRBO_SWEEP_SHAPES names classes
/// ("Pitch,LPC"), only these have odd shapes, so that the sweeps can be run on a few classes.
const std::vector<OddShape> &oddShapes(const ClassRecord &klas);
