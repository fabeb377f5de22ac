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

/// The factors of one run, from its time step.
struct Steps {
    double dt, halfDt, twoDt, halfCcDt, twoCcDt, dtOverTwoRho, dtOverRho, cDt;
    explicit Steps(double timeStep)
        : dt(timeStep), halfDt(0.5 * timeStep), twoDt(2.0 * timeStep), halfCcDt(62304.5 * timeStep),
          twoCcDt(249218.0 * timeStep), dtOverTwoRho(timeStep / 2.28), dtOverRho(timeStep / rho), cDt(c * timeStep) {}
};

/// The linked tubes of a network as flat arrays, one element a tube in tube order, so that the update of all tubes is
/// one loop over contiguous numbers. The lengths and depths of the tubes keep their starting values during a run, so
/// what depends on them alone is computed once; what the muscles change comes in once per sample.
struct Network {
    using Values = std::vector<double>;
    long n = 0;
    std::vector<int> tube;  ///< the tube number of each element
    std::vector<int> slot;  ///< [0..89]: the element of each tube, or -1
    // fixed during a run
    Values Dx, inverseDx, Dz, dtOverMass, twiceDampingRootMass, twiceRootMass, closure, quarterOverClosure,
        inverseClosure, openResistance, parallelResistance, closedResistance, radiatedWall;
    // set once per sample from the network's rest values
    Values DyRest, k1, k3, collisionK1, collisionK3;
    // the state and its values after the step
    Values Jl, Jr, Ql, Qr, ul, ur, Kl, Kr, Dy, DyVelocity, A, inverseA, V, turbulence;
    Values JlNew, JrNew, QlNew, QrNew, ulNew, urNew, KlNew, KrNew, DyNew, DyVelocityNew, Anew, inverseAnew, Vnew,
        turbulenceNew;
    // within a step
    Values Ml, Mr, Jhalf, Qhalf, Ahalf, I, p, v, force, damping;

    struct Coupling {
        int self, other;
        double factor;
    };
    struct Pair {
        int self, right;
    };
    struct Triple {
        int self, second, third;
    };
    std::vector<Coupling> couplings;
    std::vector<int> closedLeft, radiating;
    /// Successive junctions (t, t + 1) of a chain of tubes, from `first` on.
    struct Run {
        int first, count;
    };
    std::vector<Pair> simple;           ///< every junction of one tube with one other, in tube order
    std::vector<Run> chains;            ///< those junctions where the elements follow each other
    std::vector<Pair> scattered;        ///< the others
    std::vector<Triple> merges, forks;  ///< (T, l2, r1) and (T, r1, r2)
};

void resizeAll(Network &net) {
    const auto n = static_cast<size_t>(net.n);
    for (Network::Values *values : {&net.Dx,
                                    &net.inverseDx,
                                    &net.Dz,
                                    &net.dtOverMass,
                                    &net.twiceDampingRootMass,
                                    &net.twiceRootMass,
                                    &net.closure,
                                    &net.quarterOverClosure,
                                    &net.inverseClosure,
                                    &net.openResistance,
                                    &net.parallelResistance,
                                    &net.closedResistance,
                                    &net.radiatedWall,
                                    &net.DyRest,
                                    &net.k1,
                                    &net.k3,
                                    &net.collisionK1,
                                    &net.collisionK3,
                                    &net.Jl,
                                    &net.Jr,
                                    &net.Ql,
                                    &net.Qr,
                                    &net.ul,
                                    &net.ur,
                                    &net.Kl,
                                    &net.Kr,
                                    &net.Dy,
                                    &net.DyVelocity,
                                    &net.A,
                                    &net.inverseA,
                                    &net.V,
                                    &net.turbulence,
                                    &net.JlNew,
                                    &net.JrNew,
                                    &net.QlNew,
                                    &net.QrNew,
                                    &net.ulNew,
                                    &net.urNew,
                                    &net.KlNew,
                                    &net.KrNew,
                                    &net.DyNew,
                                    &net.DyVelocityNew,
                                    &net.Anew,
                                    &net.inverseAnew,
                                    &net.Vnew,
                                    &net.turbulenceNew,
                                    &net.Ml,
                                    &net.Mr,
                                    &net.Jhalf,
                                    &net.Qhalf,
                                    &net.Ahalf,
                                    &net.I,
                                    &net.p,
                                    &net.v,
                                    &net.force,
                                    &net.damping})
        values->assign(n, 0.0);
}

// The tube loops below read and write separate arrays, element by element; the compiler is told so, since after
// inlining it no longer sees that the arrays cannot overlap.
#if defined(__clang__)
#define EVERY_TUBE_APART _Pragma("clang loop vectorize(assume_safety)")
#elif defined(__GNUC__)
#define EVERY_TUBE_APART _Pragma("GCC ivdep")
#else
#define EVERY_TUBE_APART
#endif

