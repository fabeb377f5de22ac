#pragma once

// The commands of SSCP, Covariance and Correlation: their statistics queries, ellipses, tests and conversions.

#include "sys/Thing.h"

/// The SSCP statistics queries of one selected `klas`, after the table's "Get value...".
void lirbo_SSCP_addStatisticsQueries(const ClassRecord &klas);
/// "Extract centroid" of `klas`, in the table's extraction pull-down.
void lirbo_SSCP_addExtractCentroid(const ClassRecord &klas);
void lirbo_SSCP_addActions();
void lirbo_Covariance_addActions();
void lirbo_Correlation_addActions();
