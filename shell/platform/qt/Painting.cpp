// SPDX-License-Identifier: GPL-3.0-or-later

// Painting a dialog while its client area handles its paint event (Painting.h).

#include "shell/platform/Painting.h"

#include "shell/platform/CWnd.h"
#include "shell/platform/Icons.h"

#include "DialogWindow.h"

#include <QPainter>

// A paint device context: a painter on the client area during its paint event.
struct HDC__ {
    explicit HDC__(QWidget* target) : painter(target) {}
    QPainter painter;
};

CPaintDC::CPaintDC(CWnd* window) : window_(window)
{
    // Painting happens only while the client area handles its paint event.
    DialogWindow* dialog = DialogOf(window ? window->m_hWnd : nullptr);
    if (dialog && dialog->Client()->IsPainting())
        m_hDC = new HDC__(dialog->Client());
}

CPaintDC::~CPaintDC()
{
    delete m_hDC;
}

BOOL CDC::DrawIcon(int x, int y, HICON icon)
{
    if (!m_hDC || !icon || icon->isCursor)
        return FALSE;
    const int size = GetSystemMetrics(SM_CXICON);
    icon->icon.paint(&m_hDC->painter, QRect(x, y, size, size));
    return TRUE;
}