// On processors with wider vectors the tube loops take four tubes at a time instead of two. The arithmetic is the
// same (no fused multiply-add), so the results are the same to the bit.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__)
#define WIDER_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define WIDER_VECTORS
#endif

/// The effective width of a wall distance, which keeps a closed tube a tiny area.
inline double effectiveWidth(double y, double closure, double quarterOverClosure) {
    const double partly = (closure + y) * (closure + y) * quarterOverClosure + minimumWidth, open = y + minimumWidth;
    const double closing = y > -closure ? partly : minimumWidth;
    return y >= closure ? open : closing;
}

/// The network of the speaker at rest under the muscles of the first sample.
Network makeNetwork(const Delta &delta, const Steps &s) {
    Network net;
    net.slot.assign(Delta::numberOfTubes + 1, -1);
    for (int i = 1; i <= Delta::numberOfTubes; i++)
        if (delta[i].isLinked()) {
            net.slot[static_cast<size_t>(i)] = static_cast<int>(net.tube.size());
            net.tube.push_back(i);
        }
    net.n = static_cast<long>(net.tube.size());
    resizeAll(net);
    for (long k = 0; k < net.n; k++) {
        const DeltaTube &t = delta[net.tube[static_cast<size_t>(k)]];
        const auto e = static_cast<size_t>(k);
        // A tube after a fork keeps the length of the tube before it, which all networks give it at rest anyway.
        net.Dx[e] = t.left1 != 0 && delta[t.left1].right2 != 0 ? delta[t.left1].DxRest : t.DxRest;
        net.inverseDx[e] = 1.0 / net.Dx[e];
        net.Dz[e] = t.DzRest;
        net.dtOverMass[e] = s.dt / t.mass;
        net.twiceDampingRootMass[e] = 2.0 * t.relativeDamping * std::sqrt(t.mass);
        net.twiceRootMass[e] = 2.0 * std::sqrt(t.mass);
        net.closure[e] = t.closureWidth;
        net.quarterOverClosure[e] = 0.25 / t.closureWidth;
        net.inverseClosure[e] = 1.0 / t.closureWidth;
        const double parallel = t.numberOfParallelTubes;
        net.openResistance[e] = twelveViscosity * parallel * parallel;
        net.parallelResistance[e] = 0.3 * parallel * t.DzRest;
        net.closedResistance[e] = twelveViscosity / (t.closureWidth * t.closureWidth + 1e-10);
        net.radiatedWall[e] = net.Dx[e] * rho * net.Dz[e] * s.dt * 1000.0;

        net.Dy[e] = t.DyRest;
        net.A[e] = net.Dz[e] * effectiveWidth(net.Dy[e], net.closure[e], net.quarterOverClosure[e]);
        net.inverseA[e] = 1.0 / net.A[e];
        net.V[e] = net.A[e] * net.Dx[e];
        net.Ql[e] = net.Qr[e] = rhoCc;

        const int self = static_cast<int>(k);
        auto slotOf = [&](int number) { return net.slot[static_cast<size_t>(number)]; };
        const std::pair<double, int> couplings[] = {{t.couplingLeft1, t.left1},
                                                    {t.couplingLeft2, t.left2},
                                                    {t.couplingRight1, t.right1},
                                                    {t.couplingRight2, t.right2}};
        for (auto [factor, neighbour] : couplings)
            if (factor != 0.0 && neighbour != 0)
                net.couplings.push_back({self, slotOf(neighbour), factor});
        if (t.left1 == 0)
            net.closedLeft.push_back(self);
        if (t.right1 == 0) {
            net.radiating.push_back(self);
        } else if (t.right2 != 0) {
            net.forks.push_back({self, slotOf(t.right1), slotOf(t.right2)});
        } else if (delta[t.right1].left2 == 0) {
            net.simple.push_back({self, slotOf(t.right1)});
        } else if (delta[t.right1].left1 == net.tube[e]) {  // a merge is solved with its first incoming tube
            net.merges.push_back({self, slotOf(delta[t.right1].left2), slotOf(t.right1)});
        }
    }
    for (const Network::Pair &pair : net.simple) {
        if (pair.right != pair.self + 1)
            net.scattered.push_back(pair);
        else if (!net.chains.empty() && net.chains.back().first + net.chains.back().count == pair.self)
            net.chains.back().count++;
        else
            net.chains.push_back({pair.self, 1});
    }
    return net;
}

