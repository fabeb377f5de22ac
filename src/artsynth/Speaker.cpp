/*
 * Builds, checks and walks through the anatomy of one talker. Speaker_create supplies the numbers:
 * it picks the cord values by kind of speaker and multiplies the geometry by the relative size.
 * The visitFields methods present the same numbers to a FieldVisitor by name, each nested record
 * naming its own fields and Speaker naming the records. isConsistent tests whatever values the
 * fields hold at that moment.
 */
#include "artsynth/Speaker.h"

#include "sys/oo/FieldVisitor.h"

#include <cmath>

constinit const ClassRecord classSpeaker = ClassRecord::of<Speaker, Data>();

void Speaker_CordDimensions::visitFields(FieldVisitor &v) {
    v.i2("numberOfMasses", numberOfMasses);
    v.r8("length", length);
}
void Speaker_CordSpring::visitFields(FieldVisitor &v) {
    v.r8("thickness", thickness);
    v.r8("mass", mass);
    v.r8("k1", k1);
}
void Speaker_GlottalShunt::visitFields(FieldVisitor &v) {
    v.r8("Dx", Dx);
    v.r8("Dy", Dy);
    v.r8("Dz", Dz);
}
void Speaker_Velum::visitFields(FieldVisitor &v) {
    v.r8("x", x);
    v.r8("y", y);
    v.r8("a", a);
}
void Speaker_TeethCavity::visitFields(FieldVisitor &v) {
    v.r8("dx1", dx1);
    v.r8("dx2", dx2);
    v.r8("dy", dy);
}
void Speaker_LowerTeeth::visitFields(FieldVisitor &v) {
    v.r8("r", r);
    v.r8("a", a);
}
void Speaker_UpperTeeth::visitFields(FieldVisitor &v) {
    v.r8("x", x);
    v.r8("y", y);
}
void Speaker_Lip::visitFields(FieldVisitor &v) {
    v.r8("dx", dx);
    v.r8("dy", dy);
}
void Speaker_Nose::visitFields(FieldVisitor &v) {
    v.r8("Dx", Dx);
    v.r8("Dz", Dz);
    // The elements are named by their index, 0 to 13. A failed visitor ends the loop early, but
    // endGroup still runs, so the group is closed in either case.
    v.beginGroup({"weq"}, FieldVisitor::Group::vector);
    for (long i = 0; i < 14 && !v.failed(); i++)
        v.real({"weq", i}, weq[static_cast<size_t>(i)], FieldType::double_);
    v.endGroup();
}

namespace {

/// A record of one number, such as "palate: radius".
void single(FieldVisitor &v, const char *heading, const char *name, double &value) {
    // The palate radius and the tip length are plain doubles in Speaker without a struct of their
    // own, so the group around them is opened and closed by hand.
    v.beginGroup({heading}, FieldVisitor::Group::structure);
    v.r8(name, value);
    v.endGroup();
}

}  // namespace

// The order of these calls is the order in which a visitor meets the fields, those of Data first.
// A field added to Speaker stays unknown to visitors until it gets a call here.
void Speaker::visitFields(FieldVisitor &v) {
    Data::visitFields(v);
    v.r8("relativeSize", relativeSize);
    v.structure("cord", cord);
    v.structure("lowerCord", lowerCord);
    v.structure("upperCord", upperCord);
    v.structure("shunt", shunt);
    v.structure("velum", velum);
    single(v, "palate", "radius", palateRadius);
    single(v, "tip", "length", tipLength);
    v.r8("neutralBodyDistance", neutralBodyDistance);
    v.structure("alveoli", alveoli);
    v.structure("teethCavity", teethCavity);
    v.structure("lowerTeeth", lowerTeeth);
    v.structure("upperTeeth", upperTeeth);
    v.structure("lowerLip", lowerLip);
    v.structure("upperLip", upperLip);
    v.structure("nose", nose);
}

