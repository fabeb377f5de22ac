#include "artsynth/ArtwordSpeakerToSound.h"

#include "artsynth/Delta.h"
#include "graphics/Graphics.h"
#include "graphics/Primitives.h"
#include "sys/melder/Error.h"
#include "sys/melder/Messages.h"
#include "sys/melder/Progress.h"
#include "sys/num/Random.h"

#include <cmath>
#include <vector>

namespace {

// The air.
constexpr double rho = 1.14;                             // kg/m3
constexpr double c = 353.0;                              // m/s
constexpr double rhoCc = 142054.26;                      // rho c2
constexpr double inverseCc = 8.025102520684701e-6;       // 1 / c2
constexpr double inverseTwoRho = 0.4385964912280702;     // 1 / (2 rho)
constexpr double twelveViscosity = 0.0002232;            // twelve times the viscosity of air
constexpr double minimumWidth = 0.00001;                 // m: what a closed tube keeps
constexpr double radiationPiFactor = 5.026548245743669;  // 1.6 pi

/// The effective width of a wall distance, which keeps a closed tube a tiny area.
inline double effectiveWidth(double y, double closure) {
    if (y >= closure)
        return y + minimumWidth;
    if (y > -closure)
        return (closure + y) * (closure + y) / (4.0 * closure) + minimumWidth;
    return minimumWidth;
}

/// The factors of one run, from its time step.
struct Steps {
    double dt, halfDt, twoDt, halfCcDt, twoCcDt, dtOverTwoRho, cDt;
    explicit Steps(double timeStep)
        : dt(timeStep), halfDt(0.5 * timeStep), twoDt(2.0 * timeStep), halfCcDt(62304.5 * timeStep),
          twoCcDt(249218.0 * timeStep), dtOverTwoRho(timeStep / 2.28), cDt(c * timeStep) {}
};

/// What a time step needs of the network, made once: the linked tubes in order, and how each meets its right side.
struct Plan {
    enum class Junction : unsigned char { radiation, simple, merge, mergeSecond, fork };
    std::vector<int> linked;
    std::vector<Junction> junction;  ///< of each linked tube
    std::vector<int> followsFork;    ///< of each linked tube: the tube whose length it keeps, or 0
    std::vector<int> radiating;      ///< linked tubes without a right neighbour
};

Plan makePlan(const Delta &delta) {
    Plan plan;
    for (int i = 1; i <= Delta::numberOfTubes; i++) {
        const DeltaTube &t = delta[i];
        if (!t.isLinked())
            continue;
        plan.linked.push_back(i);
        using enum Plan::Junction;
        Plan::Junction kind = radiation;
        if (t.right1 != 0) {
            const DeltaTube &r1 = delta[t.right1];
            if (t.right2 != 0)
                kind = fork;
            else if (r1.left2 == 0)
                kind = simple;
            else
                kind = r1.left1 == i ? merge : mergeSecond;
        } else {
            plan.radiating.push_back(i);
        }
        plan.junction.push_back(kind);
        plan.followsFork.push_back(t.left1 != 0 && delta[t.left1].right2 != 0 ? t.left1 : 0);
    }
    return plan;
}

void startAtRest(Delta &delta, const Plan &plan) {
    for (int i : plan.linked) {
        DeltaTube &t = delta[i];
        t.Dx = t.DxRest;
        t.Dy = t.DyRest;
        t.Dz = t.DzRest;
        t.DyVelocity = 0.0;
        t.area = t.Dz * effectiveWidth(t.Dy, t.closureWidth);
        t.flowLeft = t.flowRight = 0.0;
        t.totalPressureLeft = t.totalPressureRight = rhoCc;
        t.fluxDensityLeft = t.fluxDensityRight = 0.0;
        t.kineticLeft = t.kineticRight = 0.0;
        t.volume = t.area * t.Dx;
    }
}

double totalVolume(const Delta &delta, const Plan &plan) {
    double sum = 0.0;
    for (int i : plan.linked)
        sum += delta[i].volume;
    return sum;
}

/// The air and the walls of one tube over half a step and a whole step.
inline void updateTube(Delta &delta, DeltaTube &t, int followsFork, const Steps &s) {
    t.DxNew = followsFork != 0 ? delta[followsFork].DxNew : t.Dx;
    t.Dz = t.DzRest;
    t.contentLeft = (t.totalPressureLeft - t.kineticLeft) * t.volume;
    t.contentRight = (t.totalPressureRight - t.kineticRight) * t.volume;
    t.contentMean = 0.5 * (t.contentLeft + t.contentRight);
    t.fluxDensityMean = 0.5 * (t.fluxDensityLeft + t.fluxDensityRight);
    t.pressure = t.contentMean / t.volume - rhoCc;
    t.velocity = t.fluxDensityMean / (t.pressure * inverseCc + rho);

    // The wall: a mass on a cubic spring, coupled to its neighbours, stiffer where the walls touch.
    const double d = t.DyRest - t.Dy, dd = d * d;
    double force = (t.k1 + t.k3 * dd) * d;
    t.damping = 2.0 * t.relativeDamping * std::sqrt((t.k1 + 3.0 * t.k3 * dd) * t.mass);
    auto couple = [&](double factor, int neighbour) {
        if (factor != 0.0 && neighbour != 0)
            force += factor * t.k1 * (d - (delta[neighbour].DyRest - delta[neighbour].Dy));
    };
    couple(t.couplingLeft1, t.left1);
    couple(t.couplingLeft2, t.left2);
    couple(t.couplingRight1, t.right1);
    couple(t.couplingRight2, t.right2);
    const double dy = t.closureWidth;
    if (t.Dy < dy) {
        if (t.Dy < -dy) {
            const double y2 = t.Dy * t.Dy;
            force -= ((y2 + dy * dy) * t.collisionK3 + t.collisionK1) * t.Dy;
            t.damping += 2.0 * std::sqrt(((3.0 * y2 + dy * dy) * t.collisionK3 + t.collisionK1) * t.mass);
        } else {
            const double e = dy - t.Dy, e2 = e * e;
            force += (0.5 * t.collisionK3 * e2 + t.collisionK1) * e2 / (4.0 * dy);
            t.damping += (e / dy) * std::sqrt((t.collisionK3 * e2 + t.collisionK1) * t.mass);
        }
    }
    const double dtOverMass = s.dt / t.mass;
    t.DyVelocityNew =
        ((2.0 * t.pressure * t.Dz * t.Dx + force) * dtOverMass + t.DyVelocity) / (t.damping * dtOverMass + 1.0);
    t.DyNew = t.Dy + t.DyVelocityNew * s.dt;

    t.areaNew = t.Dz * effectiveWidth(t.DyNew, dy);
    t.areaHalf = 0.5 * (t.area + t.areaNew);
    t.DxHalf = 0.5 * (t.DxNew + t.Dx);
    t.volumeNew = t.areaNew * t.DxNew;
    const double n = t.numberOfParallelTubes;
    if (t.Dy < 0.0) {
        t.resistance = twelveViscosity / (dy * dy + 1e-10);
    } else {
        const double w = t.Dy + minimumWidth;
        t.resistance = twelveViscosity * n * n / (w * w + dy * dy);
    }
    t.resistance += 0.3 * n * t.Dz / t.area;
    t.inertance = (1.0 + t.resistance * s.dt / rho) * t.DxHalf / t.areaNew;
    t.contentHalf = t.contentMean + (t.flowLeft - t.flowRight) * s.halfCcDt;
    t.fluxDensityHalf = ((t.totalPressureLeft - t.totalPressureRight) * s.halfDt / t.Dx + t.fluxDensityMean) /
                        (t.resistance * s.dtOverTwoRho + 1.0);
    t.flowHalf = t.fluxDensityHalf * t.areaHalf;
    t.totalPressureHalf =
        t.fluxDensityHalf * t.fluxDensityHalf * inverseTwoRho + t.contentHalf / (t.areaHalf * t.DxHalf);
}

inline double kinetic(double u) {
    return u * u * inverseTwoRho;
}

void radiate(DeltaTube &t, const Steps &s) {
    const double a = s.cDt / 0.02, b = 1.0 / (1.0 + a);
    const double pressureNow = t.totalPressureRight - rhoCc;
    t.fluxDensityRightNew =
        (2.0 * ((t.totalPressureHalf - rhoCc) - pressureNow * b) + (t.DxHalf / s.dt + c * b) * t.fluxDensityRight) /
        (t.inertance * t.areaNew / s.dt + c * b);
    t.flowRightNew = t.fluxDensityRightNew * t.areaNew;
    t.totalPressureRightNew = ((1.0 - a) * pressureNow + c * (t.fluxDensityRightNew - t.fluxDensityRight)) * b + rhoCc;
}

void simpleJunction(DeltaTube &t, DeltaTube &r, const Steps &s) {
    // A turbulent jet where the air leaves a narrowing; the pressure drop keeps its last value otherwise.
    double turbulence = 0.0;
    bool jet = false;
    if (t.velocity > 10.0 && t.area < r.area) {
        const double e = 1.0 - t.area / r.area;
        turbulence = -0.57 * (t.velocity - 10.0) * e * e * t.velocity;
        jet = true;
    } else if (r.velocity < -10.0 && r.area < t.area) {
        const double e = 1.0 - r.area / t.area;
        turbulence = 0.57 * (r.velocity + 10.0) * e * e * r.velocity;
        jet = true;
    }
    if (jet)
        t.turbulencePressureNew = turbulence != 0.0 ? turbulence * (1.0 + NUMrandomGauss(0.0, 0.1)) : 0.0;
    const double flow = ((t.totalPressureHalf - r.totalPressureHalf + t.turbulencePressure) * s.twoDt +
                         t.DxHalf * t.fluxDensityRight + r.DxHalf * r.fluxDensityLeft) /
                        (t.inertance + r.inertance);
    r.flowLeftNew = t.flowRightNew = flow;
    t.fluxDensityRightNew = flow / t.areaNew;
    r.fluxDensityLeftNew = flow / r.areaNew;
    t.kineticRightNew = kinetic(t.fluxDensityRightNew);
    r.kineticLeftNew = kinetic(r.fluxDensityLeftNew);
    const double q = ((r.kineticLeftNew - t.turbulencePressureNew) * r.volumeNew + t.kineticRightNew * t.volumeNew +
                      t.contentRight + r.contentLeft + (t.flowHalf - r.flowHalf) * s.twoCcDt) /
                     (t.volumeNew + r.volumeNew);
    t.totalPressureRightNew = q;
    r.totalPressureLeftNew = q + t.turbulencePressureNew;
}

/// Two tubes flowing into one.
void merge(DeltaTube &t, DeltaTube &l2, DeltaTube &r, const Steps &s) {
    auto inflow = [&](const DeltaTube &x, const DeltaTube &y) {
        return (x.flowRight * x.DxHalf * (1.0 / x.area + 1.0 / (r.area + y.area)) -
                ((r.areaHalf * r.totalPressureHalf + y.areaHalf * y.totalPressureHalf) / (r.areaHalf + y.areaHalf) -
                 x.totalPressureHalf) *
                    s.twoDt) /
               (1.0 / (1.0 / r.inertance + 1.0 / y.inertance) + x.inertance);
    };
    const double flowT = inflow(t, l2), flowL2 = inflow(l2, t);
    t.flowRightNew = flowT;
    l2.flowRightNew = flowL2;
    r.flowLeftNew = flowT + flowL2;
    for (DeltaTube *x : {&t, &l2}) {
        x->fluxDensityRightNew = x->flowRightNew / x->areaNew;
        x->kineticRightNew = kinetic(x->fluxDensityRightNew);
    }
    r.fluxDensityLeftNew = r.flowLeftNew / r.areaNew;
    r.kineticLeftNew = kinetic(r.fluxDensityLeftNew);
    const double q =
        (l2.kineticRightNew * l2.volumeNew + t.kineticRightNew * t.volumeNew + r.kineticLeftNew * r.volumeNew +
         r.contentLeft + t.contentRight + l2.contentRight + (t.flowHalf + l2.flowHalf - r.flowHalf) * s.twoCcDt) /
        (r.volumeNew + t.volumeNew + l2.volumeNew);
    t.totalPressureRightNew = l2.totalPressureRightNew = r.totalPressureLeftNew = q;
}

/// One tube flowing into two.
void fork(DeltaTube &t, DeltaTube &r1, DeltaTube &r2, const Steps &s) {
    auto outflow = [&](const DeltaTube &x, const DeltaTube &y) {
        return (x.flowLeft * x.DxHalf * (1.0 / x.area + 1.0 / (t.area + y.area)) +
                ((t.areaHalf * t.totalPressureHalf + y.areaHalf * y.totalPressureHalf) / (t.areaHalf + y.areaHalf) -
                 x.totalPressureHalf) *
                    s.twoDt) /
               (1.0 / (1.0 / t.inertance + 1.0 / y.inertance) + x.inertance);
    };
    const double flow1 = outflow(r1, r2), flow2 = outflow(r2, r1);
    r1.flowLeftNew = flow1;
    r2.flowLeftNew = flow2;
    t.flowRightNew = flow1 + flow2;
    for (DeltaTube *x : {&r1, &r2}) {
        x->fluxDensityLeftNew = x->flowLeftNew / x->areaNew;
        x->kineticLeftNew = kinetic(x->fluxDensityLeftNew);
    }
    t.fluxDensityRightNew = t.flowRightNew / t.areaNew;
    t.kineticRightNew = kinetic(t.fluxDensityRightNew);
    const double q =
        (r2.kineticLeftNew * r2.volumeNew + r1.kineticLeftNew * r1.volumeNew + t.kineticRightNew * t.volumeNew +
         t.contentRight + r1.contentLeft + r2.contentLeft + (t.flowHalf - r1.flowHalf - r2.flowHalf) * s.twoCcDt) /
        (t.volumeNew + r1.volumeNew + r2.volumeNew);
    r1.totalPressureLeftNew = r2.totalPressureLeftNew = t.totalPressureRightNew = q;
}

void shift(DeltaTube &t) {
    t.flowLeft = t.flowLeftNew;
    t.flowRight = t.flowRightNew;
    t.totalPressureLeft = t.totalPressureLeftNew;
    t.totalPressureRight = t.totalPressureRightNew;
    t.fluxDensityLeft = t.fluxDensityLeftNew;
    t.fluxDensityRight = t.fluxDensityRightNew;
    t.kineticLeft = t.kineticLeftNew;
    t.kineticRight = t.kineticRightNew;
    t.Dy = t.DyNew;
    t.DyVelocity = t.DyVelocityNew;
    t.area = t.areaNew;
    t.Dx = t.DxNew;
    t.volume = t.volumeNew;
    t.turbulencePressure = t.turbulencePressureNew;
}

/// One time step of the whole network.
void step(Delta &delta, const Plan &plan, const Steps &s) {
    const size_t n = plan.linked.size();
    for (size_t k = 0; k < n; k++)
        updateTube(delta, delta[plan.linked[k]], plan.followsFork[k], s);
    for (size_t k = 0; k < n; k++) {
        DeltaTube &t = delta[plan.linked[k]];
        if (t.left1 == 0) {  // the closed end of the lungs
            t.flowLeftNew = 0.0;
            t.totalPressureLeftNew = (t.contentLeft - s.twoCcDt * t.flowHalf) / t.volumeNew;
        }
        switch (plan.junction[k]) {
        case Plan::Junction::radiation: radiate(t, s); break;
        case Plan::Junction::simple: simpleJunction(t, delta[t.right1], s); break;
        case Plan::Junction::merge: {
            DeltaTube &r = delta[t.right1];
            merge(t, delta[r.left2], r, s);
            break;
        }
        case Plan::Junction::mergeSecond: break;  // solved with the first incoming tube
        case Plan::Junction::fork: fork(t, delta[t.right1], delta[t.right2], s); break;
        }
    }
}

/// The radiated pressure of the step: the change of the outflow plus the volume that the walls sweep.
double outputSample(const Delta &delta, const Plan &plan, const Steps &s) {
    long double sum = 0.0L;
    for (int i : plan.linked) {
        const DeltaTube &t = delta[i];
        sum += static_cast<long double>(t.Dx * rho * t.Dz * t.DyVelocity * s.dt * 1000.0);
    }
    for (int i : plan.radiating)
        sum += static_cast<long double>(delta[i].flowRightNew - delta[i].flowRight);
    return static_cast<double>(sum / (radiationPiFactor * s.dt));
}

/// The running extremes of the areas, for the monitor's picture.
struct AreaRange {
    std::array<float, 79> minimum, maximum;  ///< [1..78]
    AreaRange() {
        minimum.fill(100.0f);
        maximum.fill(-100.0f);
    }
};

void drawPanel(Graphics &g, const Delta &delta, const AreaRange &range, double x1, double x2, double y1, double y2,
               double w1, double w2, int tube1, int tube2, double xFrom, double xTo, bool zeroLine) {
    Graphics_setViewport(g, x1, x2, y1, y2);
    Graphics_setWindow(g, 0.0, 1.0, w1, w2);
    const size_t n = static_cast<size_t>(tube2 - tube1 + 1);
    std::vector<float> x(n), low(n), high(n), now(n);
    for (size_t k = 0; k < n; k++) {
        const int i = tube1 + static_cast<int>(k);
        x[k] = static_cast<float>(n > 1 ? xFrom + (xTo - xFrom) * static_cast<double>(k) / static_cast<double>(n - 1)
                                        : 0.5 * (xFrom + xTo));
        low[k] = range.minimum[static_cast<size_t>(i)];
        high[k] = range.maximum[static_cast<size_t>(i)];
        now[k] = static_cast<float>(delta[i].area);
    }
    Graphics_setColour(g, Graphics_RED);
    Graphics_polyline(g, x, low);
    Graphics_polyline(g, x, high);
    Graphics_setColour(g, Graphics_BLACK);
    Graphics_polyline(g, x, now);
    if (zeroLine) {
        Graphics_setLineType(g, Graphics_DOTTED);
        Graphics_line(g, 0.0, 0.0, 1.0, 0.0);
        Graphics_setLineType(g, Graphics_DRAWN);
    }
}

void drawMonitor(Graphics &g, const Delta &delta, AreaRange &range) {
    for (size_t i = 1; i <= 78; i++) {
        const auto area = static_cast<float>(delta.tube[i].area);
        range.minimum[i] = std::min(range.minimum[i], area);
        range.maximum[i] = std::max(range.maximum[i], area);
    }
    Graphics_ViewportScope scope(g, Graphics_ViewportScope::Keep::viewportAndWindow);
    Graphics_clearWs(g);
    drawPanel(g, delta, range, 0.0, 0.5, 0.5, 1.0, 0.0, 0.05, 1, 35, 0.0, 0.9, true);
    drawPanel(g, delta, range, 0.0, 0.5, 0.0, 0.5, -0.000003, 0.00001, 36, 37, 0.2, 0.8, true);
    drawPanel(g, delta, range, 0.5, 1.0, 0.5, 1.0, 0.0, 0.001, 38, 64, 0.0, 1.0, true);
    drawPanel(g, delta, range, 0.5, 1.0, 0.0, 0.5, 0.001, 0.0, 65, 78, 0.5, 1.0, false);
}

}  // namespace

