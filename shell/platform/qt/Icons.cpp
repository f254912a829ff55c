// SPDX-License-Identifier: GPL-3.0-or-later

// The icons of Icons.h: each icon group of the program's resources becomes one Qt
// icon with every image of the group.

#include "shell/platform/Icons.h"

#include "shell/platform/Resources.h"

#include "WindowHandle.h"

#include <QGuiApplication>
#include <QPixmap>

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
