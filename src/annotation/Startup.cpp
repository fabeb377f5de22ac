/*
 * Registers the annotation and table classes by name, and two text formats by a function that
 * recognises them, so that reading a file can lead to the right type; it has to run before such
 * files are read.
 */
#include "annotation/Startup.h"

#include "annotation/curves/ParamCurve.h"
#include "annotation/curves/Polygon.h"
#include "annotation/label/Label.h"
#include "annotation/stats/Distributions.h"
#include "annotation/stats/PairDistribution.h"
#include "annotation/stats/Regression.h"
#include "annotation/stats/Transition.h"
#include "annotation/strings/SpellingChecker.h"
#include "annotation/strings/Strings.h"
#include "annotation/strings/WordList.h"
#include "annotation/table/Table.h"
#include "annotation/table/TableOfReal.h"
#include "annotation/textgrid/CorpusLabelFiles.h"
#include "annotation/textgrid/TextGrid.h"
#include "annotation/textgrid/TextGridFiles.h"

void Annotation_initLibrary() {
    Thing_recognizeClassesByName({&classTextGrid, &classIntervalTier, &classTextTier, &classTextInterval,
                                  &classTextPoint, &classAutosegment, &classTier, &classLabel});
    Thing_recognizeClassesByName({&classTableOfReal, &classTable});
    Thing_recognizeClassesByName({&classStrings, &classWordList, &classSpellingChecker, &classLinearRegression,
                                  &classLogisticRegression, &classDistributions, &classTransition, &classPolygon,
                                  &classPairDistribution, &classParamCurve});
    // These formats are registered through functions and not through class records. A class that
    // is added to the annotations needs a place in the lists above before files can name it.
    Data_recognizeFileType(TextGrid_recognizeChronologicalTextFile);
    Data_recognizeFileType(TextGrid_recognizeCgnSyntaxFile);
}