bool Speaker::isConsistent() const {
    // A new floating-point field has to be added to this list by hand as well; only the nose
    // widths are covered by a loop of their own.
    const double values[] = {relativeSize,
                             cord.length,
                             lowerCord.thickness,
                             lowerCord.mass,
                             lowerCord.k1,
                             upperCord.thickness,
                             upperCord.mass,
                             upperCord.k1,
                             shunt.Dx,
                             shunt.Dy,
                             shunt.Dz,
                             velum.x,
                             velum.y,
                             velum.a,
                             palateRadius,
                             tipLength,
                             neutralBodyDistance,
                             alveoli.x,
                             alveoli.y,
                             alveoli.a,
                             teethCavity.dx1,
                             teethCavity.dx2,
                             teethCavity.dy,
                             lowerTeeth.r,
                             lowerTeeth.a,
                             upperTeeth.x,
                             upperTeeth.y,
                             lowerLip.dx,
                             lowerLip.dy,
                             upperLip.dx,
                             upperLip.dy,
                             nose.Dx,
                             nose.Dz};
    for (double value : values)
        if (!std::isfinite(value))
            return false;
    for (double value : nose.weq)
        if (!std::isfinite(value))
            return false;
    // The comparison alone would accept an infinite size, which is why relativeSize is also in the
    // list above.
    return relativeSize > 0.0;
}

Owned<Speaker> Speaker_create(std::string_view kindOfSpeaker, int numberOfGlottalMasses) {
    auto me = Thing_new<Speaker>();
    const bool female = kindOfSpeaker == "Female", male = kindOfSpeaker == "Male";
    // The text must match exactly. Unknown text gets size 1.0 here, but the child's cords below,
    // where only "Female" and "Male" are tested.
    me->relativeSize = male ? 1.1 : female ? 1.0 : kindOfSpeaker == "Child" ? 0.7 : 1.0;

    // The cords by kind of speaker; their values are not scaled.
    me->cord.numberOfMasses = numberOfGlottalMasses;
    me->cord.length = female ? 0.01 : male ? 0.018 : 0.006;
    me->lowerCord.thickness = female ? 0.0014 : male ? 0.002 : 0.0007;
    me->upperCord.thickness = female ? 0.0007 : male ? 0.001 : 0.0003;
    me->lowerCord.mass = female ? 0.00002 : male ? 0.0001 : 0.000003;
    me->upperCord.mass = female ? 0.00001 : male ? 0.00005 : 0.000002;
    me->lowerCord.k1 = female ? 10.0 : male ? 12.0 : 6.0;
    me->upperCord.k1 = female ? 4.0 : male ? 4.0 : 2.0;
    // For "Female" this gives a thickness of 0.0021, a mass of 0.00003 and a k1 of 14. The upper
    // cord keeps its own values.
    if (numberOfGlottalMasses == 1) {  // the upper cord folded into the lower one
        me->lowerCord.thickness += me->upperCord.thickness;
        me->lowerCord.mass += me->upperCord.mass;
        me->lowerCord.k1 += me->upperCord.k1;
    }

    // From here on lengths are multiplied by the size and angles are not. The shunt is not set at
    // all, so its Dx stays 0.
    const double r = me->relativeSize;
    me->velum.x = -0.031 * r;
    me->velum.y = 0.023 * r;
    me->velum.a = std::atan2(me->velum.y, me->velum.x);
    // The palate circle around the origin passes through the velum: at size 1.0 the radius is
    // about 0.0386 m. The alveoli below lie at nearly the same distance, so an arc with this
    // radius joins the two points.
    me->palateRadius = std::sqrt(me->velum.x * me->velum.x + me->velum.y * me->velum.y);
    me->tipLength = 0.034 * r;
    me->neutralBodyDistance = 0.086 * r;
    me->alveoli.x = 0.024 * r;
    me->alveoli.y = 0.0302 * r;
    me->alveoli.a = std::atan2(me->alveoli.y, me->alveoli.x);
    me->teethCavity = {-0.009 * r, -0.004 * r, -0.011 * r};
    me->lowerTeeth = {0.113 * r, -0.3};
    me->upperTeeth = {0.036 * r, 0.026 * r};
    me->lowerLip = {0.01 * r, -0.004 * r};
    me->upperLip = {0.01 * r, 0.004 * r};
    me->nose.Dx = 0.007 * r;
    me->nose.Dz = 0.014 * r;
    constexpr double restWidths[14] = {0.018, 0.016, 0.014, 0.020, 0.023, 0.020, 0.035,
                                       0.035, 0.030, 0.022, 0.016, 0.010, 0.012, 0.013};
    for (size_t i = 0; i < 14; i++)
        me->nose.weq[i] = restWidths[i] * r;
    return me;
}
