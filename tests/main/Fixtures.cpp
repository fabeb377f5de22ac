/*
 * Makes one example object of a class for the tests, and from it the unusual variants that a file
 * of that class might hold. A table of rows tells how each example comes about: by a command run
 * on source objects, which are examples themselves, or by a maker function for rows without a
 * command. The work goes through the program's shared object list, selection and pending error
 * message, so the order of selecting, updating the buttons and running a command matters. A
 * finished example is appended to the list, its sources are taken away, and a private copy serves
 * later requests. The variants are changed copies, or copies of which the text file was edited,
 * sent through a file and read back; those that the reader refuses are dropped.
 */
#include "main/Fixtures.h"

#include "main/WholeProgram.h"

#include "FFNet/FFNet.h"
#include "analysis/formant/Formant.h"
#include "analysis/lpc/LPC.h"
#include "analysis/pitch/Pitch.h"
#include "analysis/series/Roots.h"
#include "analysis/series/Spline.h"
#include "analysis/tiers/AnyTier.h"
#include "analysis/tiers/PointProcess.h"
#include "annotation/curves/Polygon.h"
#include "annotation/label/Label.h"
#include "annotation/stats/PairDistribution.h"
#include "annotation/stats/Transition.h"
#include "annotation/strings/Strings.h"
#include "annotation/strings/WordList.h"
#include "annotation/table/Table.h"
#include "annotation/textgrid/TextGrid.h"
#include "shell/Actions.h"
#include "shell/CommandCalls.h"
#include "shell/Execute.h"
#include "shell/MenuCommands.h"
#include "shell/ObjectList.h"
#include "sound/Function.h"
#include "sound/Matrix.h"
#include "speech/cepstrum/Cepstrum.h"
#include "speech/experiment/ExperimentMFC.h"
#include "speech/pitch/SPINET.h"
#include "stats/classification/Confusion.h"
#include "stats/classification/Index.h"
#include "stats/classification/Permutation.h"
#include "stats/decomposition/SVD.h"
#include "stats/multivariate/PCA.h"
#include "stats/multivariate/SSCP.h"
#include "stats/scaling/Proximity.h"
#include "stats/tables/Configuration.h"
#include "stats/tables/Excitations.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string_view>

