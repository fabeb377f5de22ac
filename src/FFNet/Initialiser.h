#pragma once

/// Registers the neural-net library once at start-up, after the statistics and scaling libraries: `FFNet` readable by
/// class name, the "Neural nets" submenu of the New menu, the actions of FFNet alone and with Pattern, Activation,
/// Categories, Eigen, PCA and Matrix, and the manual pages. Without the manual pages only to measure what they cost.
void lirbo_FFNet_init(bool withManualPages = true);
