#pragma once

// Everything the program's own code takes from the platform layer.

#include "shell/platform/CDialog.h"
#include "shell/platform/ChoiceBox.h"
#include "shell/platform/CString.h"
#include "shell/platform/CWinApp.h"
#include "shell/platform/CWnd.h"
#include "shell/platform/FileDialog.h"
#include "shell/platform/MessageMap.h"
#include "shell/platform/ProgressWindow.h"
#include "shell/platform/Resources.h"
#include "shell/platform/WinTypes.h"
