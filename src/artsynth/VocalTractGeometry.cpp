/*
 * Turns muscle activities and a Speaker's anatomy into an outline, cuts that outline into 27
 * sections and draws both. Art_Speaker_computeOutline is the base: the drawings and the mesh
 * compute it afresh at each call, so no outline is kept between calls. The mesh takes its outer
 * points from the outer outline and places the inner ones with the distance and inside tests of
 * the unnamed namespace. For an Artword, an Art is first filled for the wanted time and then drawn
 * like a single one. Points are numbered from 1, so element 0 of the arrays goes unused.
 */
#include "artsynth/VocalTractGeometry.h"

#include "graphics/Graphics.h"
#include "graphics/Primitives.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "sound/audio/SoundAudio.h"
#include "sys/melder/Error.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

constexpr double degrees = 180.0 / std::numbers::pi;

double activity(const Art &art, Art_MUSCLE muscle) {
    return art[muscle];
}

Point2 operator+(Point2 a, Point2 b) {
    return {a.x + b.x, a.y + b.y};
}
Point2 operator-(Point2 a, Point2 b) {
    return {a.x - b.x, a.y - b.y};
}
Point2 operator*(double factor, Point2 a) {
    return {factor * a.x, factor * a.y};
}
double length(Point2 a) {
    return std::sqrt(a.x * a.x + a.y * a.y);
}
Point2 direction(double angle) {
    return {std::cos(angle), std::sin(angle)};
}

/// The tangent from a point to a circle: its length (0 from within the circle) and its direction.
struct Tangent {
    double length, angle;
};
Tangent tangentToCircle(Point2 from, Point2 centre, double radius) {
    double d = length(centre - from), tangentLength = 0.0;
    if (d > radius)
        tangentLength = std::sqrt(d * d - radius * radius);
    else
        d = radius;
    return {tangentLength, std::atan2(centre.y - from.y, centre.x - from.x) + std::asin(radius / d)};
}

/// An angle in degrees within [0, 360).
double modulo360(double angle) {
    angle = std::fmod(angle, 360.0);
    return angle < 0.0 ? angle + 360.0 : angle;
}

double distanceToSegment(Point2 p, Point2 a, Point2 b) {
    const Point2 ab = b - a, ap = p - a;
    const double squaredLength = ab.x * ab.x + ab.y * ab.y;
    // The foot of the perpendicular, 0 at a and 1 at b; coinciding ends take 0 instead of a
    // division by zero. For a = (0, 0), b = (4, 0) and p = (1, 3), t is 0.25 and the distance 12 /
    // 4 = 3.
    const double t = squaredLength > 0.0 ? (ap.x * ab.x + ap.y * ab.y) / squaredLength : 0.0;
    if (t <= 0.0)
        return length(ap);
    if (t >= 1.0)
        return length(p - b);
    return std::abs(ap.x * ab.y - ap.y * ab.x) / std::sqrt(squaredLength);
}

/// The distance to the tongue-body arc, counter-clockwise from inner point 7 to inner point 6.
double distanceToArc(Point2 p, const VocalTractOutline &outline) {
    const Point2 c = outline.body, p6 = outline.inner[6], p7 = outline.inner[7];
    const double angle7 = std::atan2(p7.y - c.y, p7.x - c.x) * degrees;
    const double angle6 = std::atan2(p6.y - c.y, p6.x - c.x) * degrees;
    const double angle = std::atan2(p.y - c.y, p.x - c.x) * degrees;
    // Angles are taken relative to point 7, because those of atan2 jump at 180 degrees. With point
    // 7 at 100 and point 6 at -150 the span is 110, and a direction of 170 lies 70 into it.
    const double span = modulo360(angle6 - angle7);
    if (modulo360(angle - angle7) <= span)
        return std::abs(length(p - c) - outline.bodyRadius);
    // Off the arc, one of its ends is nearest: point 6 in the half turn after the middle of the
    // arc, point 7 in the other half.
    const double beyondMiddle = modulo360(angle - (angle7 + 0.5 * span));
    return beyondMiddle < 180.0 ? length(p - p6) : length(p - p7);
}

