/*
 * Runs a minimisation in resumable calls: a reset sets the start point, Minimizer_minimize raises
 * the iteration limit and hands over to the method's own minimize(), which leaves the accepted
 * parameters in `point`, their cost in `minimum` and the course in `history`. The
 * conjugate-gradient method repeats three stages: chooseDirection() uses what the last line search
 * left behind, searchLine() moves along the direction by calls of tryStep(), and acceptConjugacy()
 * prepares the next direction. Those stages talk through member fields, so their order matters.
 * Arrays are indexed from 1.
 */
#include "stats/minimizers/Minimizer.h"

#include "graphics/Graphics.h"
#include "graphics/Marks.h"
#include "graphics/Primitives.h"
#include "graphics/Text.h"
#include "sys/melder/Messages.h"
#include "sys/melder/Progress.h"
#include "sys/num/Random.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

double dot(const Array<double> &a, const Array<double> &b) {
    double sum = 0.0;
    for (long i = 1; i <= a.size(); i++)
        sum += a[i] * b[i];
    return sum;
}

/// Draws the history so far into the monitor window and says how far the run is; false when the user interrupts.
bool monitorIteration(Minimizer &me) {
    // A converged run skips the drawing and also the chance to interrupt, so its result is not
    // turned into a failure.
    if (me.converged || !me.monitorGraphics)
        return true;
    Graphics &g = *me.monitorGraphics;
    Graphics_clearWs(g);
    // The first cost sets the scale: 20 gives an axis from 0 to 22. If it is 0 or negative, hmax
    // is not above hmin and the drawing falls back on the range of the costs.
    Minimizer_drawHistory(me, g, 0, me.maximumNumberOfIterations, 0.0, 1.1 * me.history[1], true);
    Graphics_textTop(g, false, Melder_format("Dimension of search space: {}", me.numberOfParameters));
    Graphics_setInnerViewport(g);
    Graphics_line(g, static_cast<double>(me.iteration), me.history[me.iteration], static_cast<double>(me.iteration),
                  me.history[me.iteration]);
    Graphics_restoreOuterViewport(g);
    if (!Melder_monitor(static_cast<double>(me.iteration) / me.maximumNumberOfIterations,
                        "Iterations: {}, Function calls: {}, Cost: {}", me.iteration, me.numberOfFunctionCalls,
                        me.minimum)) {
        Melder_casual("Minimization interrupted after {} iterations.", me.iteration);
        return false;
    }
    return true;
}

}  // namespace

Minimizer::Minimizer(long numberOfParameters, MinimizerFunction &function)
    : numberOfParameters(numberOfParameters), point(numberOfParameters), afterIteration(monitorIteration),
      function(function) {}

VDSmagtMinimizer::VDSmagtMinimizer(long numberOfParameters, MinimizerFunction &function)
    : Minimizer(numberOfParameters, function), gradient_(numberOfParameters), trialPoint(numberOfParameters),
      trialGradient(numberOfParameters), startGradient(numberOfParameters), direction(numberOfParameters),
      restartDirection(numberOfParameters), restartGradientChange(numberOfParameters) {}

std::unique_ptr<SteepestDescentMinimizer> SteepestDescentMinimizer_create(long numberOfParameters,
                                                                          MinimizerFunction &function) {
    auto me = std::make_unique<SteepestDescentMinimizer>(numberOfParameters, function);
    Minimizer_reset(*me, nullptr);
    return me;
}

std::unique_ptr<VDSmagtMinimizer> VDSmagtMinimizer_create(long numberOfParameters, MinimizerFunction &function) {
    auto me = std::make_unique<VDSmagtMinimizer>(numberOfParameters, function);
    Minimizer_reset(*me, nullptr);
    return me;
}

