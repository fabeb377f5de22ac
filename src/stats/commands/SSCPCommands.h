#pragma once

// The commands of SSCP, Covariance and Correlation: their statistics queries, ellipses, tests and conversions.

#include "sys/Thing.h"

void lirbo_SSCP_addActions();
void lirbo_Covariance_addActions();
void lirbo_Correlation_addActions();