// Measures pieces 1 to 14, with piece 6 as the arc. The piece from point 15 back to 16 only closes
// the outline and is left out.
double distanceToInnerOutline(Point2 p, const VocalTractOutline &outline) {
    double minimum = 100000.0;
    for (int i = 1; i <= 14; i++) {
        const double d = i == 6 ? distanceToArc(p, outline)
                                : distanceToSegment(p, outline.inner[static_cast<size_t>(i)],
                                                    outline.inner[static_cast<size_t>(i) + 1]);
        minimum = std::min(minimum, d);
    }
    return minimum;
}

/// Whether the point lies within the inner outline (the arc taken as a straight piece) or within the tongue body.
bool isInsideInnerOutline(Point2 p, const VocalTractOutline &outline) {
    int crossings = 0;  // signed crossings of a ray to the left of the point
    for (size_t i = 1; i < 16; i++) {
        const Point2 a = outline.inner[i], b = outline.inner[i + 1];
        // An end at the height of the point counts as below it. A corner shared by two pieces is
        // therefore not counted twice, and a horizontal piece is skipped, which keeps the divisor
        // below from being 0.
        if ((a.y <= p.y) != (b.y <= p.y)) {
            const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (x < p.x)
                crossings += b.y > a.y ? 1 : -1;
        }
    }
    return crossings != 0 || length(p - outline.body) < outline.bodyRadius;
}

void setViewport(Graphics &g) {
    Graphics_setWindow(g, -0.05, 0.05, -0.05, 0.05);
}

void line(Graphics &g, Point2 a, Point2 b) {
    Graphics_line(g, a.x, a.y, b.x, b.y);
}

}  // namespace

