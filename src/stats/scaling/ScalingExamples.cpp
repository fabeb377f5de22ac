/*
 * Builds example data by running known configurations through the distance and dissimilarity
 * conversions and adding optional noise. The individual-differences example combines a grid with
 * the salience table made here, one table per source. A failed step returns null, so no partly
 * filled result reaches the caller.
 */
#include "stats/scaling/ScalingExamples.h"

#include "sys/num/Random.h"

namespace {

/// The same uniform noise in [0, noiseRange) added to both cells of every pair.
void addSymmetricNoise(Dissimilarity &me, double noiseRange) {
    for (long i = 1; i <= me.numberOfRows; i++)
        for (long j = i + 1; j <= me.numberOfColumns; j++) {
            // One number is drawn per pair and the lower cell is copied to the upper, so the cells
            // must be equal beforehand. A range of 0 or less draws no random numbers at all.
            me.data[j][i] += noiseRange > 0.0 ? NUMrandomUniform(0.0, noiseRange) : 0.0;
            me.data[i][j] = me.data[j][i];
        }
}

}  // namespace

Owned<Dissimilarity> Dissimilarity_createLetterRExample(double noiseRange) {
    auto letter = Configuration_createLetterRExample(1);
    if (!letter)
        return nullptr;
    auto distance = Configuration_to_Distance(*letter);
    if (!distance)
        return nullptr;
    auto me = Distance_to_Dissimilarity(*distance);
    if (!me || !TableOfReal_setSequentialRowLabels(*me, 0, 0, "", 1, 1) ||
        !TableOfReal_setSequentialColumnLabels(*me, 0, 0, "", 1, 1))
        return nullptr;
    for (long i = 1; i <= me->numberOfRows; i++)
        for (long j = i + 1; j <= me->numberOfColumns; j++) {
            const double d = me->data[i][j];
            // A distance of 2 becomes 9. The diagonal is left alone.
            me->data[i][j] = me->data[j][i] = d * d + 5.0;
        }
    addSymmetricNoise(*me, noiseRange);
    Thing_setName(*me, "R");
    return me;
}

Owned<Salience> Salience_createBrenstamUlfeExample() {
    static constexpr double weights[8][2] = {{1.0, 0.1}, {0.866, 0.5}, {0.707, 0.707}, {0.5, 0.866},
                                             {0.1, 1.0}, {0.5, 0.1},   {0.354, 0.354}, {0.1, 0.5}};
    auto me = Salience_create(8, 2);
    if (!me || !TableOfReal_setSequentialRowLabels(*me, 0, 0, "", 1, 1))
        return nullptr;
    for (long i = 1; i <= 8; i++)
        for (long j = 1; j <= 2; j++)
            me->data[i][j] = weights[i - 1][j - 1];
    return me;
}

Owned<Collection> Distances_createIndscalExample(double noiseRange) {
    auto grid = Configuration_createBrenstamUlfeExample();
    auto saliences = Salience_createBrenstamUlfeExample();
    if (!grid || !saliences)
        return nullptr;
    auto me = Thing_new<Collection>();
    for (long source = 1; source <= saliences->numberOfRows; source++) {
        // The same grid serves all sources; its weights are overwritten before each distance table
        // is computed, so none carry over.
        for (long dimension = 1; dimension <= grid->numberOfColumns; dimension++)
            grid->w[dimension] = saliences->data[source][dimension];
        auto distance = Configuration_to_Distance(*grid);
        if (!distance)
            return nullptr;
        auto dissimilarity = Distance_to_Dissimilarity(*distance);
        if (!dissimilarity)
            return nullptr;
        addSymmetricNoise(*dissimilarity, noiseRange);
        // Noise and name come first, because the next line gives the table away to the collection.
        Thing_setName(*dissimilarity, saliences->rowLabels[source]);
        Collection_addItem(*me, std::move(dissimilarity));
    }
    Thing_setName(*me, "BrenstamUlfe");
    return me;
}