/// What the muscles of this sample make of the rest widths and the springs.
void takeRestValues(Network &net, const Delta &delta) {
    for (long k = 0; k < net.n; k++) {
        const DeltaTube &t = delta[net.tube[static_cast<size_t>(k)]];
        const auto e = static_cast<size_t>(k);
        net.DyRest[e] = t.DyRest;
        net.k1[e] = t.k1;
        net.k3[e] = t.k3;
        net.collisionK1[e] = t.collisionK1;
        net.collisionK3[e] = t.collisionK3;
    }
}

double totalVolume(const Network &net) {
    double sum = 0.0;
    for (double volume : net.V)
        sum += volume;
    return sum;
}

// The steps of a tube update. Each is inlined into `updateTubes`, so that it is compiled for the wider vectors too.
#define TUBE_STEP [[gnu::always_inline]] inline

/// The force of each wall's cubic spring, and of the springs that couple it to its neighbours.
TUBE_STEP void springForces(Network &net) {
    const long n = net.n;
    double *__restrict force = net.force.data();
    {
        const double *__restrict DyRest = net.DyRest.data(), *__restrict Dy = net.Dy.data();
        const double *__restrict k1 = net.k1.data(), *__restrict k3 = net.k3.data();
        EVERY_TUBE_APART
        for (long k = 0; k < n; k++) {
            const double d = DyRest[k] - Dy[k];
            force[k] = (k1[k] + k3[k] * d * d) * d;
        }
    }
    for (const Network::Coupling &coupling : net.couplings) {
        const auto self = static_cast<size_t>(coupling.self), other = static_cast<size_t>(coupling.other);
        force[self] +=
            coupling.factor * net.k1[self] * ((net.DyRest[self] - net.Dy[self]) - (net.DyRest[other] - net.Dy[other]));
    }
}

/// The mass of the air at both ends, its pressure and velocity, and the damping of each wall's spring.
TUBE_STEP void airAndDamping(Network &net) {
    const long n = net.n;
    const double *__restrict DyRest = net.DyRest.data(), *__restrict Dy = net.Dy.data();
    const double *__restrict k1 = net.k1.data(), *__restrict k3 = net.k3.data();
    const double *__restrict rootMass = net.twiceDampingRootMass.data();
    const double *__restrict Ql = net.Ql.data(), *__restrict Qr = net.Qr.data();
    const double *__restrict ul = net.ul.data(), *__restrict ur = net.ur.data();
    const double *__restrict Kl = net.Kl.data(), *__restrict Kr = net.Kr.data();
    const double *__restrict V = net.V.data();
    double *__restrict Ml = net.Ml.data(), *__restrict Mr = net.Mr.data(), *__restrict p = net.p.data();
    double *__restrict v = net.v.data(), *__restrict damping = net.damping.data();
    EVERY_TUBE_APART
    for (long k = 0; k < n; k++) {
        const double mLeft = (Ql[k] - Kl[k]) * V[k], mRight = (Qr[k] - Kr[k]) * V[k];
        Ml[k] = mLeft;
        Mr[k] = mRight;
        const double uMean = 0.5 * (ul[k] + ur[k]);
        const double pressure = 0.5 * ((Ql[k] - Kl[k]) + (Qr[k] - Kr[k])) - rhoCc;  // the mean content over the volume
        p[k] = pressure;
        v[k] = uMean / (pressure * inverseCc + rho);

        // The wall: a mass on a cubic spring; where the walls touch (which few tubes do at a time) the collision
        // springs are added in a sparse pass below.
        const double d = DyRest[k] - Dy[k];
        damping[k] = rootMass[k] * std::sqrt(k1[k] + 3.0 * k3[k] * d * d);
    }
}

/// The collision springs, with their damping, of the walls that are closer than their closure width.
TUBE_STEP void collisions(Network &net) {
    const long n = net.n;
    const double *__restrict Dy = net.Dy.data(), *__restrict closure = net.closure.data();
    const double *__restrict cK1 = net.collisionK1.data(), *__restrict cK3 = net.collisionK3.data();
    const double *__restrict twiceRootMass = net.twiceRootMass.data();
    const double *__restrict quarter = net.quarterOverClosure.data(), *__restrict inverseClosure =
                                                                          net.inverseClosure.data();
    double *__restrict force = net.force.data(), *__restrict damping = net.damping.data();
    EVERY_TUBE_APART
    for (long k = 0; k < n; k++) {
        const double y = Dy[k], dy = closure[k];
        if (y >= dy)
            continue;
        if (y < -dy) {
            const double y2 = y * y;
            force[k] -= ((y2 + dy * dy) * cK3[k] + cK1[k]) * y;
            damping[k] += twiceRootMass[k] * std::sqrt((3.0 * y2 + dy * dy) * cK3[k] + cK1[k]);
        } else {
            const double e = dy - y, e2 = e * e;
            force[k] += (0.5 * cK3[k] * e2 + cK1[k]) * e2 * quarter[k];
            damping[k] += 0.5 * twiceRootMass[k] * e * inverseClosure[k] * std::sqrt(cK3[k] * e2 + cK1[k]);
        }
    }
}

