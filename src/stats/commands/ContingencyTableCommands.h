#pragma once

// The commands of contingency tables, and the conversion of a Confusion into one.

void lirbo_ContingencyTable_addActions();
/// "To ContingencyTable" of Confusion, after "To Matrix".
void lirbo_Confusion_addContingencyTableCommand();