namespace {

// Fills any proximity table with the same 3 x 3 numbers, symmetric and with a zero diagonal. T
// needs a `data` array, and the object should have been created with size 3, as only the data are
// replaced here and not the counts or labels.
template <class T>
Owned<Data> proximityFixture(Owned<T> me) {
    me->data = Array2D<double>::of({{0.0, 1.0, 2.0}, {1.0, 0.0, 1.5}, {2.0, 1.5, 0.0}});
    return Owned<Data>(std::move(me));
}

/// What a class without a command that makes it is made of.
const std::map<std::string, std::function<Owned<Data>()>> &madeInCode() {
    // Built at the first call and kept for the whole run. makeByRow looks here before it reads a
    // row's sources and commands, so a class named here is not made by a command, and a row with
    // an empty command needs its maker here. Each call of a maker gives a new object that the
    // caller owns.
    static const std::map<std::string, std::function<Owned<Data>()>> makers{
        {"Strings",
         [] {
             // This object is also the source of the Distributions and WordList fixtures, so its
             // texts show up in those as well.
             Owned<Strings> me = Strings_create(4);
             // One text comes twice, so that counting gives unequal numbers, and the last contains
             // a backslash and a double quote, which a file with quoted texts has to bring through
             // unharmed.
             const char *texts[] = {"ba", "da", "ba", "K\\o\"ln"};
             // The object counts its strings from 1 and the C array from 0, hence the i - 1.
             for (long i = 1; i <= 4; i++)
                 me->strings[i] = std::string(texts[i - 1]);
             return Owned<Data>(std::move(me));
         }},
        {"Label",
         [] {
             auto me = Thing_new<Label>();
             auto tier = Thing_new<Tier>();
             // The segments touch at 0.15 and together cover 0 to 0.4 without a gap.
             const struct {
                 double xmin, xmax;
                 const char *name;
             } segments[] = {{0.0, 0.15, "b"}, {0.15, 0.4, "a"}};
             for (const auto &segment : segments) {
                 auto item = Thing_new<Autosegment>();
                 Function_init(*item, segment.xmin, segment.xmax);
                 Thing_setName(*item, std::string(segment.name));
                 // Ownership of the segment passes to the tier here, so its times and name are set
                 // before this.
                 Collection_addItem(*tier, std::move(item));
             }
             Collection_addItem(*me, std::move(tier));
             return Owned<Data>(std::move(me));
         }},
        {"Cepstrumc",
         [] {
             // The cepstrum of a stable two-pole model, c[k] = 0.5^k / k, in every frame but a louder middle one.
             Owned<Cepstrumc> me = Cepstrumc_create(0.0, 0.1, 10, 0.01, 0.005, 8, 16000.0);
             for (long i = 1; i <= me->nx; i++) {
                 Cepstrumc_Frame &frame = me->frame[i];
                 // A frame has no usable coefficients until this has succeeded; the array then
                 // runs from 0 to 8, as the next lines fill both c[0] and c[1] to c[8].
                 if (!Cepstrumc_Frame_init(frame, 8))
                     return Owned<Data>();
                 // Only frame 5 of the 10 differs, and only in c[0]; the other coefficients are
                 // the same throughout.
                 frame.c[0] = i == 5 ? 1.0f : 0.0f;
                 // For example c[1] = 0.5, c[2] = 0.25 / 2 = 0.125 and c[3] = 0.125 / 3, about
                 // 0.042.
                 for (long k = 1; k <= 8; k++)
                     frame.c[k] = static_cast<float>(std::pow(0.5, k) / k);
             }
             return Owned<Data>(std::move(me));
         }},
        {"SPINET",
         [] {
             // Four frames of six filters, their output growing with the frame and falling with the filter; the
             // rectified output keeps what lies above the mean of each frame.
             Owned<SPINET> me = SPINET_create(0.0, 0.1, 4, 0.025, 0.0125, 70.0, 5000.0, 6, 0.4, 0.6);
             if (!me)
                 return Owned<Data>();
             // Rows are filters and columns are frames. In frame 1, filters 1 and 2 give 0.607 and
             // 0.368, which leaves 0.307 and 0.068 after subtracting 0.3; filter 3 gives 0.223 and
             // is cut to 0. Both terms grow in proportion to j, so the same two filters stay above
             // zero in each frame.
             for (long i = 1; i <= me->ny; i++)
                 for (long j = 1; j <= me->nx; j++) {
                     me->y[i][j] = j * std::exp(-0.5 * i);
                     me->s[i][j] = std::max(0.0, me->y[i][j] - 0.3 * j);
                 }
             return Owned<Data>(std::move(me));
         }},
        {"SortedSetOfString",
         [] {
             Owned<SortedSetOfString> me = SortedSetOfString_create();
             // The words are distinct and already in alphabetical order.
             for (const char *word : {"ba", "da", "ga"})
                 SortedSetOfString_add(*me, word);
             return Owned<Data>(std::move(me));
         }},
        {"Categories",
         [] {
             auto me = Categories_create();
             // A label may come twice here, unlike in the sorted set above: this is an ordered
             // list with one label per item.
             for (const char *label : {"ba", "da", "ba"})
                 OrderedOfString_append(*me, std::string(label));
             return Owned<Data>(std::move(me));
         }},
        {"StringsIndex",
         [] {
             auto me = StringsIndex_create(3);
             for (const char *label : {"ba", "da"})
                 OrderedOfString_append(*me->classes, std::string(label));
             // classOfElement holds positions in `classes`, counted from 1. Elements 1 and 3 are
             // thus "ba" and element 2 is "da"; a value outside 1 to 2 would point at no class.
             me->classOfElement[1] = me->classOfElement[3] = 1;
             me->classOfElement[2] = 2;
             return Owned<Data>(std::move(me));
         }},
        {"Index",
         [] {
             auto me = Index_create(2);
             OrderedOfString_append(*me->classes, std::string("ba"));
             // Both elements share the only class, the smallest case in which a class has more
             // than one member.
             me->classOfElement[1] = me->classOfElement[2] = 1;
             return Owned<Data>(std::move(me));
         }},
        {"Excitations",
         [] {
             auto me = Excitations_create();
             for (int k = 1; k <= 2; k++) {
                 auto item = Excitation_create(1.0, 4);
                 // The values tell where they came from: item 1 holds 11 to 14 and item 2 holds 21
                 // to 24, so a mix-up of items or positions is visible.
                 for (long j = 1; j <= 4; j++)
                     item->z[1][j] = static_cast<float>(10 * k + j);
                 (void)Collection_addItem(*me, std::move(item));
             }
             return Owned<Data>(std::move(me));
         }},
        {"ClassificationTable",
         [] {
             auto me = ClassificationTable_create(3, 2);
             // Rows 1 and 3 carry the same label, so the table has more rows than distinct labels.
             me->columnLabels[1] = me->rowLabels[1] = me->rowLabels[3] = "ba";
             me->columnLabels[2] = me->rowLabels[2] = "da";
             // Row 3 is labelled "ba" but has its 0.75 under "da", so one of the three rows
             // favours a column other than its own label. The 0.25 values below bring each row to
             // a sum of 1.
             me->data[1][1] = me->data[2][2] = me->data[3][2] = 0.75;
             me->data[1][2] = me->data[2][1] = me->data[3][1] = 0.25;
             return Owned<Data>(std::move(me));
         }},
        // Three items with unequal, positive proximities.
        {"Similarity", [] { return proximityFixture(Similarity_create(3)); }},
        {"ScalarProduct", [] { return proximityFixture(ScalarProduct_create(3)); }},
        {"Dissimilarity",
         [] {
             // Ten points on a circle of radius 3 as the other fixtures' Configuration has, disturbed a little.
             auto me = Dissimilarity_create(10);
             // The distance between two points is a chord of the circle: neighbours are 6 *
             // sin(0.314159), about 1.85, apart, and points five places apart lie at the diameter,
             // 6. The disturbance is 0, 0.01 or 0.02 and depends on i + j only, so the table stays
             // symmetric.
             for (long i = 1; i <= 10; i++)
                 for (long j = 1; j <= 10; j++)
                     me->data[i][j] =
                         i == j ? 0.0 : 6.0 * std::fabs(std::sin(0.314159 * (i - j))) + 0.01 * ((i + j) % 3);
             return Owned<Data>(std::move(me));
         }},
        {"Distance",
         [] {
             auto me = Distance_create(10);
             // The same chords without the disturbance; the diagonal needs no special case,
             // because the sine of 0 is 0.
             for (long i = 1; i <= 10; i++)
                 for (long j = 1; j <= 10; j++)
                     me->data[i][j] = 6.0 * std::fabs(std::sin(0.314159 * (i - j)));
             return Owned<Data>(std::move(me));
         }},
        {"Weight",
         [] {
             auto me = Weight_create(10);
             // One pair gets a weight of its own, written in both cells to keep the table
             // symmetric. The other cells keep what Weight_create gave them. The size of 10 equals
             // that of the Distance and the Dissimilarity.
             me->data[1][2] = me->data[2][1] = 3.0;
             return Owned<Data>(std::move(me));
         }},
        {"Salience",
         [] {
             auto me = Salience_create(1, 2);
             // One row with two unequal weights that add up to 1.
             me->data[1][1] = 0.6;
             me->data[1][2] = 0.4;
             return Owned<Data>(std::move(me));
         }},
        {"Confusion",
         [] {
             auto me = Confusion_create(2, 2);
             me->rowLabels[1] = me->columnLabels[1] = "ba";
             me->rowLabels[2] = me->columnLabels[2] = "da";
             // Seven counts in total, five of them on the diagonal, and the two kinds of mistake
             // equally frequent.
             me->data[1][1] = 3.0;
             me->data[1][2] = me->data[2][1] = 1.0;
             me->data[2][2] = 2.0;
             return Owned<Data>(std::move(me));
         }},
        {"ResultsMFC",
         [] {
             Owned<ResultsMFC> me = ResultsMFC_create(3);
             // Trials 1 and 3 start with the same text but differ in the second, so equal stimuli
             // do not have equal answers here.
             me->result[1] = {"ba", "b", 1.0};
             me->result[2] = {"da", "d", 2.0};
             me->result[3] = {"ba", "d", 1.0};
             return Owned<Data>(std::move(me));
         }},
        {"PairDistribution",
         [] {
             Owned<PairDistribution> me = PairDistribution_create();
             // "an" has two partners with weights 3 and 1, so 3/4 and 1/4 of its total, while "ta"
             // has a single partner. This gives both an uncertain and a certain case.
             PairDistribution_add(*me, std::string("an"), std::string("am"), 3.0);
             PairDistribution_add(*me, std::string("an"), std::string("an"), 1.0);
             PairDistribution_add(*me, std::string("ta"), std::string("ta"), 2.0);
             return Owned<Data>(std::move(me));
         }},
    };
    return makers;
}

// Lets the rows of the table name files in the program's directory before that directory is known:
// "{home}/fixture.wav" becomes its path followed by "/fixture.wav".
std::string withHome(std::string text) {
    // The search starts anew from the beginning after each replacement, until no mark is left;
    // this relies on the path itself not containing "{home}". The 6 in the replacement is the
    // length of the mark.
    for (size_t at; (at = text.find("{home}")) != std::string::npos;)
        text.replace(at, 6, ensureProgram());
    return text;
}

/// Runs the executable action of that title on the selection, or else the fixed command, with these arguments or
/// the defaults of its dialog.
bool runCommand(const std::string &title, const std::string &arguments) {
    // Points into the action or menu command that owns it, and stays null until a title matches.
    Command *command = nullptr;
    // The first match ends the loop. An action that is not executable is passed over even if its
    // title fits, so the selection and the buttons have to be up to date before this; makeByRow
    // sees to that.
    for (long i = 1; i <= lirbo_getNumberOfActions() && !command; i++)
        if (const Action &action = *lirbo_getAction(i); action.executable && action.title == title)
            command = action.command.get();
    // Runs only when no action was found, because the condition tests `command` from the start; an
    // action therefore wins over a fixed command of the same title.
    for (long i = 1; i <= lirbo_getNumberOfMenuCommands() && !command; i++)
        if (const MenuCommand &item = *lirbo_getMenuCommand(i); item.command && item.title == title)
            command = item.command.get();
    // The message lists the selected objects by name, since a missing action often comes from a
    // selection other than the row intended.
    if (!command) {
        std::string selection;
        for (long i = 1; i <= lirbo_numberOfObjects(); i++)
            if (lirbo_object(i).selected)
                selection += " " + lirbo_object(i).fullName;
        return Melder_error("No command \"{}\" for the selection{}.", title, selection);
    }
    std::string line = withHome(arguments);
    // An empty line stands for the defaults of the dialog, written out as one line of arguments. A
    // command without a form keeps the empty line. The row of Pitch, for one, runs "To Pitch..."
    // this way.
    if (line.empty())
        if (UiForm *form = formOf(*command))
            line = argumentLine(defaultTexts(*form));
    return Command_dispatch(*command, UiSender::ofText(line));
}

/// Makes the object of the row in the list, freshly; its position, or 0 after a failure.
long makeByRow(const Fixture &row) {
    // A maker wins over whatever the row says, and a class that has one needs neither sources nor
    // a selection.
    if (auto maker = madeInCode().find(row.className); maker != madeInCode().end())
        return lirbo_newObject(maker->second(), "fixture");
    // The list positions of the sources, in the order of the row. They stay valid while later
    // sources are made, because newFixture only adds and removes objects beyond the end of the
    // list as it found it.
    std::vector<long> sources;
    for (const std::string &source : row.sources) {
        auto klas = Thing_classFromClassName(source);
        if (!klas)
            return 0;
        // Sources are fixtures themselves, so this recurses: a DTW needs two MFCCs, an MFCC needs
        // a MelFilter, and that needs a Sound. A row must not depend on its own class, directly or
        // through others, or the recursion would not end.
        const long position = newFixture(*klas->klas);
        // Sources already made stay in the list here; newFixture, which called this, takes them
        // away.
        if (!position)
            return 0;
        sources.push_back(position);
    }
    lirbo_updateSelection();  // what was added before no longer waits to be selected
    // The command must see the sources and nothing else, whatever the test had selected before.
    lirbo_deselectAll();
    for (long position : sources)
        lirbo_select(position);
    // Brings the actions in line with the new selection before a script line or runCommand asks
    // for one.
    lirbo_updateButtons();
    // These lines prepare the sources, or write a file that the command is to read. They may
    // change the selection, and the command then works on what they leave selected: the row of
    // OTHistory selects its two objects in this way.
    for (const std::string &line : row.before)
        if (!lirbo_executeScriptFromText(withHome(line)))
            return Melder_error("The fixture of {} was not made.", row.className), 0;
    // Repeated because the lines above may have changed the selection or the objects.
    lirbo_updateButtons();
    if (!runCommand(row.command, row.arguments))
        return Melder_error("The fixture of {} was not made.", row.className), 0;
    lirbo_updateSelection();
    // The result is taken to be the last object of the list, so a command that makes several
    // objects yields its last one.
    const long made = lirbo_numberOfObjects();
    // These lines finish the new object, for example by adding points to an empty tier. It is
    // selected afresh before each line, as the line before may have selected something else.
    // `made` is not looked up again, so the lines should change the object in place.
    for (const std::string &line : row.then) {
        lirbo_deselectAll();
        lirbo_select(made);
        lirbo_updateButtons();
        if (!lirbo_executeScriptFromText(withHome(line)))
            return Melder_error("The fixture of {} was not made.", row.className), 0;
    }
    // The class must be exactly the one of the row; an object of a subclass counts as a failure
    // too. This catches a command that ran well but left something else at the end of the list.
    if (lirbo_object(made).klas().className != row.className)
        return Melder_error("The fixture of {} came out as a {}.", row.className, lirbo_object(made).klas().className),
               0;
    return made;
}

}  // namespace