/// The new velocity and position of each wall under the pressure, the springs and the damping.
TUBE_STEP void moveWalls(Network &net, const Steps &s) {
    const long n = net.n;
    const double *__restrict p = net.p.data(), *__restrict Dz = net.Dz.data(), *__restrict Dx = net.Dx.data();
    const double *__restrict force = net.force.data(), *__restrict damping = net.damping.data();
    const double *__restrict dtOverMass = net.dtOverMass.data(), *__restrict DyVelocity = net.DyVelocity.data();
    const double *__restrict Dy = net.Dy.data();
    double *__restrict DyVelocityNew = net.DyVelocityNew.data(), *__restrict DyNew = net.DyNew.data();
    EVERY_TUBE_APART
    for (long k = 0; k < n; k++) {
        const double velocityNew = ((2.0 * p[k] * Dz[k] * Dx[k] + force[k]) * dtOverMass[k] + DyVelocity[k]) /
                                   (damping[k] * dtOverMass[k] + 1.0);
        DyVelocityNew[k] = velocityNew;
        DyNew[k] = Dy[k] + velocityNew * s.dt;
    }
}

/// The air over the half step, from the new walls; a loop of its own, so that more tubes are under way at a time.
TUBE_STEP void airHalfStep(Network &net, const Steps &s) {
    const long n = net.n;
    const double *__restrict Dy = net.Dy.data(), *__restrict DyNew = net.DyNew.data();
    const double *__restrict closure = net.closure.data(), *__restrict quarter = net.quarterOverClosure.data();
    const double *__restrict Dx = net.Dx.data(), *__restrict inverseDx = net.inverseDx.data();
    const double *__restrict Dz = net.Dz.data(), *__restrict A = net.A.data(),
                             *__restrict inverseA = net.inverseA.data();
    const double *__restrict openR = net.openResistance.data(), *__restrict parallelR = net.parallelResistance.data();
    const double *__restrict closedR = net.closedResistance.data();
    const double *__restrict Jl = net.Jl.data(), *__restrict Jr = net.Jr.data();
    const double *__restrict Ql = net.Ql.data(), *__restrict Qr = net.Qr.data();
    const double *__restrict ul = net.ul.data(), *__restrict ur = net.ur.data();
    const double *__restrict Ml = net.Ml.data(), *__restrict Mr = net.Mr.data();
    double *__restrict Anew = net.Anew.data(), *__restrict inverseAnew = net.inverseAnew.data();
    double *__restrict Ahalf = net.Ahalf.data(), *__restrict Vnew = net.Vnew.data(), *__restrict I = net.I.data();
    double *__restrict Jhalf = net.Jhalf.data(), *__restrict Qhalf = net.Qhalf.data();
    EVERY_TUBE_APART
    for (long k = 0; k < n; k++) {
        const double y = Dy[k], dy = closure[k];
        const double mMean = 0.5 * (Ml[k] + Mr[k]), uMean = 0.5 * (ul[k] + ur[k]);
        const double areaNew = Dz[k] * effectiveWidth(DyNew[k], dy, quarter[k]);
        Anew[k] = areaNew;
        const double inverseAreaNew = 1.0 / areaNew;
        inverseAnew[k] = inverseAreaNew;
        const double areaHalf = 0.5 * (A[k] + areaNew);
        Ahalf[k] = areaHalf;
        Vnew[k] = areaNew * Dx[k];
        const double w = y + minimumWidth;
        const double openResistance = openR[k] / (w * w + dy * dy);  // both, so that the loop has no branches
        const double closedResistance = closedR[k];
        const double resistance = (y < 0.0 ? closedResistance : openResistance) + parallelR[k] * inverseA[k];
        I[k] = (1.0 + resistance * s.dtOverRho) * Dx[k] * inverseAreaNew;
        const double mHalf = mMean + (Jl[k] - Jr[k]) * s.halfCcDt;
        const double uHalf = ((Ql[k] - Qr[k]) * s.halfDt * inverseDx[k] + uMean) / (resistance * s.dtOverTwoRho + 1.0);
        Jhalf[k] = uHalf * areaHalf;
        Qhalf[k] = uHalf * uHalf * inverseTwoRho + mHalf / (areaHalf * Dx[k]);
    }
}

