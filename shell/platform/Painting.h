// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Drawing in a window while it paints (its WM_PAINT handler).

#include "shell/platform/WinTypes.h"

class CWnd;

// A device context for drawing in a window.
class CDC {
public:
    HDC m_hDC = nullptr;
    HDC GetSafeHdc() const { return m_hDC; }
    BOOL DrawIcon(int x, int y, HICON icon);
};

// Painting a window: begins painting on construction and ends it on destruction.
// Outside the window's paint event it has nothing to draw on (a null context).
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC();
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

private:
    CWnd* window_;
};