void Minimizer_reset(Minimizer &me, const ArrayView<const double> *guess) {
    for (long i = 1; i <= me.numberOfParameters; i++)
        me.point[i] = guess ? (*guess)[i] : NUMrandomUniform(-1.0, 1.0);
    me.history = Array<double>();
    me.iteration = 0;
    me.numberOfFunctionCalls = 0;
    me.converged = false;
    me.maximumNumberOfIterations = 0;
    me.minimum = 1e38;
    // A subclass drops its own carried-over state here; for the conjugate gradients this forces a
    // fresh start, since the old directions belong to another point.
    me.afterReset();
}

bool Minimizer_minimize(Minimizer &me, long numberOfIterations, double tolerance, bool monitor) {
    me.tolerance = tolerance;
    if (numberOfIterations <= 0)
        return true;
    // The limit counts from the last reset, not from this call: after 100 iterations of 100,
    // asking for 50 more makes it 150.
    if (me.iteration + numberOfIterations > me.maximumNumberOfIterations) {
        me.maximumNumberOfIterations += numberOfIterations;
        me.history.resize(me.maximumNumberOfIterations);
    }
    std::optional<ProgressScope> window;
    if (monitor) {
        window.emplace();
        (void)Melder_monitor(0.0, "Starting...");
        me.monitorGraphics = Melder_monitorGraphics();
    }
    const bool done = me.minimize();
    if (monitor) {
        if (me.monitorGraphics)
            Graphics_clearWs(*me.monitorGraphics);
        // The hook draws whenever this pointer is set, so it is cleared before `window` goes out
        // of scope and before any later unmonitored run.
        me.monitorGraphics = nullptr;
    }
    if (me.converged)
        Melder_casual("Minimizer_minimize: minimum {} reached \nafter {} iterations and {} function calls.", me.minimum,
                      me.iteration, me.numberOfFunctionCalls);
    return done;
}

void Minimizer_minimizeManyTimes(Minimizer &me, long numberOfTimes, long numberOfIterationsPerTime, double tolerance) {
    Array<double> best = Array<double>::copyOf(me.point.view());
    // After a reset this is 1e38, so the first run with a lower cost replaces the starting point
    // as the best.
    double bestCost = me.minimum;
    const bool monitor = numberOfTimes == 1;
    std::optional<ProgressScope> window;
    if (!monitor) {
        window.emplace();
        (void)Melder_progress(0.0, "Minimize many times");
    }
    for (long i = 1; i <= numberOfTimes; i++) {
        const bool done = Minimizer_minimize(me, numberOfIterationsPerTime, tolerance, monitor);
        // An interrupted run still holds its last accepted point, which may be the best so far.
        Melder_casual("Current {}: minimum = {}", i, me.minimum);
        // The comparison has to come before the reset below, which overwrites both the point and
        // the minimum.
        if (me.minimum < bestCost) {
            best = Array<double>::copyOf(me.point.view());
            bestCost = me.minimum;
        }
        if (!done) {
            Melder_clearError();
            break;
        }
        Minimizer_reset(me, nullptr);
        if (!monitor && !Melder_progress(static_cast<double>(i) / numberOfTimes, " {} from {}", i, numberOfTimes)) {
            Melder_clearError();
            break;
        }
    }
    const ArrayView<const double> bestView = best.view();
    Minimizer_reset(me, &bestView);
}

