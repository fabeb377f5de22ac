#pragma once

// `Speaker`, the anatomy of one talker for the articulatory synthesiser. Lengths in metres, masses in kilograms,
// spring constants in newtons per metre, angles in radians.

#include "sys/Data.h"

#include <array>
#include <string_view>

struct Speaker_CordDimensions {
    int numberOfMasses = 2;  ///< 1, 2 or 10
    double length = 0.0;
    void visitFields(FieldVisitor &v);
    bool operator==(const Speaker_CordDimensions &) const = default;
};
struct Speaker_CordSpring {
    double thickness = 0.0, mass = 0.0, k1 = 0.0;
    void visitFields(FieldVisitor &v);
    bool operator==(const Speaker_CordSpring &) const = default;
};
/// A shunt exists only when `Dx` is not 0.
struct Speaker_GlottalShunt {
    double Dx = 0.0, Dy = 0.0, Dz = 0.0;
    void visitFields(FieldVisitor &v);
    bool operator==(const Speaker_GlottalShunt &) const = default;
};
/// A point with its angle around the centre of the palate: the velum and the alveoli.
struct Speaker_Velum {
    double x = 0.0, y = 0.0, a = 0.0;
    void visitFields(FieldVisitor &v);
    bool operator==(const Speaker_Velum &) const = default;
};
using Speaker_Alveoli = Speaker_Velum;
struct Speaker_TeethCavity {
    double dx1 = 0.0, dx2 = 0.0, dy = 0.0;
    void visitFields(FieldVisitor &v);
    bool operator==(const Speaker_TeethCavity &) const = default;
};
struct Speaker_LowerTeeth {
    double r = 0.0, a = 0.0;
    void visitFields(FieldVisitor &v);
    bool operator==(const Speaker_LowerTeeth &) const = default;
};
struct Speaker_UpperTeeth {
    double x = 0.0, y = 0.0;
    void visitFields(FieldVisitor &v);
    bool operator==(const Speaker_UpperTeeth &) const = default;
};
struct Speaker_Lip {
    double dx = 0.0, dy = 0.0;
    void visitFields(FieldVisitor &v);
    bool operator==(const Speaker_Lip &) const = default;
};
struct Speaker_Nose {
    double Dx = 0.0, Dz = 0.0;
    std::array<double, 14> weq{};  ///< [0..13]: the rest widths of the nasal sections
    void visitFields(FieldVisitor &v);
    bool operator==(const Speaker_Nose &) const = default;
};

extern const ClassRecord classSpeaker;

struct Speaker : Data {
    THING_CLASS(Speaker)
    double relativeSize = 1.0;  ///< the geometry from `velum` to `nose` is already multiplied by it
    Speaker_CordDimensions cord;
    Speaker_CordSpring lowerCord, upperCord;
    Speaker_GlottalShunt shunt;
    Speaker_Velum velum;
    double palateRadius = 0.0;  ///< "palate: radius"
    double tipLength = 0.0;     ///< "tip: length"
    double neutralBodyDistance = 0.0;
    Speaker_Alveoli alveoli;
    Speaker_TeethCavity teethCavity;
    Speaker_LowerTeeth lowerTeeth;
    Speaker_UpperTeeth upperTeeth;
    Speaker_Lip lowerLip, upperLip;
    Speaker_Nose nose;

    void visitFields(FieldVisitor &v) override;
    /// Finite values and a positive size; `cord.numberOfMasses` is checked where the tube network is built.
    bool isConsistent() const override;
};

/// "Female", "Male" or "Child" (any other text takes the child's cords), with 1, 2 or 10 glottal masses.
Owned<Speaker> Speaker_create(std::string_view kindOfSpeaker, int numberOfGlottalMasses);
