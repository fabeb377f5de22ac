#pragma once

// Unconstrained minimisation of a smooth cost of many real parameters, given the cost and its gradient: steepest
// descent with momentum, and conjugate gradients with a cubic line search and Powell-Beale restarts. A minimizer keeps
// its state between calls, so that a later call goes on where the previous one stopped; it records the cost after
// every iteration, can show that history in the monitor window while it runs, and can repeat the whole minimisation
// from random starts and keep the best result.

#include "sys/Array.h"

#include <functional>
#include <memory>

class Graphics;

/// What a minimizer works on. The minimizer only borrows it: whoever owns the minimizer owns (or is) the function.
class MinimizerFunction {
public:
    /// The cost at x[1..n].
    virtual double cost(ArrayView<const double> x) = 0;
    /// The gradient at x into g[1..n]; always asked at the point of the cost evaluation just before, so that it may
    /// hand back what that evaluation computed.
    virtual void gradient(ArrayView<const double> x, ArrayView<double> g) = 0;

protected:
    ~MinimizerFunction() = default;
};

class Minimizer {
public:
    Minimizer(const Minimizer &) = delete;
    Minimizer &operator=(const Minimizer &) = delete;
    virtual ~Minimizer() = default;

    long numberOfParameters;
    Array<double> point;     ///< [1..n]: the current parameters
    double minimum = 1e38;   ///< the cost at `point`; 1e38 after a reset
    Array<double> history;   ///< [1..maximumNumberOfIterations]: the cost after each iteration
    double tolerance = 0.0;  ///< the stopping tolerance, with a meaning of each method's own
    long numberOfFunctionCalls = 0;
    bool converged = false;              ///< set by the method when its tolerance test succeeds
    long maximumNumberOfIterations = 0;  ///< in total; grows with every call of `Minimizer_minimize`
    long iteration = 0;                  ///< iterations done since the last reset
    /// Called after every iteration; false stops the run. By default it draws the history into the monitor window
    /// of a monitored run and reports how far the run is, returning false when the user interrupts.
    std::function<bool(Minimizer &)> afterIteration;
    Graphics *monitorGraphics = nullptr;  ///< the drawing area of the monitor window during a monitored run

    /// Runs the method from the current state; false when interrupted.
    [[nodiscard]] virtual bool minimize() = 0;
    virtual void afterReset() {}

protected:
    Minimizer(long numberOfParameters, MinimizerFunction &function);
    /// The cost at x, counted.
    double cost(ArrayView<const double> x) {
        numberOfFunctionCalls++;
        return function.cost(x);
    }
    void gradient(ArrayView<const double> x, ArrayView<double> g) { function.gradient(x, g); }

private:
    MinimizerFunction &function;
};

/// Steepest descent with momentum: every step is taken, whether the cost rose or not; a run has converged when the
/// cost changes relatively by less than the tolerance.
class SteepestDescentMinimizer : public Minimizer {
public:
    SteepestDescentMinimizer(long numberOfParameters, MinimizerFunction &function)
        : Minimizer(numberOfParameters, function) {}
    double learningRate = 0.1, momentum = 0.9;
    void setParameters(double newLearningRate, double newMomentum) {
        learningRate = newLearningRate;
        momentum = newMomentum;
    }
    [[nodiscard]] bool minimize() override;
};