bool ArticulatorySynthesisSettings::check() const {
    if (!std::isfinite(samplingFrequency) || samplingFrequency <= 0.0)
        return Melder_error("The sampling frequency must be positive and finite, not {} Hz.", samplingFrequency);
    if (oversampling < 1)
        return Melder_error("The oversampling factor must be at least 1, not {}.", oversampling);
    if (oversampling > 100000)
        return Melder_error("The oversampling factor must not exceed 100000, not {}.", oversampling);
    return true;
}

std::optional<ArticulatorySynthesis> Artword_Speaker_to_Sound(const Artword &artword, const Speaker &speaker,
                                                              const ArticulatorySynthesisSettings &settings) {
    if (!settings.check())
        return Melder_error("Cannot synthesise.");
    const double samplingFrequency = settings.samplingFrequency;
    const double numberOfSamplesReal = std::floor(artword.totalTime * samplingFrequency + 0.5);
    if (!(numberOfSamplesReal >= 1.0 && numberOfSamplesReal <= 2e9))
        return Melder_error("Cannot synthesise {} samples: the duration of {} s at {} Hz gives too few or too many.",
                            numberOfSamplesReal, artword.totalTime, samplingFrequency);
    const auto numberOfSamples = static_cast<long>(numberOfSamplesReal);
    auto delta = Speaker_to_Delta(speaker);
    if (!delta)
        return Melder_error("Cannot synthesise.");
    const double dx = 1.0 / samplingFrequency;
    auto makeSound = [&] { return Sound_create(0.0, artword.totalTime, numberOfSamples, dx, 0.5 * dx); };
    ArticulatorySynthesis result;
    result.sound = makeSound();
    if (!result.sound)
        return Melder_error("Cannot synthesise.");
    struct Recording {
        Sound *sound;
        int tube;
        int kind;  // 0 width, 1 pressure, 2 velocity
    };
    std::vector<Recording> recordings;
    const std::array<const std::array<long, 3> *, 3> requests = {&settings.widthTubes, &settings.pressureTubes,
                                                                 &settings.velocityTubes};
    for (int kind = 0; kind < 3; kind++)
        for (int k = 0; k < ArticulatorySynthesisSettings::numberOfRecordings; k++) {
            const long tube = (*requests[static_cast<size_t>(kind)])[static_cast<size_t>(k)];
            if (tube < 1 || tube > Delta::numberOfTubes)
                continue;
            auto &slot = result.recordings[static_cast<size_t>(3 * kind + k)];
            slot = makeSound();
            if (!slot)
                return Melder_error("Cannot synthesise.");
            recordings.push_back({slot.get(), static_cast<int>(tube), kind});
        }

    auto art = Art_create();
    Artword_intoArt(artword, *art, 0.0);
    Art_Speaker_intoDelta(*art, speaker, *delta);
    const Plan plan = makePlan(*delta);
    startAtRest(*delta, plan);
    Melder_casual("Starting volume: {:.10g} litres.", totalVolume(*delta, plan) * 1000.0);

    const Steps steps(1.0 / (samplingFrequency * static_cast<double>(settings.oversampling)));
    const long outputSubstep = (settings.oversampling + 1) / 2;
    AreaRange areaRange;
    const ProgressScope progress;
    if (!Melder_monitor(0.0, "Articulatory synthesis"))
        return Melder_error("Articulatory synthesis not started.");
    auto samples = result.sound->z[1];
    for (long isample = 1; isample <= numberOfSamples; isample++) {
        const double time = static_cast<double>(isample - 1) / samplingFrequency;
        Artword_intoArt(artword, *art, time);
        Art_Speaker_intoDelta(*art, speaker, *delta);
        if (isample % 11 == 0) {
            const double fraction = static_cast<double>(isample) / static_cast<double>(numberOfSamples);
            if (MelderProgress_isDue(ProgressWindowKind::monitor, fraction))
                if (Graphics *g = Melder_monitorGraphics())
                    drawMonitor(*g, *delta, areaRange);
            if (!Melder_monitor(fraction, "Articulatory synthesis: {:.4g} seconds", time))
                return Melder_error("Articulatory synthesis interrupted.");
        }
        for (long substep = 1; substep <= settings.oversampling; substep++) {
            step(*delta, plan, steps);
            if (substep == outputSubstep) {
                const double value = outputSample(*delta, plan, steps);
                if (!std::isfinite(value))
                    return Melder_error("The synthesis diverged at {:.6g} seconds: the time step is too long for the "
                                        "shortest tube. Try a higher oversampling factor than {}.",
                                        time, settings.oversampling);
                samples[isample] = static_cast<float>(value);
                for (const Recording &recording : recordings) {
                    const DeltaTube &t = (*delta)[recording.tube];
                    recording.sound->z[1][isample] = static_cast<float>(recording.kind == 0   ? t.Dy
                                                                        : recording.kind == 1 ? t.pressure
                                                                                              : t.velocity);
                }
            }
            for (int i : plan.linked)
                shift((*delta)[i]);
        }
    }
    Melder_casual("Ending volume: {:.10g} litres.", totalVolume(*delta, plan) * 1000.0);
    return result;
}
