/*
 * Treats a table of numbers as distributions: rows are labelled strings, and a column holds their
 * weights or counts. Strings can be drawn from a column at random or listed exactly by count, and
 * a list of strings can be counted back into a column. Other functions merge tables by label,
 * derive a transition matrix between columns, and pass distributions through such a matrix.
 * Weights need not add up to 1 for drawing or for a probability, which divide by the column total;
 * the functions that deal with transitions use the cells as they stand.
 */
#include "annotation/stats/Distributions.h"

#include "annotation/stats/WeightedDraw.h"
#include "annotation/table/TableOfRealOperations.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/num/Random.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

constinit const ClassRecord classDistributions = ClassRecord::of<Distributions, TableOfReal>();

void Distributions::info() const {
    Melder_information("Number of distributions = {}\nNumber of values = {}", numberOfColumns, numberOfRows);
}

Owned<Distributions> Distributions_create(long numberOfRows, long numberOfColumns) {
    auto me = Thing_new<Distributions>();
    if (!TableOfReal_init(*me, numberOfRows, numberOfColumns))
        return nullptr;
    return me;
}

namespace {

/// The rows of a column as weights for a batch of draws; nothing, with the reason, for a column outside the table, a
/// table without rows or a total that is not positive and finite.
std::optional<WeightedDraw> columnDraw(const Distributions &me, long column) {
    if (column < 1 || column > me.numberOfColumns)
        return Melder_error("No column {}.", column);
    if (me.numberOfRows < 1)
        return Melder_error("No candidates.");
    WeightedDraw draw;
    for (long row = 1; row <= me.numberOfRows; row++)
        draw.add(me.data[row][column]);
    // Written as a negation so that an undefined total is refused too: every comparison with NaN
    // is false.
    if (!(draw.total() > 0.0) || !std::isfinite(draw.total()))
        return Melder_error("Column total not positive.");
    return draw;
}

}  // namespace

std::optional<std::string> Distributions_peek(const Distributions &me, long column) {
    const std::optional<WeightedDraw> drawer = columnDraw(me, column);
    if (!drawer)
        return Melder_error("(Distributions_peek:) Not performed.");
    const long row = drawer->draw();
    // A row without a label can carry weight and be drawn, so the label is checked after the draw.
    if (!me.rowLabels[row])
        return Melder_error("No string in row {}.\n(Distributions_peek:) Not performed.", row);
    return *me.rowLabels[row];
}

double Distributions_getProbability(const Distributions &me, std::string_view string, long column) {
    if (column < 1 || column > me.numberOfColumns)
        return NUMundefined;
    double total = 0.0;
    long found = 0;
    for (long row = 1; row <= me.numberOfRows; row++) {
        total += me.data[row][column];
        // The search goes on after a match because the total needs all rows; if several rows have
        // the label, the last one counts.
        if (me.rowLabels[row] && *me.rowLabels[row] == string)
            found = row;
    }
    // Without a positive total there is no probability to give. A string that is absent from a
    // column with a positive total has probability 0 instead.
    if (total <= 0.0)
        return NUMundefined;
    return found ? me.data[found][column] / total : 0.0;
}

// Rows are paired by number and their labels are not compared, so both tables need the same row
// order. Columns (1, 2) and (3, 2) give (2 + 0) / 2 = 1.
double Distributions_getMeanAbsoluteDifference(const Distributions &me, const Distributions &thee, long column) {
    if (column < 1 || column > me.numberOfColumns || column > thee.numberOfColumns ||
        me.numberOfRows != thee.numberOfRows || me.numberOfRows < 1)
        return NUMundefined;
    double sum = 0.0;
    for (long row = 1; row <= me.numberOfRows; row++)
        sum += std::fabs(me.data[row][column] - thee.data[row][column]);
    return sum / me.numberOfRows;
}

Owned<Distributions> Distributions_addMany(Borrowed<const Distributions> distributions) {
    std::vector<const TableOfReal *> tables(distributions.begin(), distributions.end());
    auto appended = TablesOfReal_appendMany(tables);
    if (!appended)
        return nullptr;
    TableOfReal &me = *appended;
    // Sorting puts equal labels next to each other, which the merge below needs: it compares a row
    // with the latest run and no other.
    TableOfReal_sortByLabel(me, 0, 0);
    long runs = 0;
    for (long row = 1; row <= me.numberOfRows; row++) {
        // Rows 1 to runs hold the merged result so far, and runs never passes row, so no row is
        // overwritten before it is read. Rows a 2, a 3, b 1 become a 5, b 1, with b moved from row
        // 3 to row 2. Two missing labels are equal and merge as well.
        if (runs > 0 && me.rowLabels[runs] == me.rowLabels[row]) {
            for (long column = 1; column <= me.numberOfColumns; column++)
                me.data[runs][column] += me.data[row][column];
            continue;
        }
        runs++;
        if (runs != row) {
            me.rowLabels[runs] = std::move(me.rowLabels[row]);
            for (long column = 1; column <= me.numberOfColumns; column++)
                me.data[runs][column] = me.data[row][column];
        }
    }
    // A table of just the runs, so that the counts and the cells agree.
    auto result = Distributions_create(runs, me.numberOfColumns);
    if (!result)
        return nullptr;
    for (long row = 1; row <= runs; row++) {
        result->rowLabels[row] = me.rowLabels[row];
        for (long column = 1; column <= me.numberOfColumns; column++)
            result->data[row][column] = me.data[row][column];
    }
    for (long column = 1; column <= me.numberOfColumns; column++)
        result->columnLabels[column] = me.columnLabels[column];
    return result;
}