void Minimizer_drawHistory(const Minimizer &me, Graphics &g, long iFrom, long iTo, double hmin, double hmax,
                           bool garnish) {
    if (me.history.empty() || me.iteration < 1)
        return;
    if (iTo <= iFrom) {
        iFrom = 1;
        iTo = me.iteration;
    }
    // The curve is clipped to the iterations done, while the axis keeps the requested range: for
    // 0..100 after 30 iterations, costs 1..30 are drawn on an axis up to 100, so a monitored curve
    // grows to the right.
    const long first = std::max(iFrom, 1L), last = std::min(iTo, me.iteration);
    if (last < first)
        return;
    std::vector<float> costs(static_cast<size_t>(last - first + 1));
    for (long i = first; i <= last; i++)
        costs[static_cast<size_t>(i - first)] = static_cast<float>(me.history[i]);
    if (hmax <= hmin) {
        const auto [lowest, highest] = std::minmax_element(costs.begin(), costs.end());
        hmin = *lowest;
        hmax = *highest;
    }
    // Equal costs have no range of their own, so it is widened by half their size on both sides: a
    // constant 4 gives 2..6, a constant -4 gives -6..-2.
    if (hmax <= hmin) {
        hmin -= 0.5 * std::fabs(hmin);
        hmax += 0.5 * std::fabs(hmax);
    }
    if (hmax <= hmin) {  // a history of zeros
        hmin = -0.5;
        hmax = 0.5;
    }
    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, static_cast<double>(iFrom), static_cast<double>(iTo), hmin, hmax);
    Graphics_function(g, costs, 0, std::ssize(costs) - 1, static_cast<double>(first), static_cast<double>(last));
    Graphics_restoreOuterViewport(g);
    if (garnish) {
        Graphics_drawInnerBox(g);
        Graphics_textBottom(g, true, "Number of iterations");
        Graphics_marksBottom(g, 2, true, true, false);
        Graphics_marksLeft(g, 2, true, true, false);
    }
}

bool SteepestDescentMinimizer::minimize() {
    Array<double> velocity(numberOfParameters), g(numberOfParameters);
    // Each call evaluates the start point again. This gives the first comparison its value and
    // puts a cost evaluation at the same point just before the first gradient, as
    // MinimizerFunction promises.
    double previous = cost(point.view());
    while (iteration < maximumNumberOfIterations) {
        gradient(point.view(), g.view());
        for (long i = 1; i <= numberOfParameters; i++) {
            // Past steps fade by the factor `momentum`. With the default 0.1 and 0.9 and a
            // constant gradient of 1, the steps are -0.1, -0.19, -0.271 and so on towards -1. The
            // velocity is local, so it is not carried over to a later call.
            velocity[i] = momentum * velocity[i] - learningRate * g[i];
            point[i] += velocity[i];
        }
        minimum = cost(point.view());
        history[++iteration] = minimum;
        // The change is measured against the mean size of the two costs: from 10 to 9.99 with
        // tolerance 0.01, 0.02 < 0.1999 holds. The test is strict, so two costs of 0 do not count
        // as converged.
        converged = 2.0 * std::fabs(previous - minimum) < tolerance * (std::fabs(previous) + std::fabs(minimum));
        if (afterIteration && !afterIteration(*this))
            return false;
        if (converged)
            break;
        previous = minimum;
    }
    return true;
}

void VDSmagtMinimizer::restart() {
    minimum = cost(point.view());
    gradient(point.view(), gradient_.view());
    expectedDecrease = minimum;
    restartMode = 2;
    stopFlags = 0;
    noDecreaseBefore = false;
    // With this and the gradient product both 0, the test 0 > 0 in chooseDirection() fails, so the
    // steepest descent chosen above stands.
    bestGradientNormSquared = 0.0;
    gradientProduct = 0.0;
}

bool VDSmagtMinimizer::noDecreaseTwiceInARow() {
    if (stopFlags & 1) {
        if (noDecreaseBefore)
            return true;
        noDecreaseBefore = true;
    } else {
        noDecreaseBefore = false;
    }
    return false;
}

