/*
 * Strings together the registration functions of the multidimensional-scaling classes, and so
 * fixes the order in which their commands are registered. One entry point fills the New menu, the
 * other adds the actions for selected objects. No state is kept here: the calls pass at most a
 * class record, and the handlers are built in the functions they reach.
 */
#include "stats/commands/MDSCommands.h"

#include "shell/Actions.h"
#include "shell/Commands.h"
#include "stats/commands/ContingencyTableCommands.h"
#include "stats/commands/DissimilarityCommands.h"
#include "stats/commands/DistanceCommands.h"
#include "stats/commands/ProcrustesCommands.h"
#include "stats/commands/ProximityCommands.h"
#include "stats/commands/ScalingTableCommands.h"
#include "stats/commands/TableOfRealStatsCommands.h"
#include "stats/scaling/Procrustes.h"
#include "stats/tables/TableOfRealExtensions.h"

using namespace commands;

void lirbo_MDS_addFixedMenuCommands() {
    const MenuRows newMenu{"Objects", "New"};
    newMenu.header("Multidimensional scaling");
    newMenu.add("MDS tutorial", 1, helpPage("Multidimensional scaling"));
    // The null handler makes this row a caption between commands, with nothing to run.
    newMenu.add("-- MDS --", 1, nullptr);
    lirbo_MDS_addNewMenuCommands();
}

void lirbo_MDS_addActions() {
    lirbo_AffineTransform_addActions();
    lirbo_Configuration_addActions();
    lirbo_Configuration_addMatchCommands();
    lirbo_Confusion_addContingencyTableCommand();
    lirbo_Confusion_addProximityCommands();
    lirbo_ContingencyTable_addActions();
    lirbo_Correlation_addConfigurationCommand();
    lirbo_Dissimilarity_addActions();
    lirbo_Distance_addActions();
    lirbo_Covariance_addConfigurationCommand();
    lirbo_Procrustes_addActions();
    lirbo_Salience_addActions();
    lirbo_Similarity_addActions();
    lirbo_ScalarProduct_addActions();
    lirbo_TableOfReal_addScalingActions();
    lirbo_Weight_addActions();
    // The function registers its row for the class record it is given, so the two transform
    // classes need a call each.
    lirbo_AffineTransform_addConfigurationCommand(classAffineTransform);
    lirbo_AffineTransform_addConfigurationCommand(classProcrustes);
    lirbo_Configuration_Weight_addActions();
    lirbo_Dissimilarity_addWeightCommands();
    lirbo_Dissimilarity_addConfigurationCommands();
    lirbo_Distance_addCombinationCommands();
    lirbo_Dissimilarity_addConfigurationWeightCommands();
}
