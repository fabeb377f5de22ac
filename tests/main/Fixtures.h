#pragma once

// A small object of every class that the commands work on, made by the program's own commands from the Objects
// window's New menu and the actions of what is made from there, with the defaults of their dialogs. A library joins
// the command sweep and the file test by adding its classes' rows to the table in Fixtures.cpp.

#include "sys/Data.h"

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