/// The air and the walls of every tube over half a step and a whole step. Every element depends only on its own
/// values, apart from the springs that couple neighbouring walls, so each step is a straight run of arithmetic.
WIDER_VECTORS void updateTubes(Network &net, const Steps &s) {
    springForces(net);
    airAndDamping(net);
    collisions(net);
    moveWalls(net, s);
    airHalfStep(net, s);
}

inline double kinetic(double u) {
    return u * u * inverseTwoRho;
}

void radiate(Network &net, size_t t, const Steps &s) {
    const double a = s.cDt / 0.02, b = 1.0 / (1.0 + a);
    const double pressureNow = net.Qr[t] - rhoCc;
    net.urNew[t] = (2.0 * ((net.Qhalf[t] - rhoCc) - pressureNow * b) + (net.Dx[t] / s.dt + c * b) * net.ur[t]) /
                   (net.I[t] * net.Anew[t] / s.dt + c * b);
    net.JrNew[t] = net.urNew[t] * net.Anew[t];
    net.QrNew[t] = ((1.0 - a) * pressureNow + c * (net.urNew[t] - net.ur[t])) * b + rhoCc;
}

/// A turbulent jet where the air leaves a narrowing lowers the pressure behind it; where no jet is, the drop keeps its
/// last value.
void turbulence(Network &net, size_t t, size_t r) {
    if (net.v[t] > 10.0 && net.A[t] < net.A[r]) {
        const double e = 1.0 - net.A[t] / net.A[r];
        net.turbulenceNew[t] = -0.57 * (net.v[t] - 10.0) * e * e * net.v[t] * (1.0 + NUMrandomGauss(0.0, 0.1));
    } else if (net.v[r] < -10.0 && net.A[r] < net.A[t]) {
        const double e = 1.0 - net.A[r] / net.A[t];
        net.turbulenceNew[t] = 0.57 * (net.v[r] + 10.0) * e * e * net.v[r] * (1.0 + NUMrandomGauss(0.0, 0.1));
    }
}

/// All the junctions of one tube with one other, in tube order; each depends only on values of the step before.
WIDER_VECTORS void simpleJunctions(Network &net, const Steps &s) {
    const double *__restrict Qhalf = net.Qhalf.data(), *__restrict turbulence = net.turbulence.data();
    const double *__restrict turbulenceNew = net.turbulenceNew.data(), *__restrict Dx = net.Dx.data();
    const double *__restrict ur = net.ur.data(), *__restrict ul = net.ul.data(), *__restrict I = net.I.data();
    const double *__restrict inverseAnew = net.inverseAnew.data(), *__restrict Vnew = net.Vnew.data();
    const double *__restrict Mr = net.Mr.data(), *__restrict Ml = net.Ml.data(), *__restrict Jhalf = net.Jhalf.data();
    double *__restrict JlNew = net.JlNew.data(), *__restrict JrNew = net.JrNew.data();
    double *__restrict ulNew = net.ulNew.data(), *__restrict urNew = net.urNew.data();
    double *__restrict KlNew = net.KlNew.data(), *__restrict KrNew = net.KrNew.data();
    double *__restrict QlNew = net.QlNew.data(), *__restrict QrNew = net.QrNew.data();
    auto junction = [&](size_t t, size_t r) {
        const double flow =
            ((Qhalf[t] - Qhalf[r] + turbulence[t]) * s.twoDt + Dx[t] * ur[t] + Dx[r] * ul[r]) / (I[t] + I[r]);
        JlNew[r] = JrNew[t] = flow;
        const double uRight = flow * inverseAnew[t], uLeft = flow * inverseAnew[r];
        urNew[t] = uRight;
        ulNew[r] = uLeft;
        const double kRight = kinetic(uRight), kLeft = kinetic(uLeft);
        KrNew[t] = kRight;
        KlNew[r] = kLeft;
        const double q = ((kLeft - turbulenceNew[t]) * Vnew[r] + kRight * Vnew[t] + Mr[t] + Ml[r] +
                          (Jhalf[t] - Jhalf[r]) * s.twoCcDt) /
                         (Vnew[t] + Vnew[r]);
        QrNew[t] = q;
        QlNew[r] = q + turbulenceNew[t];
    };
    for (const Network::Run &run : net.chains) {
        const auto first = static_cast<size_t>(run.first), end = first + static_cast<size_t>(run.count);
        EVERY_TUBE_APART
        for (size_t t = first; t < end; t++)
            junction(t, t + 1);
    }
    for (const Network::Pair &pair : net.scattered)
        junction(static_cast<size_t>(pair.self), static_cast<size_t>(pair.right));
}

