#pragma once

/// Makes the classes of annotations and tables readable from files by their names, and chronological TextGrid and
/// CGN files recognisable. Start-up calls it once. TIMIT label files, which look like many a table of numbers, are
/// recognised only after every other type (`TextGrid_recognizeTIMITLabelFile`).
void Annotation_initLibrary();