// The table is built once and not changed afterwards, so that pointers to its rows, as fixtureFor
// gives them, stay valid. The order of rows counts: the first that fits is used.
const std::vector<Fixture> &fixtures() {
    // A row gives the class, its source classes, the command, its arguments, the lines run on the
    // result and, optionally, the lines run on the sources beforehand. Thus the tiers get their
    // points in the fifth place, while the Formula lines in the sixth fill a TableOfReal before it
    // is analysed. An empty command means that madeInCode makes the object; empty arguments mean
    // the defaults of the dialog.
    static const std::vector<Fixture> table{
        {"Sound",
         {},
         "Create Sound...",
         "speech 0 0.4 16000 (0.3 * sin (2*pi*130*x) + 0.15 * sin (2*pi*260*x) + 0.1 * sin (2*pi*390*x) + 0.05 * "
         "sin (2*pi*1300*x) + 0.02 * sin (2*pi*2600*x)) * (1 + 0.5 * sin (2*pi*4*x))",
         {}},
        {"Pitch", {"Sound"}, "To Pitch...", "", {}},
        {"Formant", {"Sound"}, "To Formant (burg)...", "", {}},
        {"Intensity", {"Sound"}, "To Intensity...", "", {}},
        {"Harmonicity", {"Sound"}, "To Harmonicity (cc)...", "", {}},
        {"Spectrum", {"Sound"}, "To Spectrum...", "", {}},
        {"Ltas", {"Sound"}, "To Ltas...", "", {}},
        {"Spectrogram", {"Sound"}, "To Spectrogram...", "", {}},
        {"Cochleagram", {"Sound"}, "To Cochleagram...", "", {}},
        {"BarkFilter", {"Sound"}, "To BarkFilter...", "", {}},
        {"MelFilter", {"Sound"}, "To MelFilter...", "", {}},
        {"FormantFilter", {"Sound"}, "To FormantFilter...", "", {}},
        {"MFCC", {"MelFilter"}, "To MFCC...", "", {}},
        {"DTW", {"MFCC", "MFCC"}, "To DTW...", "", {}},
        {"VocalTract", {}, "Create Vocal Tract from phone...", "a", {}},
        {"Cepstrum", {"Spectrum"}, "To Cepstrum", "", {}},
        {"Cepstrumc", {}, "", "", {}},
        {"SPINET", {}, "", "", {}},
        {"LPC", {"Sound"}, "To LPC (burg)...", "", {}},
        {"LFCC", {"LPC"}, "To LFCC...", "", {}},
        {"Polynomial", {}, "Create Polynomial...", "", {}},
        {"Roots", {"Polynomial"}, "To Roots", "", {}},
        {"LegendreSeries", {}, "Create LegendreSeries...", "", {}},
        {"ChebyshevSeries", {}, "Create ChebyshevSeries...", "", {}},
        {"MSpline", {}, "Create MSpline...", "", {}},
        {"ISpline", {}, "Create ISpline...", "", {}},
        {"Excitation", {"Spectrum"}, "To Excitation...", "", {}},
        {"PointProcess", {"Sound", "Pitch"}, "To PointProcess (cc)", "", {}},
        {"Manipulation", {"Sound"}, "To Manipulation...", "", {}},
        {"PitchTier", {"Pitch"}, "Down to PitchTier", "", {}},
        {"IntensityTier", {"Intensity"}, "Down to IntensityTier", "", {}},
        {"AmplitudeTier", {}, "Create AmplitudeTier...", "", {"Add point... 0.1 0.5", "Add point... 0.3 0.8"}},
        {"DurationTier", {}, "Create DurationTier...", "", {"Add point... 0.1 1.2", "Add point... 0.3 0.8"}},
        {"FormantTier", {"Formant"}, "Down to FormantTier", "", {}},
        {"TextGrid",
         {},
         "Create TextGrid...",
         "0 0.4 \"words phones tones\" tones",
         {"Insert boundary... 1 0.15", "Set interval text... 1 1 ba", "Set interval text... 1 2 K\\o\"ln",
          "Insert boundary... 2 0.1", "Insert boundary... 2 0.2", "Set interval text... 2 2 a",
          "Insert point... 3 0.12 H*", "Insert point... 3 0.3 L%"}},
        {"IntervalTier", {"TextGrid"}, "Extract tier...", "1", {}},
        {"TextTier", {"TextGrid"}, "Extract tier...", "3", {}},
        {"Matrix", {}, "Create simple Matrix...", "xy 2 5 x * y + col", {}},
        {"Polygon", {"Matrix"}, "To Polygon", "", {}},
        {"Pattern", {"Matrix"}, "To Pattern...", "", {}},
        {"Activation", {"Matrix"}, "To Activation", "", {}},
        {"FFNet", {"Pattern", "Categories"}, "To FFNet...", "3 0", {}},
        {"Permutation", {}, "Create Permutation...", "", {}},
        {"Art", {}, "Create Articulation...", "", {}},
        {"Artword", {}, "Create Artword...", "hallo 0.02", {"Set target... 0.01 0.2 Lungs"}},
        {"Speaker", {}, "Create Speaker...", "", {}},
        {"Table",
         {},
         "Create Table...",
         "",
         {"Set column label (index)... 1 word", "Set column label (index)... 2 f1", "Set column label (index)... 3 f2",
          "Set string value... 1 word ba", "Set numeric value... 2 f1 3.5", "Set numeric value... 1 f1 700",
          "Set numeric value... 1 f2 1200", "Set numeric value... 2 f2 800"}},
        {"TableOfReal", {}, "Create TableOfReal...", "", {"Set value... 1 1 2.5", "Set value... 2 2 -1"}},
        {"PCA", {"TableOfReal"}, "To PCA", "", {}},
        {"Discriminant",
         {"TableOfReal"},
         "To Discriminant",
         "",
         {},
         {"Formula... sin (row * col) + row / 10", "Set row label (index)... 1 a", "Set row label (index)... 2 a",
          "Set row label (index)... 3 a", "Set row label (index)... 4 a", "Set row label (index)... 5 a",
          "Set row label (index)... 6 b", "Set row label (index)... 7 b", "Set row label (index)... 8 b",
          "Set row label (index)... 9 b", "Set row label (index)... 10 b"}},
        {"SSCP", {"TableOfReal"}, "To SSCP...", "", {}, {"Formula... sin (row * col) + row / 10"}},
        {"Covariance", {"TableOfReal"}, "To Covariance", "", {}, {"Formula... sin (row * col) + row / 10"}},
        {"Correlation", {"TableOfReal"}, "To Correlation", "", {}, {"Formula... sin (row * col) + row / 10"}},
        {"CCA", {"TableOfReal"}, "To CCA...", "1", {}, {"Formula... sin (row * col) + row / 10"}},
        {"SVD", {"TableOfReal"}, "To SVD", "", {}, {"Formula... sin (row * col) + row / 10"}},
        {"Configuration", {"TableOfReal"}, "To Configuration (pca)...", "", {}, {"Formula... sin (row * col)"}},
        {"ContingencyTable", {"TableOfReal"}, "To ContingencyTable", "", {}, {"Formula... row + col"}},
        {"Distance", {}, "", "", {}},
        {"Dissimilarity", {}, "", "", {}},
        {"Similarity", {}, "", "", {}},
        {"ScalarProduct", {}, "", "", {}},
        {"Weight", {}, "", "", {}},
        {"Salience", {}, "", "", {}},
        {"Procrustes", {"Configuration", "Configuration"}, "To Procrustes...", "no", {}},
        {"Dissimilarity", {}, "", "", {}},
        {"Distance", {}, "", "", {}},
        {"Weight", {}, "", "", {}},
        {"Salience", {}, "", "", {}},
        {"AffineTransform", {"Configuration", "Configuration"}, "To AffineTransform (congruence)...", "50 1e-6", {}},
        {"Strings", {}, "", "", {}},
        {"Distributions", {"Strings"}, "To Distributions", "", {}},
        {"Transition", {"Distributions"}, "To Transition...", "", {}},
        {"WordList", {"Strings"}, "To WordList", "", {}, {"Sort"}},
        {"SpellingChecker", {"WordList"}, "Up to SpellingChecker", "", {}},
        {"Label", {}, "", "", {}},
        {"SortedSetOfString", {}, "", "", {}},
        {"ParamCurve", {"Matrix", "Matrix"}, "To ParamCurve", "", {}},
        {"PairDistribution", {}, "", "", {}},
        {"Categories", {}, "", "", {}},
        {"StringsIndex", {}, "", "", {}},
        {"Index", {}, "", "", {}},
        {"Excitations", {}, "", "", {}},
        {"ClassificationTable", {}, "", "", {}},
        {"Confusion", {}, "", "", {}},
        {"OTGrammar", {}, "Create place assimilation grammar", "", {}},
        {"OTMulti",
         {},
         "Read from file...",
         "{home}/fixture.OTMulti",
         {},
         {"filedelete {home}/fixture.OTMulti",
          "fileappend {home}/fixture.OTMulti File type = \"ooTextFile\"'newline$'Object class = \"OTMulti\"'newline$'"
          "2 constraints \"*G\\s{ESTURE}\" 102 102 \"*R\\s{EPLACE}\" 100 100'newline$'"
          "3 candidates \"|an+pa| /anpa/ [anpa]\" 1 0 \"|an+pa| /ampa/ [ampa]\" 0 1 \"|at+ma| /atma/ [atma]\" 0 0'newline$'"}},
        {"OTHistory",
         {},
         "Learn from partial outputs...",
         "2.0 \"Symmetric all\" 0.1 0.1 yes 1 1",
         {},
         {"Create NoCoda grammar", "Get inputs", "plus OTGrammar NoCoda"}},
        {"LongSound",
         {"Sound"},
         "Open long sound file...",
         "{home}/fixture.wav",
         {},
         {"Write to WAV file... {home}/fixture.wav"}},
        // An experiment as an experimenter writes it, beside its stimulus file: two stimuli, one of them in two parts.
        {"ExperimentMFC",
         {"Sound"},
         "Read from file...",
         "{home}/fixture-experiment.txt",
         {},
         {"Write to WAV file... {home}/fixture-stimulus.wav", "filedelete {home}/fixture-experiment.txt",
          "fileappend {home}/fixture-experiment.txt File type = \"ooTextFile\"'newline$'"
          "Object class = \"ExperimentMFC 3\"'newline$'\"fixture-\" \".wav\" \"\" \"stimulus\" 0.1 0.05 "
          "2 \"stimulus\" \"stimulus,stimulus\" 2 2 <PermuteBalancedNoDoublets> \"start\" \"run\" \"pause\" "
          "\"end\" 2 0.1 0.4 0.4 0.6 \"ba\" \"b\" \"ba\" 0.6 0.9 0.4 0.6 \"da\" \"d\" \"da\" "
          "1 0.4 0.6 0.1 0.2 \"good\"'newline$'"}},
        {"ResultsMFC", {}, "", "", {}},
    };
    return table;
}