/// The arrays of one end of every tube: the left ends or the right ends.
struct TubeEnds {
    Network::Values Network::*J, Network::*JNew, Network::*uNew, Network::*KNew, Network::*QNew, Network::*M;
};
constexpr TubeEnds leftEnds{&Network::Jl,    &Network::JlNew, &Network::ulNew,
                            &Network::KlNew, &Network::QlNew, &Network::Ml};
constexpr TubeEnds rightEnds{&Network::Jr,    &Network::JrNew, &Network::urNew,
                             &Network::KrNew, &Network::QrNew, &Network::Mr};

/// Two tubes, b1 and b2, that meet one, s: flowing into it (a merge: the right ends of b1 and b2 at the left end of
/// s) or out of it (a fork: the right end of s at the left ends of b1 and b2). Flows count from left to right, so the
/// pressure drives the flow of a merge's branches the other way from a fork's.
template <bool intoOne>
void branchJunction(Network &net, size_t s, size_t b1, size_t b2, const Steps &st) {
    constexpr TubeEnds branchEnds = intoOne ? rightEnds : leftEnds, stemEnds = intoOne ? leftEnds : rightEnds;
    const Network::Values &J = net.*branchEnds.J;
    Network::Values &JNew = net.*branchEnds.JNew, &stemJNew = net.*stemEnds.JNew;
    Network::Values &uNew = net.*branchEnds.uNew, &stemUNew = net.*stemEnds.uNew;
    Network::Values &KNew = net.*branchEnds.KNew, &stemKNew = net.*stemEnds.KNew;
    Network::Values &QNew = net.*branchEnds.QNew, &stemQNew = net.*stemEnds.QNew;
    const Network::Values &M = net.*branchEnds.M, &stemM = net.*stemEnds.M;
    auto branchFlow = [&](size_t x, size_t y) {
        const double inertia = J[x] * net.Dx[x] * (1.0 / net.A[x] + 1.0 / (net.A[s] + net.A[y]));
        const double push =
            ((net.Ahalf[s] * net.Qhalf[s] + net.Ahalf[y] * net.Qhalf[y]) / (net.Ahalf[s] + net.Ahalf[y]) -
             net.Qhalf[x]) *
            st.twoDt;
        return (intoOne ? inertia - push : inertia + push) / (1.0 / (1.0 / net.I[s] + 1.0 / net.I[y]) + net.I[x]);
    };
    const double flow1 = branchFlow(b1, b2), flow2 = branchFlow(b2, b1);
    JNew[b1] = flow1;
    JNew[b2] = flow2;
    stemJNew[s] = flow1 + flow2;
    for (size_t x : {b1, b2}) {
        uNew[x] = JNew[x] / net.Anew[x];
        KNew[x] = kinetic(uNew[x]);
    }
    stemUNew[s] = stemJNew[s] / net.Anew[s];
    stemKNew[s] = kinetic(stemUNew[s]);
    const double volumeFlow =
        intoOne ? net.Jhalf[b1] + net.Jhalf[b2] - net.Jhalf[s] : net.Jhalf[s] - net.Jhalf[b1] - net.Jhalf[b2];
    const double q = (KNew[b2] * net.Vnew[b2] + KNew[b1] * net.Vnew[b1] + stemKNew[s] * net.Vnew[s] + stemM[s] + M[b1] +
                      M[b2] + volumeFlow * st.twoCcDt) /
                     (net.Vnew[s] + net.Vnew[b1] + net.Vnew[b2]);
    QNew[b1] = QNew[b2] = stemQNew[s] = q;
}

/// The flows and total pressures at every end after the step, junction by junction.
void updateJunctions(Network &net, const Steps &s) {
    for (int t : net.closedLeft) {  // the closed end of the lungs
        const auto e = static_cast<size_t>(t);
        net.JlNew[e] = net.ulNew[e] = net.KlNew[e] = 0.0;
        net.QlNew[e] = (net.Ml[e] - s.twoCcDt * net.Jhalf[e]) / net.Vnew[e];
    }
    // The jets first, so that the flows that follow run without the jets' branches.
    for (const Network::Pair &pair : net.simple)
        turbulence(net, static_cast<size_t>(pair.self), static_cast<size_t>(pair.right));
    simpleJunctions(net, s);
    for (const Network::Triple &m : net.merges)  // tubes self and second flowing into third
        branchJunction<true>(net, static_cast<size_t>(m.third), static_cast<size_t>(m.self),
                             static_cast<size_t>(m.second), s);
    for (const Network::Triple &f : net.forks)  // tube self flowing into second and third
        branchJunction<false>(net, static_cast<size_t>(f.self), static_cast<size_t>(f.second),
                              static_cast<size_t>(f.third), s);
    for (int t : net.radiating) {
        radiate(net, static_cast<size_t>(t), s);
        net.KrNew[static_cast<size_t>(t)] = 0.0;  // no kinetic pressure is kept at an open end
    }
}

