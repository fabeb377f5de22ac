#include "annotation/Startup.h"

#include "annotation/label/Label.h"
#include "annotation/table/Table.h"
#include "annotation/table/TableOfReal.h"
#include "annotation/textgrid/CorpusLabelFiles.h"
#include "annotation/textgrid/TextGrid.h"
#include "annotation/textgrid/TextGridFiles.h"

void Annotation_initLibrary() {
    Thing_recognizeClassesByName({&classTextGrid, &classIntervalTier, &classTextTier, &classTextInterval,
                                  &classTextPoint, &classAutosegment, &classTier, &classLabel});
    Thing_recognizeClassesByName({&classTableOfReal, &classTable});
    Data_recognizeFileType(TextGrid_recognizeChronologicalTextFile);
    Data_recognizeFileType(TextGrid_recognizeCgnSyntaxFile);
}