// Must run before minimize() overwrites `startGradient` and the slopes: here they still describe
// the previous line, and `trialGradient` holds the gradient at its best point. Successive
// gradients that are far from orthogonal (product above 0.2 of the squared length) cause a Beale
// restart.
void VDSmagtMinimizer::chooseDirection() {
    if (stopFlags & 2)
        restartMode = 2;
    else if (std::fabs(gradientProduct) > 0.2 * bestGradientNormSquared)
        restartMode = 1;
    // This block may itself change the mode to 1; the branches below then build the restart
    // direction in the same call.
    if (restartMode == 0) {
        gamma = dot(trialGradient, restartGradientChange) / gammaDenominator;
        if (std::fabs(beta * slopeAtBest - gamma * dot(trialGradient, restartDirection)) >
            0.2 * bestGradientNormSquared)
            restartMode = 1;
        else
            for (long i = 1; i <= numberOfParameters; i++)
                direction[i] = gamma * restartDirection[i] + beta * direction[i] - trialGradient[i];
    }
    // The modes follow each other: steepest descent leaves 1, so that the next iteration makes its
    // direction the restart direction, and that leaves 0 for the three-term recurrence.
    if (restartMode == 2) {
        for (long i = 1; i <= numberOfParameters; i++)
            direction[i] = -gradient_[i];
        restartMode = 1;
    } else if (restartMode == 1) {
        gammaDenominator = slopeAtBest - slopeAtStart;
        for (long i = 1; i <= numberOfParameters; i++) {
            restartDirection[i] = direction[i];
            direction[i] = beta * direction[i] - trialGradient[i];
            restartGradientChange[i] = trialGradient[i] - startGradient[i];
        }
        restartMode = 0;
    }
}

// `step` is measured from the best point so far, whereas `trialStep`, `bestStep` and `stepLimit`
// are measured from the start of the line. The first trial of a line takes `step` as searchLine()
// set it; later ones derive it from the previous trial.
VDSmagtMinimizer::Outcome VDSmagtMinimizer::tryStep(long &evaluations) {
    if (lineSearchSteps > 0) {
        if (costChange != 0.0)
            curvature += 2.0 * cubicTerm / step;
        // A negative limit means that no far end is known yet, so the search may reach ten times
        // as far as the best step. Otherwise it goes at most halfway to the limit.
        step = stepLimit < -0.5 ? 9.0 * bestStep : (stepLimit - bestStep) * 0.5;
        proposedSlope = slopeAtBest + step * curvature;
        // If the slope would change sign within the step, the step is shortened to where it is
        // predicted to be 0: slope -4 with curvature 10 and step 1 predicts 6, and 1 * -4 / (-4 -
        // 6) gives 0.4.
        if (slopeAtBest * proposedSlope < 0.0)
            step *= slopeAtBest / (slopeAtBest - proposedSlope);
    }
    trialStep = bestStep + step;
    for (long i = 1; i <= numberOfParameters; i++)
        trialPoint[i] = point[i] + step * direction[i];
    trialCost = cost(trialPoint.view());
    gradient(trialPoint.view(), trialGradient.view());
    lineSearchSteps++;
    evaluations++;
    trialGradientNormSquared = dot(trialGradient, trialGradient);
    trialSlope = dot(trialGradient, direction);
    costChange = trialCost - minimum;
    curvature = (trialSlope - slopeAtBest) / step;
    // This is 0 when the cost along the line is a parabola, so it measures the departure from one;
    // the next trial corrects the curvature with it.
    cubicTerm = 2.0 * costChange / step - trialSlope - slopeAtBest;
    // At equal cost the trial wins unless its slope is reversed and at least as steep: from -4, a
    // slope of 3 is taken and 5 is not. A NaN cost fails both comparisons and so only limits the
    // step.
    if (!(trialCost < minimum || (trialCost == minimum && trialSlope / slopeAtBest > -1.0))) {
        stepLimit = trialStep;
        return Outcome::goOn;
    }
    bestGradientNormSquared = trialGradientNormSquared;
    minimum = trialCost;
    history[iteration] = minimum;
    std::swap(point, trialPoint);
    std::swap(gradient_, trialGradient);
    // A reversed slope means that the minimum lies between the two points, so the old best becomes
    // the limit.
    if (trialSlope * slopeAtBest <= 0.0)
        stepLimit = bestStep;
    bestStep = trialStep;
    slopeAtBest = trialSlope;
    // Seen from the new best point, the other point now lies the opposite way; the sign matters
    // when the cubic correction is divided by `step`.
    step = -step;
    converged = trialGradientNormSquared < tolerance;
    // The hook runs at each accepted trial, so one iteration may call it several times or not at
    // all. The cost is already in `history` because the monitor reads it there.
    if (afterIteration && !afterIteration(*this))
        return Outcome::interrupted;
    if (converged)
        return Outcome::converged;
    if (std::fabs(slopeAtBest / slopeAtStart) < lineSearchGradientRatio)
        return Outcome::enough;
    return Outcome::goOn;
}

