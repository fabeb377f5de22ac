#pragma once

// The whole program: the libraries' initialisers in the order in which they register, and the About picture.

#include <span>

class Graphics;

/// A library above the shell: its name and its initialiser, which adds the library's manual pages or not.
struct LibraryInitialiser {
    const char *name;
    void (*init)(bool withManualPages);
};
/// The libraries in the order of their places in the dynamic menu: among the buttons of the same classes, those of a
/// library stand after those of the libraries before it, whichever registers first. They register in this order too,
/// since each may put its entries after those of one before it.
std::span<const LibraryInitialiser> lirbo_libraries();

/// Calls the initialiser of that library of the list, with its place (`lirbo_setLibraryPlace`).
void lirbo_initLibrary(const LibraryInitialiser &library, bool withManualPages = true);
/// Calls the initialiser of every library above the shell, each once and in the order of the list, after `lirbo_init`
/// and before `lirbo_run`. Without the manual pages only to measure what they cost at start-up.
void lirbo_initLibraries(bool withManualPages = true);

/// The program's logo: its name, what it is for, its version and the credits, in a world of 0..1 by -0.08..0.8.
void lirbo_drawAboutPicture(Graphics &graphics);
/// Its size.
constexpr double lirbo_aboutPictureWidth_mm = 130.0, lirbo_aboutPictureHeight_mm = 85.8;
