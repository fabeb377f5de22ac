/*
 * Keeps a bounded, 1-based list of candidates per pitch frame, in which frequency 0 marks the
 * unvoiced one. A frame is cleared, filled one candidate at a time, and finally rescaled, which
 * also puts the preferred candidate in place 1.
 */
#include "speech/pitch/PitchCandidates.h"

#include <utility>

void Pitch_Frame_clearCandidates(Pitch_Frame &me, long maxnCandidates) {
    me.candidate.clear();
    me.candidate.reserve(maxnCandidates);
    me.nCandidates = 0;
}

void Pitch_Frame_addPitch(Pitch_Frame &me, double frequency, double strength, long maxnCandidates) {
    if (me.nCandidates < maxnCandidates) {
        // nCandidates and the size of the list grow together; the loops rely on this.
        me.candidate.resize(++me.nCandidates);
        me.candidate[me.nCandidates] = {frequency, strength};
        return;
    }
    long weakest = 0;
    double weakestStrength = 1e38;
    for (long i = 1; i <= me.nCandidates; ++i)
        if (me.candidate[i].frequency > 0.0 && me.candidate[i].strength < weakestStrength) {
            weakestStrength = me.candidate[i].strength;
            weakest = i;
        }
    // With room for three and strengths 0 (unvoiced), 5 and 3, a new 4 replaces the 3, whereas a
    // new 2 is dropped. If no voiced candidate exists, weakest stays 0 and nothing is replaced.
    if (weakest > 0 && strength >= weakestStrength)
        me.candidate[weakest] = {frequency, strength};
}

Pitch_Candidate Pitch_Frame_getPitch(const Pitch_Frame &me) {
    long best = 1;
    double bestStrength = -1.0;
    for (long i = 1; i <= me.nCandidates; ++i)
        if (me.candidate[i].frequency > 0.0 && me.candidate[i].strength > bestStrength) {
            bestStrength = me.candidate[i].strength;
            best = i;
        }
    return me.nCandidates >= 1 ? me.candidate[best] : Pitch_Candidate{};
}

void Pitch_Frame_resizeStrengths(Pitch_Frame &me, double maximum, double unvoicedCriterion) {
    if (me.nCandidates < 1)
        return;
    long best = 1;
    double strongest = me.candidate[1].strength;
    for (long i = 2; i <= me.nCandidates; ++i)
        if (me.candidate[i].strength > strongest) {
            strongest = me.candidate[i].strength;
            best = i;
        }
    // Avoids dividing by zero; strengths that are all zero stay so.
    if (strongest != 0.0) {
        const double factor = maximum / strongest;
        for (long i = 1; i <= me.nCandidates; ++i)
            me.candidate[i].strength *= factor;
    }
    if (maximum < unvoicedCriterion)
        for (long i = 1; i <= me.nCandidates; ++i)
            if (me.candidate[i].frequency == 0.0) {
                best = i;
                break;
            }
    // Swapping keeps the displaced candidate in the list.
    std::swap(me.candidate[1], me.candidate[best]);
}
