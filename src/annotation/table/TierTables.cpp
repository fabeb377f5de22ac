/*
 * Copies the points of a tier into a new table, one row per point. The amplitude, intensity and
 * pitch versions all go through RealTier_downto_TableOfReal and differ in labels, with pitch
 * converting its second column afterwards; the formant version builds its own table because its
 * width depends on the data.
 */
#include "annotation/table/TierTables.h"

#include "sys/num/AuditoryScales.h"

#include <string>

Owned<TableOfReal> RealTier_downto_TableOfReal(const RealTier &me, std::string_view timeLabel,
                                               std::string_view valueLabel) {
    // Creation is what fails for a tier without points, so the null test must precede any use of
    // the table.
    Owned<TableOfReal> thee = TableOfReal_create(me.numberOfPoints(), 2);
    if (!thee)
        return nullptr;
    TableOfReal_setColumnLabel(*thee, 1, std::string(timeLabel));
    TableOfReal_setColumnLabel(*thee, 2, std::string(valueLabel));
    for (long i = 1; i <= me.numberOfPoints(); ++i) {
        thee->data[i][1] = me.point(i).time;
        thee->data[i][2] = me.point(i).value;
    }
    return thee;
}

Owned<TableOfReal> AmplitudeTier_downto_TableOfReal(const AmplitudeTier &me) {
    return RealTier_downto_TableOfReal(me, "Time (s)", "Sound pressure (Pa)");
}

Owned<TableOfReal> IntensityTier_downto_TableOfReal(const IntensityTier &me) {
    return RealTier_downto_TableOfReal(me, "Time (s)", "Intensity (dB)");
}

Owned<TableOfReal> PitchTier_downto_TableOfReal(const PitchTier &me, bool useSemitones) {
    Owned<TableOfReal> thee = RealTier_downto_TableOfReal(me, "Time", "F0");
    // The conversion overwrites the values in place, 200 Hz becoming 12; the column label stays
    // "F0". A null table is passed on.
    if (thee && useSemitones)
        for (long i = 1; i <= thee->numberOfRows; ++i)
            thee->data[i][2] = NUMhertzToSemitones(thee->data[i][2]);
    return thee;
}

Owned<TableOfReal> FormantTier_downto_TableOfReal(const FormantTier &me, bool includeFormants, bool includeBandwidths) {
    const long maximumNumberOfFormants = FormantTier_getMaxNumFormants(me);
    const long columnsPerFormant = (includeFormants ? 1 : 0) + (includeBandwidths ? 1 : 0);
    // With at most 3 formants and both kinds included this is 1 + 2 * 3 = 7 columns; with neither
    // kind only the time remains.
    Owned<TableOfReal> thee = TableOfReal_create(me.numberOfPoints(), 1 + columnsPerFormant * maximumNumberOfFormants);
    if (!thee)
        return nullptr;
    TableOfReal_setColumnLabel(*thee, 1, std::string("Time"));
    long column = 1;
    for (long iformant = 1; iformant <= maximumNumberOfFormants; ++iformant) {
        if (includeFormants)
            TableOfReal_setColumnLabel(*thee, ++column, "F" + std::to_string(iformant));
        if (includeBandwidths)
            TableOfReal_setColumnLabel(*thee, ++column, "B" + std::to_string(iformant));
    }
    for (long i = 1; i <= me.numberOfPoints(); ++i) {
        const FormantPoint &point = me.point(i);
        thee->data[i][1] = point.time;
        // Restarts for each row and must advance in the same F, B order as the labelling loop
        // above, or values end up under wrong labels.
        column = 1;
        for (long iformant = 1; iformant <= maximumNumberOfFormants; ++iformant) {
            // Formant numbers count from 1, the stored slots from 0.
            if (includeFormants)
                thee->data[i][++column] = point.formant[iformant - 1];
            if (includeBandwidths)
                thee->data[i][++column] = point.bandwidth[iformant - 1];
        }
    }
    return thee;
}