// The Hestenes-Stiefel formula: the numerator is g·(g - g0) and the denominator d·(g - g0),
// guarded against being nearly 0. Along beta * d - g the slope is beta * slopeAtBest - |g|², so
// the 0.2 bound keeps that direction downhill.
bool VDSmagtMinimizer::acceptConjugacy() {
    bool acceptable = false;
    if (std::fabs(slopeAtBest - slopeAtStart) > tolerance) {
        beta = (bestGradientNormSquared - gradientProduct) / (slopeAtBest - slopeAtStart);
        acceptable = std::fabs(beta * slopeAtBest) < 0.2 * bestGradientNormSquared;
    }
    return acceptable;
}

VDSmagtMinimizer::Outcome VDSmagtMinimizer::searchLine(long &evaluations) {
    startCost = minimum;
    stepLimit = -1.0;
    retries = -1;
    // Assumes about the same decrease as on the previous line, but no longer step: after slope -10
    // and step 0.2 the expectation is -2; a slope of -4 then suggests 0.5, which is cut to 0.2.
    step = std::min(bestStep, std::fabs(expectedDecrease / slopeAtBest));
    bestStep = 0.0;
    for (;;) {
        do {
            const Outcome outcome = tryStep(evaluations);
            if (outcome == Outcome::enough)
                break;
            if (outcome != Outcome::goOn)
                return outcome;
        } while (lineSearchSteps <= maximumLineSearchSteps);
        history[iteration] = minimum;
        // The last trial may have been rejected or swapped with the best; these copies make both
        // trial arrays describe the best point, on which the next direction is based.
        trialPoint = point;
        trialGradient = gradient_;
        gradientProduct = dot(trialGradient, startGradient);
        if (acceptConjugacy())
            break;
        // `retries` starts at -1, so the first refusal makes it 0 and the search goes on from
        // where it stands; the second makes it 1 and forces steepest descent.
        if (++retries > 0)
            stopFlags += 2;
        if (stopFlags != 0)
            break;
    }
    return Outcome::enough;
}

bool VDSmagtMinimizer::minimize() {
    long evaluations = 1;  // the cost evaluations of this call's line searches, plus one
    if (needsRestart)
        restart();
    // Set in advance, so that every early return below leaves it on; only running out of
    // iterations clears it.
    needsRestart = true;
    while (++iteration <= maximumNumberOfIterations) {
        if (noDecreaseTwiceInARow()) {
            // The loop header has already counted this iteration, which will not be carried out.
            iteration--;
            return true;
        }
        chooseDirection();
        stopFlags = 0;
        lineSearchSteps = 0;
        startGradient = gradient_;
        slopeAtStart = slopeAtBest = dot(gradient_, direction);
        if (dot(gradient_, gradient_) == 0.0) {
            // At a stationary point there is no direction to search in, and the step below would divide by 0.
            history[iteration] = minimum;
            converged = true;
            return true;
        }
        if (evaluations == 1)
            bestStep = std::fabs(expectedDecrease / slopeAtBest);
        if (slopeAtStart > 0.0) {  // uphill
            stopFlags = 1;
            restartMode = 2;
            continue;
        }
        const Outcome outcome = searchLine(evaluations);
        if (outcome != Outcome::enough)
            return outcome == Outcome::converged;
        // The minimum never rises during a line search, so this detects that it stayed equal.
        if (startCost <= minimum)
            stopFlags += 1;
        expectedDecrease = slopeAtStart * bestStep;
    }
    // The loop ends one past the limit, for example at 101 of 100; without this the next call
    // would begin at 102 and leave a gap in the history.
    iteration = std::min(iteration, maximumNumberOfIterations);
    needsRestart = false;
    return true;
}