/// Conjugate gradients with a cubic line search and Powell-Beale restarts; a run has converged when the squared
/// length of the gradient falls below the tolerance. A reset, a convergence or two iterations in a row without
/// decrease make the next call start again with steepest descent; a call that ended by its iteration count lets the
/// next one continue the same directions.
class VDSmagtMinimizer : public Minimizer {
public:
    VDSmagtMinimizer(long numberOfParameters, MinimizerFunction &function);
    double lineSearchGradientRatio = 0.9;
    long maximumLineSearchSteps = 5;
    void setParameters(double newLineSearchGradientRatio, long newMaximumLineSearchSteps) {
        lineSearchGradientRatio = newLineSearchGradientRatio;
        maximumLineSearchSteps = newMaximumLineSearchSteps;
    }
    [[nodiscard]] bool minimize() override;
    void afterReset() override { needsRestart = true; }

private:
    /// How a trial step or a line search ended: more steps wanted, far enough along the line, at the tolerance, or
    /// stopped by `afterIteration`.
    enum class Outcome { goOn, enough, converged, interrupted };
    /// The cost and gradient at the current point, and the state of a start by steepest descent.
    void restart();
    /// Whether this iteration follows two in a row that brought no decrease.
    bool noDecreaseTwiceInARow();
    /// The search direction: by the three-term recurrence, after a Beale restart, or by steepest descent.
    void chooseDirection();
    /// One trial point along the direction, taken as the current point when it is better.
    Outcome tryStep(long &evaluations);
    /// Whether the line search ended where the next direction can be conjugate; sets beta for it.
    bool acceptConjugacy();
    /// The cubic line search along the direction, retried once when the result does not allow a conjugate direction.
    Outcome searchLine(long &evaluations);

    Array<double> gradient_, trialPoint, trialGradient, startGradient, direction, restartDirection,
        restartGradientChange;
    double slopeAtStart = 0.0, slopeAtBest = 0.0, expectedDecrease = 0.0, stepLimit = -1.0, trialStep = 0.0, step = 0.0,
           bestStep = 0.0, trialCost = 0.0, trialSlope = 0.0, costChange = 0.0, curvature = 0.0, cubicTerm = 0.0,
           proposedSlope = 0.0, beta = 0.0, gradientProduct = 0.0, gamma = 0.0, gammaDenominator = 0.0, startCost = 0.0,
           trialGradientNormSquared = 0.0, bestGradientNormSquared = 0.0;
    long lineSearchSteps = 0, retries = 0;
    int stopFlags = 0;  ///< 1: no decrease; 2: force steepest descent
    bool noDecreaseBefore = false;
    int restartMode = 2;  ///< 0 three-term recurrence, 1 Beale restart, 2 steepest descent
    bool needsRestart = true;
};

/// A new minimizer at a random point; the function must outlive it.
std::unique_ptr<SteepestDescentMinimizer> SteepestDescentMinimizer_create(long numberOfParameters,
                                                                          MinimizerFunction &function);
std::unique_ptr<VDSmagtMinimizer> VDSmagtMinimizer_create(long numberOfParameters, MinimizerFunction &function);

/// Puts the point at the guess (n values), or without one at uniform random numbers in [-1, 1); empties the history,
/// clears the counts and the convergence, sets the minimum to 1e38.
void Minimizer_reset(Minimizer &me, const ArrayView<const double> *guess);
/// Allows `numberOfIterations` more iterations and runs the method, in the monitor window if asked. True at once for
/// no iterations; false when interrupted ("Interrupted!" is then on the error stack) or when the history cannot
/// grow. Not reaching the tolerance is no failure: `converged` then stays clear.
[[nodiscard]] bool Minimizer_minimize(Minimizer &me, long numberOfIterations, double tolerance, bool monitor);
/// Minimises from the current point and then from `numberOfTimes` − 1 random points; afterwards the point holds the
/// best parameters found (the minimum reads 1e38 and the history is empty until the next run). Only a single run is
/// monitored; more runs show a progress window, in which the user may interrupt: the best so far is kept, and that
/// is no failure.
void Minimizer_minimizeManyTimes(Minimizer &me, long numberOfTimes, long numberOfIterationsPerTime, double tolerance);
/// The costs of the iterations iFrom..iTo (all for iTo <= iFrom) between hmin and hmax (their range for hmax <= hmin);
/// nothing without a history.
void Minimizer_drawHistory(const Minimizer &me, Graphics &g, long iFrom, long iTo, double hmin, double hmax,
                           bool garnish);
inline double Minimizer_getMinimum(const Minimizer &me) {
    return me.minimum;
}
