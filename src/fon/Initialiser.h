#pragma once

/// Registers the phonetics library once at start-up, between `lirbo_init` and `lirbo_run`, in this order: the classes
/// that files name, older class names, file types, editor preferences, the sound library, the fixed menu commands,
/// the actions of one class, then of several classes, and the manual pages. The order of registration is the order
/// of the buttons and menu items. Without the manual pages only to measure what they cost at start-up.
void lirbo_fon_init(bool withManualPages = true);