VocalTractOutline Art_Speaker_computeOutline(const Art &art, const Speaker &speaker) {
    using enum Art_MUSCLE;
    VocalTractOutline o;
    // Turns millimetres for a speaker of size 1.0 into metres for this one: -14.0 * f is -0.0154
    // at size 1.1.
    const double f = speaker.relativeSize * 0.001;
    auto &in = o.inner;
    auto &out = o.outer;
    // The larynx moves back with the sphincter and up and down with the hyoid muscles.
    const double hx = -5.0 * f * activity(art, Sphincter);
    const double hy = 20.0 * f * (activity(art, Stylohyoid) - activity(art, Sternohyoid));
    in[1] = {-14.0 * f + 0.5 * hx, -53.0 * f + hy};
    in[2] = {-20.0 * f + hx, -33.0 * f + hy};
    in[3] = {-20.0 * f + hx, -26.0 * f + hy};
    in[4] = {-16.0 * f + hx, -26.0 * f + hy};
    out[1] = {-22.0 * f + hx, -53.0 * f + hy};
    out[2] = {-26.0 * f + hx, -40.0 * f + hy};
    // The sphincter brings this wall forward while it moves the larynx back: at size 1.0 and
    // activity 1, x goes from -34 to -29 mm. Point 5 is set before point 4, which lies halfway
    // between 3 and 5.
    out[3] = {-34.0 * f + 5.0 * f * activity(art, Sphincter), -40.0 * f + hy};
    out[5] = {out[3].x, speaker.velum.y};
    out[4] = {out[3].x, 0.5 * (out[3].y + out[5].y)};

    // The tongue body sits 81 mm from the jaw hinge at this angle, before the tongue muscles shift
    // it. At size 1.0 with all muscles at rest its centre is at about (-8.1, 7.3) mm.
    const double jawAngle = -0.6 + 0.15 * activity(art, Masseter) - 0.2 * activity(art, Mylohyoid);
    const Point2 hinge{-75.0 * f, 53.0 * f};
    o.body = {81.0 * f * std::cos(jawAngle) - 75.0 * f - 10.0 * f * activity(art, Styloglossus) +
                  10.0 * f * activity(art, Genioglossus),
              81.0 * f * std::sin(jawAngle) + 53.0 * f - 10.0 * f * activity(art, Hyoglossus) +
                  5.0 * f * activity(art, Styloglossus)};
    o.bodyRadius = 20.0 * f;
    const double hingeDistance = length(o.body - hinge);

    // The tongue root bulges out of the tangent from the larynx to the tongue body.
    const Tangent root = tangentToCircle(in[4], o.body, o.bodyRadius);
    // The shorter the tangent, the larger the bulge: at size 1.0 and at rest it is about 27.7 mm
    // long, which gives 7.1 * 0.57, about 4.0 mm. Beyond 34.8 mm the bulge turns negative and
    // point 5 moves to the other side of the tangent.
    const double bulge = (34.8 * f - root.length) * 0.57;
    in[5] =
        in[4] + 0.5 * root.length * direction(root.angle) + bulge * Point2{-std::sin(root.angle), std::cos(root.angle)};
    const Tangent body = tangentToCircle(in[5], o.body, o.bodyRadius);
    in[6] = in[5] + body.length * direction(body.angle);

    // Masseter and Mylohyoid have the same factors as in jawAngle, so the lower teeth and the
    // tongue body turn about the hinge together.
    const double teethAngle = speaker.lowerTeeth.a + 0.15 * activity(art, Masseter) - 0.2 * activity(art, Mylohyoid);
    in[7] = o.body + o.bodyRadius * direction(teethAngle + 1.73);
    in[8] = in[7] + speaker.tipLength * direction(activity(art, UpperTongue) - activity(art, LowerTongue) +
                                                  0.004 * (hingeDistance - speaker.neutralBodyDistance) + teethAngle);
    const Point2 lowerTeeth = hinge + speaker.lowerTeeth.r * direction(teethAngle);
    in[9] = {lowerTeeth.x + speaker.teethCavity.dx1, lowerTeeth.y + speaker.teethCavity.dy};
    in[10] = {lowerTeeth.x + speaker.teethCavity.dx2, in[9].y};
    in[11] = lowerTeeth;
    // At size 1.0 with the other muscles at rest, full activity lifts the lower lip to about 25.6
    // mm and lowers the upper one to 20 mm, so that they overlap.
    const double lips = activity(art, OrbicularisOris);
    in[12] = {lowerTeeth.x, lowerTeeth.y + 0.01 * lips + speaker.lowerLip.dy};
    in[13] = {lowerTeeth.x + 0.02 * lips + speaker.lowerLip.dx - 0.005, in[12].y};

    out[6] = {speaker.velum.x, speaker.velum.y};
    out[7] = {speaker.alveoli.x, speaker.alveoli.y};
    out[8] = {speaker.upperTeeth.x, speaker.upperTeeth.y};
    out[9] = {out[8].x, out[8].y + speaker.upperLip.dy - 0.01 * lips};
    out[10] = {out[9].x + 0.02 * lips + speaker.upperLip.dx - 0.005, out[9].y};
    out[11] = out[10] + Point2{0.005, 0.005};

    // The last points lead from the lip back to point 1 and close the outline, which the signed
    // crossings of the inside test depend on.
    in[14] = in[13] + Point2{0.005, -0.005};
    in[15] = in[11] + Point2{0.005, -0.03};
    in[16] = in[1];
    return o;
}