/// The radiated pressure of the step: the change of the outflow plus the volume that the walls sweep.
double outputSample(const Network &net, const Steps &s) {
    long double sum = 0.0L;
    for (long k = 0; k < net.n; k++)
        sum +=
            static_cast<long double>(net.radiatedWall[static_cast<size_t>(k)] * net.DyVelocity[static_cast<size_t>(k)]);
    for (int t : net.radiating)
        sum += static_cast<long double>(net.JrNew[static_cast<size_t>(t)] - net.Jr[static_cast<size_t>(t)]);
    return static_cast<double>(sum / (radiationPiFactor * s.dt));
}

void shift(Network &net) {
    net.Jl.swap(net.JlNew);
    net.Jr.swap(net.JrNew);
    net.Ql.swap(net.QlNew);
    net.Qr.swap(net.QrNew);
    net.ul.swap(net.ulNew);
    net.ur.swap(net.urNew);
    net.Kl.swap(net.KlNew);
    net.Kr.swap(net.KrNew);
    net.Dy.swap(net.DyNew);
    net.DyVelocity.swap(net.DyVelocityNew);
    net.A.swap(net.Anew);
    net.inverseA.swap(net.inverseAnew);
    net.V.swap(net.Vnew);
    net.turbulence = net.turbulenceNew;  // a value that no jet renews stays
}

/// The area of a tube now; 0 for a tube that takes no part.
double areaOf(const Network &net, int tube) {
    const int slot = net.slot[static_cast<size_t>(tube)];
    return slot < 0 ? 0.0 : net.A[static_cast<size_t>(slot)];
}

/// The running extremes of the areas, for the monitor's picture.
struct AreaRange {
    std::array<float, 79> minimum, maximum;  ///< [1..78]
    AreaRange() {
        minimum.fill(100.0f);
        maximum.fill(-100.0f);
    }
};

struct Panel {
    double x1, x2, y1, y2;  ///< the viewport, as fractions of the drawing area
    double w1, w2;          ///< the area range
    int tube1, tube2;
    double xFrom, xTo;
    bool zeroLine;
};

void drawPanel(Graphics &g, const Network &net, const AreaRange &range, const Panel &panel) {
    Graphics_setViewport(g, panel.x1, panel.x2, panel.y1, panel.y2);
    Graphics_setWindow(g, 0.0, 1.0, panel.w1, panel.w2);
    const auto n = static_cast<size_t>(panel.tube2 - panel.tube1) + 1;
    std::vector<float> x(n), low(n), high(n), now(n);
    for (size_t k = 0; k < n; k++) {
        const int i = panel.tube1 + static_cast<int>(k);
        x[k] = static_cast<float>(panel.xFrom +
                                  (panel.xTo - panel.xFrom) * static_cast<double>(k) / static_cast<double>(n - 1));
        low[k] = range.minimum[static_cast<size_t>(i)];
        high[k] = range.maximum[static_cast<size_t>(i)];
        now[k] = static_cast<float>(areaOf(net, i));
    }
    Graphics_setColour(g, Graphics_RED);
    Graphics_polyline(g, x, low);
    Graphics_polyline(g, x, high);
    Graphics_setColour(g, Graphics_BLACK);
    Graphics_polyline(g, x, now);
    if (panel.zeroLine) {
        Graphics_setLineType(g, Graphics_DOTTED);
        Graphics_line(g, 0.0, 0.0, 1.0, 0.0);
        Graphics_setLineType(g, Graphics_DRAWN);
    }
}

void drawMonitor(Graphics &g, const Network &net, AreaRange &range) {
    for (int i = 1; i <= 78; i++) {
        const auto area = static_cast<float>(areaOf(net, i));
        range.minimum[static_cast<size_t>(i)] = std::min(range.minimum[static_cast<size_t>(i)], area);
        range.maximum[static_cast<size_t>(i)] = std::max(range.maximum[static_cast<size_t>(i)], area);
    }
    const Graphics_ViewportScope scope(g, Graphics_ViewportScope::Keep::viewportAndWindow);
    Graphics_clearWs(g);
    constexpr Panel panels[] = {{0.0, 0.5, 0.5, 1.0, 0.0, 0.05, 1, 35, 0.0, 0.9, true},
                                {0.0, 0.5, 0.0, 0.5, -0.000003, 0.00001, 36, 37, 0.2, 0.8, true},
                                {0.5, 1.0, 0.5, 1.0, 0.0, 0.001, 38, 64, 0.0, 1.0, true},
                                {0.5, 1.0, 0.0, 0.5, 0.001, 0.0, 65, 78, 0.5, 1.0, false}};
    for (const Panel &panel : panels)
        drawPanel(g, net, range, panel);
}

