#pragma once

// The start-up figure: how long a new process takes from exec to its first dialog
// painted. The benchmark starts itself again as that process (--startup KIND).

// In the child: once a dialog has painted, prints the time since the parent started
// it and ends the process. Call it once the application exists.
void WatchFirstPaint();

// In the child: the same controls as the catalog dialog's template, as plain Qt
// widgets, in a dialog of their own.
int RunBareDialog(int argc, char** argv);

// In the parent: starts `self` as the child of the kind ("bare" or "tomaret") and
// gives the milliseconds until its dialog had painted.
double SpawnStartup(const char* self, const char* kind);