Owned<Strings> Distributions_to_Strings(const Distributions &me, long column, long numberOfStrings) {
    // The weights are gathered once and serve all draws. A row can be drawn repeatedly, so the
    // counts in the result vary around the proportions of the column.
    const std::optional<WeightedDraw> drawer = columnDraw(me, column);
    if (!drawer)
        return Melder_error("(Distributions_peek:) Not performed.\n(Distributions_to_Strings:) Not performed.");
    auto thee = Strings_create(numberOfStrings);
    for (long i = 1; i <= thee->numberOfStrings; i++) {
        const long row = drawer->draw();
        if (!me.rowLabels[row])
            return Melder_error("No string in row {}.\n(Distributions_peek:) Not performed.\n"
                                "(Distributions_to_Strings:) Not performed.",
                                row);
        thee->strings[i] = me.rowLabels[row];
    }
    return thee;
}

Owned<Strings> Distributions_to_Strings_exact(const Distributions &me, long column) {
    // Adds the closing line to the error after the specific reason has been reported, and supplies
    // the failing result.
    auto fail = [] { return Melder_error("(Distributions_to_Strings_exact:) Not performed."); };
    if (column < 1 || column > me.numberOfColumns) {
        Melder_error("No column {}.", column);
        return fail();
    }
    if (me.numberOfRows < 1) {
        Melder_error("No candidates.");
        return fail();
    }
    // Undefined and huge values are refused before they can enter the total that sizes the list.
    constexpr double largest = 1e9;
    double total = 0.0;
    for (long row = 1; row <= me.numberOfRows; row++) {
        const double value = me.data[row][column];
        if (!std::isfinite(value) || std::floor(value) != value) {
            Melder_error("Non-integer value {:.17g} in row {}.", value, row);
            return fail();
        }
        if (value < 0.0) {
            Melder_error("Found a negative value {:g} in row {}.", value, row);
            return fail();
        }
        total += value;
        // Tested after each addition, so the sum cannot run far past the limit before it is
        // noticed. A total within the limit also fits a long of 32 bits, which the conversion
        // below needs.
        if (total > largest) {
            Melder_error("Column total too large (more than {:.17g} strings).", largest);
            return fail();
        }
    }
    // The values are whole and not negative here, so this means that all of them are 0.
    if (total < 1.0) {
        Melder_error("Column total not positive.");
        return fail();
    }
    auto thee = Strings_create(static_cast<long>(total));
    long i = 0;
    for (long row = 1; row <= me.numberOfRows; row++) {
        const long count = static_cast<long>(me.data[row][column]);
        if (!me.rowLabels[row]) {  // also in a row of value 0
            Melder_error("No string in row {}.", row);
            return fail();
        }
        // Values 2, 0 and 1 for a, b and c give a, a, c. The list was sized by the sum of these
        // same counts, so i ends exactly at its last place.
        for (long k = 1; k <= count; k++)
            thee->strings[++i] = me.rowLabels[row];
    }
    // The list was filled row by row, so equal strings stand together until this shuffle.
    Strings_randomize(*thee);
    return thee;
}

Owned<Distributions> Strings_to_Distributions(const Strings &strings) {
    if (strings.numberOfStrings < 1)
        return Melder_error("(TableOfReal_init:) Cannot create cell-less table.");
    // Each distinct text with its count, in order of first occurrence; the sort below orders them by label.
    std::map<std::string, long> rowOfText;
    std::vector<std::pair<std::string, double>> rows;
    for (long i = 1; i <= strings.numberOfStrings; i++) {
        // A missing string is counted as an empty text.
        const std::string text = strings.strings[i].value_or(std::string());
        // A new text gets the index that the element appended next will have; a known text keeps
        // its old one. The list b, a, b gives (b, 2), (a, 1), which the sort turns into a, b.
        const auto [place, isNew] = rowOfText.try_emplace(text, static_cast<long>(rows.size()));
        if (isNew)
            rows.emplace_back(text, 0.0);
        rows[static_cast<size_t>(place->second)].second += 1.0;
    }
    auto me = Distributions_create(static_cast<long>(rows.size()), 1);
    if (!me)
        return nullptr;
    for (long row = 1; row <= me->numberOfRows; row++) {
        me->rowLabels[row] = rows[static_cast<size_t>(row - 1)].first;
        me->data[row][1] = rows[static_cast<size_t>(row - 1)].second;
    }
    TableOfReal_sortByLabel(*me, 1, 0);
    return me;
}

