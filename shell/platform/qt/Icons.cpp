// Icons of the program's resources, the system metrics of icons, and drawing an
// icon while a window paints.

#include "DialogWindow.h"

#include <QGuiApplication>

#include <map>
#include <memory>

HICON LoadIconA(HINSTANCE, LPCSTR name)
{
    const auto id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(name));
    const IconResource* resource = FindIconResource(id);
    if (!resource || resource->images.empty() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;

    // One icon per group for the process's life: handles are never released.
    static auto* loaded = new std::map<const IconResource*, std::unique_ptr<HICON__>>;
    std::unique_ptr<HICON__>& icon = (*loaded)[resource];
    if (!icon) {
        icon = std::make_unique<HICON__>();
        for (const IconImage& image : resource->images)
            icon->icon.addPixmap(QPixmap(image.xpm));
    }
    return icon.get();
}

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXICON:
    case SM_CYICON:
        return 32;
    default:
        return 0;
    }
}

CPaintDC::CPaintDC(CWnd* window) : window_(window)
{
    // Painting happens only while the client area handles its paint event.
    HWND handle = window ? window->m_hWnd : nullptr;
    if (handle && handle->kind == WindowKind::Dialog && handle->dialog && handle->dialog->Client()->IsPainting())
        m_hDC = new HDC__(handle->dialog->Client());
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