VocalTractMesh Art_Speaker_meshVocalTract(const Art &art, const Speaker &speaker) {
    const VocalTractOutline o = Art_Speaker_computeOutline(art, speaker);
    const auto &E = o.outer;
    VocalTractMesh mesh;
    auto &e = mesh.outer;
    e[1] = E[1];
    e[2] = 0.8 * E[1] + 0.2 * E[2];
    e[3] = 0.4 * E[1] + 0.6 * E[2];
    constexpr double fractions[5] = {0.1, 0.3, 0.5, 0.7, 0.9};
    for (size_t k = 0; k < 5; k++) {
        e[4 + k] = E[3] + fractions[k] * (E[4] - E[3]);
        e[9 + k] = E[4] + fractions[k] * (E[5] - E[4]);
    }
    const double R = speaker.palateRadius;
    // Divides the turn from point 13 to the top of the palate into six. At size 1.0 and at rest
    // point 13 stands at about 149.7 degrees, so the step is nearly 10 degrees and point 18 comes
    // at about 100.
    const double step = (std::atan2(e[13].y, e[13].x) - 0.5 * std::numbers::pi) / 6.0;
    for (int i = 14; i <= 18; i++)
        e[static_cast<size_t>(i)] = R * direction(0.5 * std::numbers::pi + (19 - i) * step);
    e[19] = {0.0, R};
    for (int k = 1; k <= 3; k++) {
        const double x = 0.25 * k * E[7].x;
        e[static_cast<size_t>(k) + 19] = {x, R * std::sqrt(1.0 - x * x / (R * R))};
    }
    e[23] = E[7];
    e[24] = 0.5 * (E[7] + E[8]);
    e[25] = E[8];
    e[26] = {0.75 * E[9].x + 0.25 * E[11].x, E[10].y};
    e[27] = {0.25 * E[9].x + 0.75 * E[11].x, 0.5 * (E[10].y + E[11].y)};

    std::array<Point2, 28> mid;
    for (size_t i = 1; i <= 27; i++) {
        const Point2 p = e[i];
        // The shortest distance to the outline is laid off in a direction that depends on the
        // region, so the inner point need not lie on the outline itself. A negative distance puts
        // it beyond the wall: at a radius of 40 mm, a distance of 10 scales the point by 0.75 and
        // one of -4 by 1.1.
        double distance = distanceToInnerOutline(p, o);
        mesh.closed[i] = isInsideInnerOutline(p, o);
        if (mesh.closed[i])
            distance = -distance;
        if (p.x < 0.0 && p.y <= 0.0) {  // the pharynx: horizontally
            mesh.inner[i] = {p.x + distance, p.y};
        } else if (p.x < 0.0) {  // the soft palate: towards the centre of the palate
            const double radius = length(p);
            mesh.inner[i] = (1.0 - distance / radius) * p;
        } else {  // the hard palate, the teeth and the lips: vertically
            mesh.inner[i] = {p.x, p.y - distance};
        }
        mid[i] = 0.5 * (e[i] + mesh.inner[i]);
    }
    for (size_t i = 2; i <= 27; i++)
        mesh.midline[i] = 0.5 * (mid[i - 1] + mid[i]);
    // The end points have a section on one side only. They mirror their neighbours through the
    // centres of sections 1 and 27, so the loop has to run first.
    mesh.midline[1] = 2.0 * mid[1] - mesh.midline[2];
    mesh.midline[28] = 2.0 * mid[27] - mesh.midline[27];
    return mesh;
}

// The section must be within 1 to 27; the last one reaches mid-line point 28.
double VocalTractMesh_sectionLength(const VocalTractMesh &mesh, int section) {
    const auto i = static_cast<size_t>(section);
    return length(mesh.midline[i + 1] - mesh.midline[i]);
}

double VocalTractMesh_sectionWidth(const VocalTractMesh &mesh, int section) {
    const auto i = static_cast<size_t>(section);
    const double width = length(mesh.outer[i] - mesh.inner[i]);
    return mesh.closed[i] ? -width : width;
}

void Art_Speaker_draw(const Art &art, const Speaker &speaker, Graphics &g) {
    const VocalTractOutline o = Art_Speaker_computeOutline(art, speaker);
    Graphics_ViewportScope scope(g, 0.1, 0.9, 0.1, 0.9);
    setViewport(g);
    for (size_t i = 1; i <= 5; i++)
        line(g, o.inner[i], o.inner[i + 1]);
    // The loops around this call skip piece 6. The arc runs from point 7 to point 6, the same way
    // round as in distanceToArc.
    Graphics_arc(g, o.body.x, o.body.y, o.bodyRadius,
                 std::atan2(o.inner[7].y - o.body.y, o.inner[7].x - o.body.x) * degrees,
                 std::atan2(o.inner[6].y - o.body.y, o.inner[6].x - o.body.x) * degrees);
    for (size_t i = 7; i <= 15; i++)
        line(g, o.inner[i], o.inner[i + 1]);
    for (size_t i = 1; i <= 5; i++)
        line(g, o.outer[i], o.outer[i + 1]);
    Graphics_arc(g, 0.0, 0.0, speaker.palateRadius, speaker.alveoli.a * degrees, speaker.velum.a * degrees);
    for (size_t i = 7; i <= 10; i++)
        line(g, o.outer[i], o.outer[i + 1]);
}