Owned<Transition> Distributions_to_Transition(const Distributions &underlying, const Distributions *surface,
                                              long environment, const Transition *adjacency, bool greedy) {
    auto fail = [] { return Melder_error("(Distributions_to_Transition:) Not performed."); };
    const long numberOfStates = underlying.numberOfColumns;
    if (environment < 1 || environment > numberOfStates) {
        Melder_error("Environment ({}) out of range (1-{}).", environment, numberOfStates);
        return fail();
    }
    // Both tables are indexed below with the same form and environment, so their sizes have to
    // agree.
    if (surface &&
        (surface->numberOfRows != underlying.numberOfRows || surface->numberOfColumns != underlying.numberOfColumns)) {
        Melder_error("Sizes of underlying and surface distributions do not match.");
        return fail();
    }
    if (adjacency && adjacency->numberOfStates != numberOfStates) {
        Melder_error("Number of states ({}) in adjacency matrix does not match number of distributions ({})",
                     adjacency->numberOfStates, numberOfStates);
        return fail();
    }
    auto thee = Transition_create(numberOfStates);
    if (!thee)
        return fail();
    for (long i = 1; i <= numberOfStates; i++)
        thee->stateLabels[i] = underlying.columnLabels[i];
    Thing_setName(*thee, underlying.columnLabels[environment]);
    // Which forms a state lacks is read from the underlying table; how often a form occurs comes
    // from the surface table if there is one.
    const TableOfReal &probabilities = surface ? *surface : underlying;
    for (long i = 1; i <= numberOfStates; i++) {
        // The number of states that can be reached from state i, among which the probability of a
        // form is divided. Without an adjacency matrix these are all the others. If it is 0, the
        // loop below skips every k, so there is no division by it.
        long adjacent = numberOfStates - 1;
        if (adjacency) {
            adjacent = 0;
            for (long k = 1; k <= numberOfStates; k++)
                if (k != i && adjacency->data[i][k] != 0.0)
                    adjacent++;
        }
        for (long k = 1; k <= numberOfStates; k++) {
            if (k == i || (adjacency && adjacency->data[i][k] == 0.0))
                continue;
            // A form that has probability 0 in state i moves the process away from i. With three
            // states and no adjacency matrix, such a form of probability 0.4 adds 0.2 towards both
            // others. If greedy, a state k where the form is also 0 gets nothing, and its share
            // stays with i.
            for (long form = 1; form <= underlying.numberOfRows; form++)
                if (underlying.data[form][i] == 0.0 && (!greedy || underlying.data[form][k] != 0.0))
                    thee->data[i][k] += probabilities.data[form][environment] / adjacent;
        }
    }
    for (long j = 1; j <= numberOfStates; j++) {
        double sum = 0.0;
        for (long k = 1; k <= numberOfStates; k++)
            if (k != j)
                sum += thee->data[j][k];
        // The rest is the probability of staying, which makes the row add up to 1. If the other
        // cells already exceed 1, it is held at 0 and not made negative.
        thee->data[j][j] = sum > 1.0 ? 0.0 : 1.0 - sum;
    }
    return thee;
}

Owned<Distributions> Distributions_Transition_map(const Distributions &me, const Transition &map) {
    if (map.numberOfStates != me.numberOfRows)
        return Melder_error("Number of data ({}) in mapping matrix does not match number of data ({}) in "
                            "distributions\n(Distributions_Transition_map:) Not performed.",
                            map.numberOfStates, me.numberOfRows);
    // The copy brings the labels along. The sums read from the original, so cells already replaced
    // do not enter later ones.
    auto thee = Owned<Distributions>(new Distributions(me));
    for (long r = 1; r <= me.numberOfRows; r++)
        for (long c = 1; c <= me.numberOfColumns; c++) {
            double sum = 0.0;
            // Row j of the map says where the weight of row j goes. A column (0.25, 0.75) under a
            // map with rows (0, 1) and (1, 0) becomes (0.75, 0.25). Column totals are kept when
            // the rows of the map add up to 1.
            for (long j = 1; j <= me.numberOfRows; j++)
                sum += me.data[j][c] * map.data[j][r];
            thee->data[r][c] = sum;
        }
    return thee;
}

Owned<Distributions> Transition_to_Distributions_conflate(const Transition &me) {
    auto thee = Distributions_create(me.numberOfStates, 1);
    if (!thee)
        return Melder_error("(Transition_to_Distributions_conflate:) Not performed.");
    // Averages column j over all starting states, which weigh equally. Rows (0.5, 0.5) and (1, 0)
    // give 0.75 and 0.25; if the rows add up to 1, so does the result.
    for (long j = 1; j <= me.numberOfStates; j++) {
        thee->rowLabels[j] = me.stateLabels[j];
        double sum = 0.0;
        for (long k = 1; k <= me.numberOfStates; k++)
            sum += me.data[k][j];
        thee->data[j][1] = sum / me.numberOfStates;
    }
    return thee;
}