// A class without a row of its own, such as a base class, is served by the first row whose class
// descends from it. The object may therefore be of another class than the one asked for. Null
// means that neither kind of row exists.
const Fixture *fixtureFor(const ClassRecord &klas) {
    // The exact name is tried over the whole table first; in a single pass, a subclass listed
    // earlier would be taken before the class's own row.
    for (const Fixture &row : fixtures())
        if (row.className == klas.className)
            return &row;
    // Rows whose class name is not known to the program are skipped here rather than reported.
    for (const Fixture &row : fixtures())
        if (auto rowClass = Thing_classFromClassName(row.className);
            rowClass && Thing_isSubclass(*rowClass->klas, klas))
            return &row;
    return nullptr;
}

// Follows the order of the table with one entry per row, repeats included, and leaves out names
// that the program does not know.
std::vector<const ClassRecord *> fixtureClasses() {
    std::vector<const ClassRecord *> classes;
    for (const Fixture &row : fixtures())
        if (auto klas = Thing_classFromClassName(row.className))
            classes.push_back(klas->klas);
    return classes;
}

// On success the list has grown by exactly one object, at its end, and the position of that object
// is returned with no message pending. On failure the result is 0 and the message is left for the
// caller to show or clear.
long newFixture(const ClassRecord &klas) {
    // One private copy per row, kept for the whole run and outside the object list, so tests may
    // change or remove the objects they get. The key is the class name of the row, so classes
    // served by the same row share one copy.
    static std::map<std::string, Owned<Data>> prototypes;
    const Fixture *row = fixtureFor(klas);
    if (!row)
        return Melder_error("No fixture for {}.", klas.className), 0;
    // Copying saves running the commands of the class and of its sources again. If the copy fails,
    // control falls through and the object is made anew.
    if (auto prototype = prototypes.find(row->className); prototype != prototypes.end())
        if (Owned<Data> copy = Data_copy(*prototype->second))
            return lirbo_newObject(std::move(copy), "fixture");
    // Removes what a failed copy may have left, so that the commands start without a pending
    // message.
    Melder_clearError();
    // Objects up to this position belong to the caller and are not removed below.
    const long before = lirbo_numberOfObjects();
    const long made = makeByRow(*row);
    // makeByRow may stop halfway with sources or a half-finished result in the list. Taking away
    // the last object until the old length is reached restores the list.
    if (!made) {
        while (lirbo_numberOfObjects() > before)
            lirbo_removeObject(lirbo_numberOfObjects());
        return 0;
    }
    // The objects that it was made from go, and the new one moves up to the end of what was there before.
    for (long position = lirbo_numberOfObjects(); position > before; position--)
        if (position != made)
            lirbo_removeObject(position);
    // The loop runs downwards, so `made` is compared before any removal could shift that object.
    // With 3 objects before, sources at 4 and 5 and the result at 6, it skips 6 and removes 5 and
    // 4, and the result ends at 4, which is before + 1.
    const Data &object = *lirbo_object(before + 1).object;
    // A class that cannot be copied gets no prototype and is made from scratch at each request.
    // The second test keeps an existing prototype when this object was made only because copying
    // it had failed.
    if (object.classRecord().copy && !prototypes.contains(row->className))
        if (Owned<Data> copy = Data_copy(object))
            prototypes.emplace(row->className, std::move(copy));
    // A failed copy costs only the prototype, not the fixture, so its message must not reach the
    // caller.
    Melder_clearError();
    return before + 1;
}

