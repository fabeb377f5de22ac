#pragma once

// The commands of polygons, and the resynthesis of a Sound from its pulses, a PitchTier and a DurationTier together.

void lirbo_Polygon_addActions();
/// "To Sound..." for a DurationTier, a PitchTier, a PointProcess and a Sound selected together.
void lirbo_Sound_addOverlapAddAction();