void Art_Speaker_fillInnerContour(const Art &art, const Speaker &speaker, Graphics &g) {
    const VocalTractOutline o = Art_Speaker_computeOutline(art, speaker);
    std::vector<float> x, y;
    for (size_t i = 1; i <= 16; i++) {
        x.push_back(static_cast<float>(o.inner[i].x));
        y.push_back(static_cast<float>(o.inner[i].y));
    }
    Graphics_ViewportScope scope(g, 0.1, 0.9, 0.1, 0.9);
    setViewport(g);
    Graphics_setGrey(g, 0.8);
    Graphics_fillArea(g, x, y);
    // The filled polygon cuts straight from point 6 to point 7, and the disc adds the part of the
    // tongue above that chord.
    Graphics_paintCircle(g, o.body.x, o.body.y, o.bodyRadius);
    Graphics_setGrey(g, 0.0);
}

void Art_Speaker_drawMesh(const Art &art, const Speaker &speaker, Graphics &g) {
    const VocalTractMesh mesh = Art_Speaker_meshVocalTract(art, speaker);
    Graphics_ViewportScope scope(g, 0.1, 0.9, 0.1, 0.9);
    setViewport(g);
    const int oldLineType = Graphics_getLineType(g);
    for (size_t i = 1; i <= 27; i++)
        line(g, mesh.inner[i], mesh.outer[i]);
    Graphics_setLineType(g, Graphics_DOTTED);
    // In this quadrant the sections point to the origin, and the dotted lines show that, stopping
    // at nine tenths of the way to the inner point.
    for (size_t i = 1; i <= 27; i++)
        if (mesh.outer[i].x <= 0.0 && mesh.outer[i].y >= 0.0)
            line(g, {0.0, 0.0}, 0.9 * mesh.inner[i]);
    Graphics_setLineType(g, Graphics_DRAWN);
    for (size_t i = 1; i <= 27; i++)
        line(g, mesh.midline[i], mesh.midline[i + 1]);
    for (size_t i = 1; i <= 28; i++)
        Graphics_paintCircleMm(g, mesh.midline[i].x, mesh.midline[i].y, 1.0);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::LEFT, Graphics_VerticalAlignment::HALF);
    Graphics_text(g, 0.0, 0.0, "O");
    Graphics_setLineType(g, oldLineType);
}

void Artword_Speaker_draw(const Artword &artword, const Speaker &speaker, Graphics &g, long numberOfSteps) {
    auto art = Art_create();
    const double oldLineWidth = Graphics_getLineWidth(g);
    for (long i = 0; i <= numberOfSteps; i++) {
        // With 5 steps there are 6 outlines, from time 0 to the total duration, with line widths
        // 2, 4 and so on up to 12. The test avoids a division by zero steps.
        const double time = numberOfSteps > 0 ? i * artword.totalTime / numberOfSteps : 0.0;
        Artword_intoArt(artword, *art, time);
        Graphics_setLineWidth(g, 2.0 * i + 2.0);
        Art_Speaker_draw(*art, speaker, g);
    }
    Graphics_setLineWidth(g, oldLineWidth);
}

bool Artword_Speaker_movie(const Artword &artword, const Speaker &speaker, const Sound *sound, Graphics &g) {
    Owned<Sound> silence;
    if (!sound) {
        silence = Sound_createSimple(0.0, artword.totalTime, 22050.0);
        if (!silence)
            return Melder_error("Cannot make the silence of the movie.");
        sound = silence.get();
    }
    // What the playing needs after this call returns: its own copies, and one Art to fill at every report.
    struct Movie {
        Artword artword;
        Speaker speaker;
        Owned<Art> art = Art_create();
    };
    // Copies of the callback share this one Movie, which lives as long as the last of them. The
    // Graphics is held by a bare pointer, which does not keep it alive.
    auto movie = std::make_shared<Movie>(Movie{artword, speaker});
    Graphics *graphics = &g;
    Sound_play(*sound, [movie, graphics](int, double, double, double time) {
        Artword_intoArt(movie->artword, *movie->art, time);
        Graphics_clearWs(*graphics);
        Art_Speaker_draw(*movie->art, movie->speaker, *graphics);
        Graphics_flushDrawing(*graphics);
        return true;
    });
    return true;
}