namespace {

/// The first rows and columns of a table; what a subclass keeps per row or column goes with them.
void keepFirst(TableOfReal &me, long rows, long columns) {
    // Limits the request to what is there: the functions of this name cut down and do not extend,
    // and a caller may pass the full count for a side that is to stay whole.
    rows = std::min(rows, me.numberOfRows);
    columns = std::min(columns, me.numberOfColumns);
    // The cells are copied into a new array, because both sides may shrink at once; with 0 rows or
    // columns the loops copy nothing.
    Array2D<double> data(rows, columns);
    for (long i = 1; i <= rows; i++)
        for (long j = 1; j <= columns; j++)
            data[i][j] = me.data[i][j];
    me.data = std::move(data);
    me.rowLabels.resize(rows);
    me.columnLabels.resize(columns);
    // Tells the subclass of each row that goes, from the last upwards. The count is lowered before
    // the call is entered: from 5 rows to 3, it receives 5 while the count is 4, and then 4 while
    // it is 3.
    while (me.numberOfRows > rows)
        me.rowRemoved(me.numberOfRows--);
    me.numberOfColumns = columns;
    // A Configuration has one value in `w` per column, which must stay as long as the number of
    // columns.
    if (auto *configuration = dynamic_cast<Configuration *>(&me))
        configuration->w.resize(columns);
}

/// The first rows and columns of a matrix; its domain stays as it was, as a file may give it.
void keepFirst(Matrix &me, long rows, long columns) {
    // ny counts the rows and nx the columns. Both are set after the copy, together with the new
    // array, so that counts and cells agree again.
    rows = std::min(rows, me.ny);
    columns = std::min(columns, me.nx);
    Array2D<float> z(rows, columns);
    for (long i = 1; i <= rows; i++)
        for (long j = 1; j <= columns; j++)
            z[i][j] = me.z[i][j];
    me.z = std::move(z);
    me.ny = rows;
    me.nx = columns;
}

/// The first rows and columns of a table.
void keepFirst(Table &me, long rows, long columns) {
    // Cells are collected row by row through cell(i, j), and the cells and the number of columns
    // are replaced only afterwards: the old layout has to stay intact while it is being read.
    rows = std::min(rows, me.numberOfRows());
    columns = std::min(columns, me.numberOfColumns);
    TableCells cells;
    for (long i = 1; i <= rows; i++)
        for (long j = 1; j <= columns; j++)
            cells.push_back(me.cell(i, j));
    me.cells = std::move(cells);
    me.columnHeaders.resize(columns);
    me.numberOfColumns = columns;
}

/// The first items of a tier's points or intervals.
void keepFirst(Collection &items, long count) {
    // Items go from the end, so the first ones keep their places. The size doubles as the position
    // of the last item, as positions count from 1. A collection that is already short enough is
    // left alone.
    while (items.size() > count)
        Collection_removeItem(items, items.size());
}

/// The first points of a point process.
void keepFirst(PointProcess &me, long points) {
    // The count is lowered first and the array then follows it, so the two cannot disagree, also
    // when fewer points were there than asked for.
    me.nt = std::min(me.nt, points);
    me.t.resize(me.nt);
}

/// The first points of a polygon.
void keepFirst(Polygon &me, long points) {
    // Both coordinate arrays follow the one count, so that each remaining point keeps its x and
    // its y.
    me.numberOfPoints = std::min(me.numberOfPoints, points);
    me.x.resize(me.numberOfPoints);
    me.y.resize(me.numberOfPoints);
}

/// The first rows and columns of a matrix of cells, in place.
template <class T>
void keepFirstCells(Array2D<T> &cells, long rows, long columns) {
    // Serves the bare arrays inside other objects. Counts that the owner keeps separately are not
    // touched; the caller has to set those.
    rows = std::min(rows, cells.numberOfRows());
    columns = std::min(columns, cells.numberOfColumns());
    Array2D<T> kept(rows, columns);
    for (long i = 1; i <= rows; i++)
        for (long j = 1; j <= columns; j++)
            kept[i][j] = cells[i][j];
    cells = std::move(kept);
}

/// The shapes of a class of analysis frames: no frames, one frame, frames without any of their elements (candidates,
/// formants, coefficients) and frames of one element. The count of a frame's elements is one below the first index of
/// its array when the frame has none.
template <class Object, class Frame, class Count, class Element, class Add>
void addFrameShapes(const Add &add, Array<Frame> Object::*frames, Count Frame::*count, Array<Element> Frame::*elements,
                    const char *plural, const char *singular) {
    // The pointers to members let one function serve Pitch, Formant, LPC, Cepstrumc and CC, which
    // name their arrays and counts differently. The number of frames and the array shrink
    // together, while the time domain stays.
    auto keepFrames = [=](Data &me, long number) {
        auto &object = static_cast<Object &>(me);
        object.nx = std::min(object.nx, number);
        (object.*frames).resize(object.nx);
    };
    // Goes through each frame, as frames may have different numbers of elements; a frame that has
    // fewer than asked for keeps what it has.
    auto keepElements = [=](Data &me, long number) {
        for (Frame &frame : static_cast<Object &>(me).*frames) {
            Array<Element> &array = frame.*elements;
            const long kept = std::min(array.size(), number);
            array.resize(kept);
            // Works for arrays from 1 and from 0. With lo = 1 and nothing kept the count is 1 - 1
            // + 0 = 0; with lo = 0 it is -1, and with one element kept it is 0. The cast is there
            // because the classes store the count in different integer types.
            frame.*count = static_cast<Count>(array.lo() - 1 + kept);
        }
    };
    add("no frames", [=](Data &me) { keepFrames(me, 0); });
    add("one frame", [=](Data &me) { keepFrames(me, 1); });
    // The formatted text lives until the end of this statement, which is enough, because `add`
    // stores its own copy of the name.
    add(Melder_format("frames without {}", plural).c_str(), [=](Data &me) { keepElements(me, 0); });
    add(Melder_format("frames of one {}", singular).c_str(), [=](Data &me) { keepElements(me, 1); });
}

/// The shapes of the class's fixture that files may hold and commands do not make; each is a changed copy.
std::vector<std::pair<std::string, Owned<Data>>> shapesOf(const Data &fixture) {
    // The first branch whose cast succeeds handles the object, and no other does, so a branch for
    // a subclass has to come before that of its base class. An object that fits no branch gives an
    // empty list. Whether a shape is legal is not decided here but by the reader in throughFile.
    std::vector<std::pair<std::string, Owned<Data>>> shapes;
    // Changes a copy and leaves the fixture as it was, so that each shape starts from the full
    // object. A copy that fails only means that this shape is missing. The copies are not put in
    // the object list.
    auto add = [&](const char *what, const std::function<void(Data &)> &change) {
        if (Owned<Data> copy = Data_copy(fixture)) {
            change(*copy);
            shapes.emplace_back(what, std::move(copy));
        }
        Melder_clearError();
    };
    if (auto *table = dynamic_cast<const TableOfReal *>(&fixture)) {
        // The full counts are captured by value, to be passed for the side that is to stay whole.
        const long rows = table->numberOfRows, columns = table->numberOfColumns;
        add("no columns", [=](Data &me) { keepFirst(static_cast<TableOfReal &>(me), rows, 0); });
        add("no rows", [=](Data &me) { keepFirst(static_cast<TableOfReal &>(me), 0, columns); });
        add("one row", [=](Data &me) { keepFirst(static_cast<TableOfReal &>(me), 1, columns); });
        add("one column", [=](Data &me) { keepFirst(static_cast<TableOfReal &>(me), rows, 1); });
        // In a 10 x 10 table, "no rows" gives 0 x 10 and "one row" gives 1 x 10, which are no
        // longer square. Cutting both sides alike gives 0 x 0 and 1 x 1.
        if (rows == columns) {  // the shapes that a table that must be square may have
            add("no rows and no columns", [](Data &me) { keepFirst(static_cast<TableOfReal &>(me), 0, 0); });
            add("one cell", [](Data &me) { keepFirst(static_cast<TableOfReal &>(me), 1, 1); });
        }
    } else if (dynamic_cast<const AnyTier *>(&fixture)) {
        add("no points", [](Data &me) { keepFirst(static_cast<AnyTier &>(me).points, 0); });
        add("one point", [](Data &me) { keepFirst(static_cast<AnyTier &>(me).points, 1); });
    } else if (dynamic_cast<const PointProcess *>(&fixture)) {
        add("no points", [](Data &me) { keepFirst(static_cast<PointProcess &>(me), 0); });
        add("one point", [](Data &me) { keepFirst(static_cast<PointProcess &>(me), 1); });
    } else if (dynamic_cast<const Strings *>(&fixture)) {
        // The count and the array are separate members, and a file writer would run past the array
        // if only one of them went to 0.
        add("no texts", [](Data &me) {
            auto &strings = static_cast<Strings &>(me);
            strings.numberOfStrings = 0;
            strings.strings.resize(0);
        });
    } else if (auto *table = dynamic_cast<const Table *>(&fixture)) {
        const long rows = table->numberOfRows(), columns = table->numberOfColumns;
        // Takes away the cells only; the columns and their headers remain.
        add("no rows", [](Data &me) { static_cast<Table &>(me).cells.clear(); });
        add("no columns", [=](Data &me) { keepFirst(static_cast<Table &>(me), rows, 0); });
        // A table that has one row already would give a shape equal to the fixture.
        if (rows > 1)
            add("one row", [=](Data &me) { keepFirst(static_cast<Table &>(me), 1, columns); });
        if (columns > 1)
            add("one column", [=](Data &me) { keepFirst(static_cast<Table &>(me), rows, 1); });
    } else if (auto *matrix = dynamic_cast<const Matrix *>(&fixture)) {
        // A matrix must have a row and a column: those without are refused, and so left out.
        const long rows = matrix->ny, columns = matrix->nx;
        // These two are tried nevertheless: throughFile gives null for what is refused, and
        // oddShapes then adds no entry.
        add("no columns", [=](Data &me) { keepFirst(static_cast<Matrix &>(me), rows, 0); });
        add("no rows", [=](Data &me) { keepFirst(static_cast<Matrix &>(me), 0, columns); });
        if (rows > 1)
            add("one row", [=](Data &me) { keepFirst(static_cast<Matrix &>(me), 1, columns); });
        if (columns > 1)
            add("one column", [=](Data &me) { keepFirst(static_cast<Matrix &>(me), rows, 1); });
    } else if (dynamic_cast<const TextGrid *>(&fixture)) {
        add("no tiers", [](Data &me) { Collection_removeAllItems(static_cast<TextGrid &>(me).tiers); });
        add("tiers without intervals or points", [](Data &me) {
            auto &grid = static_cast<TextGrid &>(me);
            // A tier is either of intervals or of points; a null from intervalTier means the other
            // kind. The tiers themselves stay, in their order, with their names and domains.
            for (long i = 1; i <= grid.numberOfTiers(); i++)
                if (IntervalTier *tier = grid.intervalTier(i))
                    Collection_removeAllItems(tier->intervals);
                else if (TextTier *points = grid.textTier(i))
                    Collection_removeAllItems(points->points);
        });
    } else if (dynamic_cast<const IntervalTier *>(&fixture)) {
        add("no intervals", [](Data &me) { keepFirst(static_cast<IntervalTier &>(me).intervals, 0); });
        add("one interval", [](Data &me) { keepFirst(static_cast<IntervalTier &>(me).intervals, 1); });
    } else if (dynamic_cast<const Polygon *>(&fixture)) {
        add("no points", [](Data &me) { keepFirst(static_cast<Polygon &>(me), 0); });
        add("one point", [](Data &me) { keepFirst(static_cast<Polygon &>(me), 1); });
    } else if (dynamic_cast<const Permutation *>(&fixture)) {
        // The first element of a longer permutation can be any number up to its length, so cutting
        // alone might leave a 3 in a permutation of one. The only valid content is 1, which is set
        // explicitly.
        add("one element", [](Data &me) {
            auto &permutation = static_cast<Permutation &>(me);
            permutation.numberOfElements = 1;
            permutation.p.resize(1);
            permutation.p[1] = 1;
        });
    } else if (dynamic_cast<const PairDistribution *>(&fixture)) {
        add("no pairs", [](Data &me) { static_cast<PairDistribution &>(me).pairs.clear(); });
    } else if (dynamic_cast<const Pitch *>(&fixture)) {
        addFrameShapes(add, &Pitch::frame, &Pitch_Frame::nCandidates, &Pitch_Frame::candidate, "candidates",
                       "candidate");
    } else if (dynamic_cast<const Formant *>(&fixture)) {
        addFrameShapes(add, &Formant::frame, &Formant_Frame::nFormants, &Formant_Frame::formant, "formants", "formant");
    } else if (dynamic_cast<const LPC *>(&fixture)) {
        addFrameShapes(add, &LPC::frame, &LPC_Frame::nCoefficients, &LPC_Frame::a, "coefficients", "coefficient");
    } else if (dynamic_cast<const Cepstrumc *>(&fixture)) {
        // c[0] is the energy term: a frame without coefficients has a count of -1.
        addFrameShapes(add, &Cepstrumc::frame, &Cepstrumc_Frame::nCoefficients, &Cepstrumc_Frame::c, "coefficients",
                       "coefficient");
    } else if (dynamic_cast<const CC *>(&fixture)) {
        addFrameShapes(add, &CC::frame, &CC_Frame::numberOfCoefficients, &CC_Frame::c, "coefficients", "coefficient");
    } else if (dynamic_cast<const Transition *>(&fixture)) {
        // The count, the labels and the square matrix of the states are cut together.
        add("one state", [](Data &me) {
            auto &transition = static_cast<Transition &>(me);
            transition.numberOfStates = 1;
            transition.stateLabels.resize(1);
            keepFirstCells(transition.data, 1, 1);
        });
    } else if (auto *eigen = dynamic_cast<const Eigen *>(&fixture)) {
        const long dimension = eigen->dimension;
        // There is one row of eigenvectors per eigenvalue and one column per dimension, so fewer
        // eigenvalues mean fewer rows while the dimension is unchanged. Zero gives an analysis
        // that knows its dimension but has no components.
        auto keepEigenvalues = [=](Data &me, long count) {
            auto &analysis = static_cast<Eigen &>(me);
            analysis.numberOfEigenvalues = std::min(analysis.numberOfEigenvalues, count);
            analysis.eigenvalues.resize(analysis.numberOfEigenvalues);
            keepFirstCells(analysis.eigenvectors, analysis.numberOfEigenvalues, dimension);
        };
        add("no eigenvalues", [=](Data &me) { keepEigenvalues(me, 0); });
        add("one eigenvalue", [=](Data &me) { keepEigenvalues(me, 1); });
        if (dynamic_cast<const PCA *>(&fixture))
            add("one dimension", [](Data &me) {
                // A PCA also keeps a label and a mean per dimension, which have to shrink with the
                // columns of the eigenvectors. The number of eigenvalues stays as it is.
                auto &pca = static_cast<PCA &>(me);
                pca.dimension = 1;
                keepFirstCells(pca.eigenvectors, pca.numberOfEigenvalues, 1);
                pca.labels.resize(1);
                pca.centroid.resize(1);
            });
    } else if (auto *svd = dynamic_cast<const SVD *>(&fixture)) {
        const long rows = svd->numberOfRows, columns = svd->numberOfColumns;
        // The counts passed in are limited and then reused for the arrays: `u` is rows by columns,
        // `v` is columns by columns, and `d` has one value per column. Fewer rows therefore touch
        // only `u`, and fewer columns touch all three.
        auto keep = [](Data &me, long rows, long columns) {
            auto &decomposition = static_cast<SVD &>(me);
            decomposition.numberOfRows = rows = std::min(rows, decomposition.numberOfRows);
            decomposition.numberOfColumns = columns = std::min(columns, decomposition.numberOfColumns);
            keepFirstCells(decomposition.u, rows, columns);
            keepFirstCells(decomposition.v, columns, columns);
            decomposition.d.resize(columns);
        };
        add("no rows and no columns", [=](Data &me) { keep(me, 0, 0); });
        add("no rows", [=](Data &me) { keep(me, 0, columns); });
        add("one row", [=](Data &me) { keep(me, 1, columns); });
        add("one column", [=](Data &me) { keep(me, rows, 1); });
    } else if (dynamic_cast<const Index *>(&fixture)) {
        // The classes stay, so an index can end up with classes to which no element belongs.
        auto keep = [](Data &me, long count) {
            auto &index = static_cast<Index &>(me);
            index.numberOfElements = std::min(index.numberOfElements, count);
            index.classOfElement.resize(index.numberOfElements);
        };
        add("no elements", [=](Data &me) { keep(me, 0); });
        add("one element", [=](Data &me) { keep(me, 1); });
        // Here the list of classes itself is gone, a null pointer and not an empty list. The
        // elements go first, as they would otherwise refer to classes that no longer exist.
        add("no classes and no elements", [=](Data &me) {
            keep(me, 0);
            static_cast<Index &>(me).classes.reset();
        });
    } else if (dynamic_cast<const WordList *>(&fixture)) {
        add("no words", [](Data &me) { static_cast<WordList &>(me).string.clear(); });
        add("one word", [](Data &me) {
            std::string &words = static_cast<WordList &>(me).string;
            // The words stand in one string, each closed by a newline, and the newline of the
            // first word is kept: "ba\nda\n" becomes "ba\n". Without any newline, npos + 1 wraps
            // around to 0 and the string becomes empty.
            words.resize(words.find('\n') + 1);
        });
    } else if (dynamic_cast<const FFNet *>(&fixture)) {
        // Only the optional categories go; the network keeps its layers and weights.
        add("without output categories", [](Data &me) { static_cast<FFNet &>(me).outputCategories.reset(); });
    } else if (dynamic_cast<const ExperimentMFC *>(&fixture)) {
        add("no stimuli", [](Data &me) {
            auto &experiment = static_cast<ExperimentMFC &>(me);
            experiment.numberOfDifferentStimuli = 0;
            experiment.stimulus.resize(0);
        });
        // The count is set to 1 without a comparison, which relies on the fixture having at least
        // one stimulus; its file describes two.
        add("one stimulus", [](Data &me) {
            auto &experiment = static_cast<ExperimentMFC &>(me);
            experiment.numberOfDifferentStimuli = 1;
            experiment.stimulus.resize(1);
        });
        add("no responses and no goodness scale", [](Data &me) {
            auto &experiment = static_cast<ExperimentMFC &>(me);
            // Both lists become empty in the same shape, so that a reader meets two empty lists in
            // a row.
            experiment.numberOfResponseCategories = experiment.numberOfGoodnessCategories = 0;
            experiment.response.resize(0);
            experiment.goodness.resize(0);
        });
        add("one response", [](Data &me) {
            auto &experiment = static_cast<ExperimentMFC &>(me);
            experiment.numberOfResponseCategories = 1;
            experiment.response.resize(1);
        });
    } else if (dynamic_cast<const ResultsMFC *>(&fixture)) {
        // The count and the array of trials go down together, and asking for more than there are
        // changes nothing.
        auto keep = [](Data &me, long count) {
            auto &results = static_cast<ResultsMFC &>(me);
            results.numberOfTrials = std::min(results.numberOfTrials, count);
            results.result.resize(results.numberOfTrials);
        };
        add("no trials", [=](Data &me) { keep(me, 0); });
        add("one trial", [=](Data &me) { keep(me, 1); });
    } else if (dynamic_cast<const Roots *>(&fixture)) {
        // `max` is the number of roots here and must stay equal to the length of `v`.
        auto keep = [](Data &me, long count) {
            auto &roots = static_cast<Roots &>(me);
            roots.max = std::min(roots.max, count);
            roots.v.resize(roots.max);
        };
        add("no roots", [=](Data &me) { keep(me, 0); });
        add("one root", [=](Data &me) { keep(me, 1); });
    } else if (dynamic_cast<const FunctionTerms *>(&fixture) && !dynamic_cast<const Spline *>(&fixture)) {
        add("one coefficient", [](Data &me) {  // a constant; a spline's coefficients go with its knots
            auto &terms = static_cast<FunctionTerms &>(me);
            terms.numberOfCoefficients = 1;
            terms.coefficients.resize(1);
        });
    } else if (dynamic_cast<const Collection *>(&fixture)) {
        // Comes last, as the catch-all for collections that none of the branches above has taken.
        add("no items", [](Data &me) { Collection_removeAllItems(static_cast<Collection &>(me)); });
    }
    return shapes;
}

/// Changes the numbers of an object's text file: `change` gets the name of each "name = number" line (without its
/// indices) and its number, and gives the new number or nothing to keep it. The object as the changed file brings it
/// back; null, with the message cleared, if the class refuses it.
Owned<Data> throughChangedText(Data &me, const std::string &path,
                               const std::function<std::optional<std::string>(const std::string &, double)> &change) {
    // A class that cannot be written gives null, just as one that the reader refuses. The path is
    // overwritten, so nothing of value may stand there.
    if (!Data_writeToTextFile(me, MelderFile{path})) {
        Melder_clearError();
        return nullptr;
    }
    std::string text;
    {
        // Read in binary, so that the bytes of the texts pass through unchanged. The inner block
        // closes this stream before the same file is opened for writing.
        std::ifstream in(path, std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            // In "    x1 = 0.005" the start is 4, the name is "x1" and the number is "0.005". For
            // "z [1] [2] = 0.3" the name ends at the first space, so the indices are left out.
            const size_t equals = line.find(" = ");
            const size_t start = line.find_first_not_of(' ');
            // Skips lines without an equals sign and lines on which nothing stands before it.
            if (equals != std::string::npos && start < equals) {
                const std::string name = line.substr(start, line.find_first_of(" :", start) - start);
                const std::string number = line.substr(equals + 3);
                char *end = nullptr;
                const double value = std::strtod(number.c_str(), &end);
                // The rest of the line must be one number, with at most spaces after it. A quoted
                // text, or a number followed by words, stays as it is.
                if (end != number.c_str() && std::string_view(end).find_first_not_of(' ') == std::string_view::npos)
                    if (std::optional<std::string> changed = change(name, value))
                        line = line.substr(0, equals + 3) + *changed;
            }
            // Lines that were not changed are copied as they were; the last line ends in a newline
            // even if it had none.
            text += line + "\n";
        }
    }
    // The stream is a temporary, closed at the end of this statement, so the text is completely on
    // disk before the next line reads it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    Owned<Data> back = Data_readFromFile(MelderFile{path});
    Melder_clearError();
    // With an error code given, a failed removal throws no exception and is simply ignored.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return back;
}

/// Every time of an object (its domain, its first sample, its points) moved by the same amount.
Owned<Data> shiftedInTime(Data &me, double offset, const std::string &path) {
    return throughChangedText(me, path, [=](const std::string &name, double value) -> std::optional<std::string> {
        // The names must match entirely, so "dx" is not touched and the sampling step and the
        // distances between times stay the same, apart from rounding. The 17 digits are enough to
        // bring a double back exactly. Around 1e15 doubles lie 0.125 apart, so an end time of 0.4
        // lands at 0.375 after the start.
        for (std::string_view time : {"xmin", "xmax", "x1", "t", "time", "number"})
            if (name == time)
                return Melder_format("{:.17g}", value + offset);
        return std::nullopt;
    });
}

/// The numbers of an object that are neither its domain and grid nor whole, at the limits of what a file may hold,
/// one limit after another; null for an object without such numbers.
Owned<Data> atTheLimits(Data &me, const std::string &path) {
    // Counts the numbers replaced so far; it picks the next limit and tells afterwards whether
    // anything was changed at all.
    long count = 0;
    Owned<Data> back =
        throughChangedText(me, path, [&](const std::string &name, double value) -> std::optional<std::string> {
            // The domain and the grid stay usable, so that the object is refused or accepted for
            // its values and not for its sampling.
            for (std::string_view grid : {"xmin", "xmax", "dx", "x1", "ymin", "ymax", "dy", "y1"})
                if (name == grid)
                    return std::nullopt;
            // Counts and indices are whole numbers and must survive, or the file could not be read
            // as this class at all. A data value that happens to be whole, such as 1, is kept as
            // well.
            if (value == std::floor(value))
                return std::nullopt;
            // Kept as texts, because some of them are words in the file and not digits. Very
            // small, very large and infinite values alternate, so that neighbouring numbers differ
            // in size and kind.
            static const char *const limits[] = {
                "4.9406564584124654e-324", "inf", "-1e308", "--undefined--", "1e308", "-inf", "1e-308"};
            // Goes round the list of seven: the first number gets the first limit, the second gets
            // "inf", and the eighth starts again with the first.
            return limits[count++ % std::size(limits)];
        });
    // Without a change, the object would be a plain copy of the fixture and tell nothing new. It
    // is null as well when the reader refused the changed file.
    return count > 0 ? std::move(back) : nullptr;
}

/// Whether the name is one of the list's, which are separated by commas.
bool isNamedIn(std::string_view list, std::string_view name) {
    // For the name "Table" in "Pitch,Table", the first round compares "Pitch" and moves to 6, and
    // the second compares "Table". Names are compared whole and with their spaces, so "Pitch,
    // Table" would not match.
    for (size_t start = 0; start <= list.size();) {
        // After the last comma `find` gives npos, which is cut down to the length of the list, so
        // that the last name is compared too.
        const size_t end = std::min(list.find(',', start), list.size());
        if (list.substr(start, end - start) == name)
            return true;
        start = end + 1;
    }
    return false;
}

/// The object as the file of that form brings it back; null, with the message cleared, if the class refuses it.
Owned<Data> throughFile(Data &me, bool (*write)(Data &, const MelderFile &), const std::string &path) {
    // The writer is passed in and decides the form of the file, while the reader is the same for
    // each form. The file is gone afterwards, so the next shape can use the same path.
    if (!write(me, MelderFile{path})) {
        Melder_clearError();
        return nullptr;
    }
    Owned<Data> back = Data_readFromFile(MelderFile{path});
    Melder_clearError();
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return back;
}

}  // namespace

