#pragma once

// Opens the help file at its default topic, in a window of its own.
void ShowHelpContents();
