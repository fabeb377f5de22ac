#pragma once

// The tube network of the articulatory synthesiser: 89 numbered tubes with movable walls, linked two on each side.
// Tubes 7-35 are the lungs, bronchi and trachea, 36 and 37 the glottis (79-86 the further lower masses of a ten-mass
// glottis), 38-64 the vocal tract from the glottis to the lips, 65-78 the nasal tract branching off tube 50, 87-89 a
// glottal shunt. Tubes 64 and 78 radiate.

#include "artsynth/Art.h"
#include "artsynth/Speaker.h"

#include <vector>

/// One tube: its rest shape and wall constants, and the state that the synthesiser steps through time. Symbols of
/// the equations: J flow, Q total pressure, A area, V volume, M content, u mass flux per area, K kinetic pressure.
struct DeltaTube {
    int left1 = 0, left2 = 0, right1 = 0, right2 = 0;  ///< the numbers of the linked tubes; 0 for none
    int numberOfParallelTubes = 1;
    double DxRest = 0.0, DyRest = 0.0, DzRest = 0.0;  ///< m; a negative width is closed
    double mass = 0.0, k1 = 0.0, k3 = 0.0, relativeDamping = 0.0;
    double collisionK1 = 0.0, collisionK3 = 0.0, closureWidth = 0.0;
    double couplingLeft1 = 0.0, couplingLeft2 = 0.0, couplingRight1 = 0.0, couplingRight2 = 0.0;

    double flowLeft = 0.0, flowLeftNew = 0.0, flowRight = 0.0, flowRightNew = 0.0, flowHalf = 0.0;
    double totalPressureHalf = 0.0, totalPressureLeft = 0.0, totalPressureLeftNew = 0.0, totalPressureRight = 0.0,
           totalPressureRightNew = 0.0;
    double Dx = 0.0, DxNew = 0.0, DxHalf = 0.0;
    double Dy = 0.0, DyNew = 0.0, DyVelocity = 0.0, DyVelocityNew = 0.0, Dz = 0.0;
    double area = 0.0, areaNew = 0.0, areaHalf = 0.0, volume = 0.0, volumeNew = 0.0;
    double contentLeft = 0.0, contentRight = 0.0, contentMean = 0.0, contentHalf = 0.0;
    double fluxDensityMean = 0.0, fluxDensityHalf = 0.0;
    double fluxDensityLeft = 0.0, fluxDensityLeftNew = 0.0, fluxDensityRight = 0.0, fluxDensityRightNew = 0.0;
    double kineticLeft = 0.0, kineticLeftNew = 0.0, kineticRight = 0.0, kineticRightNew = 0.0;
    double turbulencePressure = 0.0, turbulencePressureNew = 0.0;
    double damping = 0.0, resistance = 0.0, inertance = 0.0;
    double pressure = 0.0, velocity = 0.0;  ///< acoustic pressure (Pa) and particle velocity (m/s)

    /// Whether the tube takes part in the simulation.
    bool isLinked() const { return left1 != 0 || right1 != 0; }
};

struct Delta {
    static constexpr int numberOfTubes = 89;
    std::vector<DeltaTube> tube = std::vector<DeltaTube>(numberOfTubes + 1);  ///< [1..89]; [0] is unused

    DeltaTube &operator[](int i) { return tube[static_cast<size_t>(i)]; }
    const DeltaTube &operator[](int i) const { return tube[static_cast<size_t>(i)]; }
};

/// The network of a speaker at rest, its vocal tract shaped by an Art whose activities are all 0. Null with a message
/// for a speaker whose glottis has other than 1, 2 or 10 masses.
[[nodiscard]] std::optional<Delta> Speaker_to_Delta(const Speaker &speaker);
/// Sets the rest widths (and the lengths of the vocal tract) and the spring constants that the muscles move.
void Art_Speaker_intoDelta(const Art &art, const Speaker &speaker, Delta &delta);
/// Whether the links of every tube are answered by the tubes that they name.
bool Delta_linksAreSymmetric(const Delta &delta);
/// The area function of the vocal tract (tubes 38-64) in sections of 1 mm, glottis first: each tube as many sections
/// as its rest length holds whole millimetres (rounded), of its rest width times its depth (m²). Null with a message
/// when a length or width is not finite.
[[nodiscard]] std::optional<std::vector<double>> Art_Speaker_vocalTractAreas(const Art &art, const Speaker &speaker);