// The shapes are made once per class and kept for the whole run. The reference stays valid,
// because entries of a std::map do not move when others are added. The caller gets no objects in
// the list from this.
const std::vector<OddShape> &oddShapes(const ClassRecord &klas) {
    static std::map<const ClassRecord *, std::vector<OddShape>> made;
    if (auto found = made.find(&klas); found != made.end())
        return found->second;
    // The entry exists from here on, so an early return leaves an empty list that later calls
    // find; a class that failed is not tried again.
    std::vector<OddShape> &odd = made[&klas];
    // When this variable is set, only the classes in its comma-separated list get odd shapes,
    // which shortens a run; the others get an empty result. When it is not set, no class is left
    // out.
    if (const char *only = std::getenv("LIRBO_SWEEP_SHAPES"))
        if (!isNamedIn(only, klas.className))
            return odd;
    // Puts an object in the list, so each way out from here on has to remove it again.
    const long position = newFixture(klas);
    if (!position) {
        Melder_clearError();
        return odd;
    }
    const Data &fixture = *lirbo_object(position).object;
    // The shapes go through text and binary files, so a class must support both to take part.
    if (!fixture.classRecord().options.text || !fixture.classRecord().options.binary) {
        lirbo_removeObject(position);
        return odd;
    }
    // One path serves all the trips through a file, which come one after another and remove the
    // file when it has been read.
    const std::string path = ensureProgram() + "/odd-shape";
    const struct {
        const char *form;
        bool (*write)(Data &, const MelderFile &);
    } forms[] = {
        {"text", Data_writeToTextFile}, {"short text", Data_writeToShortTextFile}, {"binary", Data_writeToBinaryFile}};
    // Each shape can give up to three entries, one for each form that brings it back, named for
    // example "no rows, from a binary file". The last field is true only for the full text form.
    for (auto &[what, shape] : shapesOf(fixture))
        for (const auto &form : forms)
            if (Owned<Data> back = throughFile(*shape, form.write, path))
                odd.push_back(
                    {what + ", from a " + form.form + " file", std::move(back), form.write == forms[0].write});
    // The same object as `fixture`, but not const, because the writers take a Data they may
    // change.
    Data &original = *lirbo_object(position).object;
    // Only a Function has a domain to move. The offset is the wanted start minus the present xmin,
    // so the domain begins at the wanted time wherever it began before.
    if (dynamic_cast<const Function *>(&fixture))
        for (double start : {1e15, -2147483649.0})
            if (Owned<Data> back = shiftedInTime(original, start - static_cast<const Function &>(fixture).xmin, path))
                odd.push_back({Melder_format("domain at {} s", start), std::move(back)});
    if (Owned<Data> back = atTheLimits(original, path))
        odd.push_back({"numbers at their limits", std::move(back), false});
    Melder_clearError();
    // Both references to the fixture end here, so this comes after the last use of them; the
    // shapes are objects of their own and remain.
    lirbo_removeObject(position);
    return odd;
}