/// A recording asked for: the sound and what it records of which element.
struct Recording {
    Sound *sound;
    int slot;
    enum class Kind { width, pressure, velocity } kind;
};

/// A sound for each tube that the settings ask to record, and what it records of the network; a tube that takes no
/// part keeps its width, and its air does not move. False if a sound cannot be made.
template <class MakeSound>
bool prepareRecordings(const ArticulatorySynthesisSettings &settings, const Network &net, const Delta &delta,
                       MakeSound makeSound, ArticulatorySynthesis &result, std::vector<Recording> &recordings) {
    const std::array<const std::array<long, 3> *, 3> requests = {&settings.widthTubes, &settings.pressureTubes,
                                                                 &settings.velocityTubes};
    for (size_t kind = 0; kind < 3; kind++)
        for (size_t k = 0; k < ArticulatorySynthesisSettings::numberOfRecordings; k++) {
            const long tube = (*requests[kind])[k];
            if (tube < 1 || tube > Delta::numberOfTubes)
                continue;
            auto &slot = result.recordings[3 * kind + k];
            slot = makeSound();
            if (!slot)
                return false;
            const int element = net.slot[static_cast<size_t>(tube)];
            if (element >= 0)
                recordings.push_back({slot.get(), element, static_cast<Recording::Kind>(kind)});
            else if (kind == 0)
                slot->z.fill(static_cast<float>(delta[static_cast<int>(tube)].Dy));
        }
    return true;
}

/// Sample `isample` of a recording: the width, pressure or velocity of its element now.
void record(const Recording &recording, const Network &net, long isample) {
    const auto e = static_cast<size_t>(recording.slot);
    recording.sound->z[1][isample] = static_cast<float>(recording.kind == Recording::Kind::width      ? net.Dy[e]
                                                        : recording.kind == Recording::Kind::pressure ? net.p[e]
                                                                                                      : net.v[e]);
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

    auto art = Art_create();
    Artword_intoArt(artword, *art, 0.0);
    Art_Speaker_intoDelta(*art, speaker, *delta);
    const Steps steps(1.0 / (samplingFrequency * static_cast<double>(settings.oversampling)));
    Network net = makeNetwork(*delta, steps);
    takeRestValues(net, *delta);

    std::vector<Recording> recordings;
    if (!prepareRecordings(settings, net, *delta, makeSound, result, recordings))
        return Melder_error("Cannot synthesise.");
    Melder_casual("Starting volume: {:.10g} litres.", totalVolume(net) * 1000.0);

    const long outputSubstep = (settings.oversampling + 1) / 2;
    AreaRange areaRange;
    const ProgressScope progress;
    if (!Melder_monitor(0.0, "Articulatory synthesis"))
        return Melder_error("Articulatory synthesis not started.");
    auto samples = result.sound->z[1];
    auto lastArt = art->art;  // the articulation whose rest values the network holds

    for (long isample = 1; isample <= numberOfSamples; isample++) {
        const double time = static_cast<double>(isample - 1) / samplingFrequency;
        Artword_intoArt(artword, *art, time);
        if (art->art != lastArt) {  // a new mesh only for a new articulation
            Art_Speaker_intoDelta(*art, speaker, *delta);
            takeRestValues(net, *delta);
            lastArt = art->art;
        }
        if (isample % 11 == 0) {
            const double fraction = static_cast<double>(isample) / static_cast<double>(numberOfSamples);
            if (MelderProgress_isDue(ProgressWindowKind::monitor, fraction))
                if (Graphics *g = Melder_monitorGraphics())
                    drawMonitor(*g, net, areaRange);
            if (!Melder_monitor(fraction, "Articulatory synthesis: {:.4g} seconds", time))
                return Melder_error("Articulatory synthesis interrupted.");
        }
        for (long substep = 1; substep <= settings.oversampling; substep++) {
            updateTubes(net, steps);
            updateJunctions(net, steps);
            if (substep == outputSubstep) {
                const double value = outputSample(net, steps);
                if (!std::isfinite(value))
                    return Melder_error("The synthesis diverged at {:.6g} seconds: the time step is too long for the "
                                        "shortest tube. Try a higher oversampling factor than {}.",
                                        time, settings.oversampling);
                samples[isample] = static_cast<float>(value);
                for (const Recording &recording : recordings)
                    record(recording, net, isample);
            }
            shift(net);
        }
    }
    Melder_casual("Ending volume: {:.10g} litres.", totalVolume(net) * 1000.0);
    return result;
}
