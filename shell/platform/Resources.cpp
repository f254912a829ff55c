// SPDX-License-Identifier: GPL-3.0-or-later

// The module of resources the framework reads, and the look-ups in it.

#include "shell/platform/CString.h"
#include "shell/platform/Resources.h"
#include "shell/platform/UserText.h"

#include <algorithm>

namespace {

const ResourceModule EmptyModule = {};
// Starts at the empty module, so look-ups made before AfxSetResourceHandle find nothing instead of
// following a null pointer.
const ResourceModule* g_module = &EmptyModule;

template <class Resource>
const Resource* FindById(std::span<const Resource> resources, UINT id)
{
    const auto found = std::find_if(resources.begin(), resources.end(), [id](const Resource& r) { return r.id == id; });
    // Where ids repeat, the first in table order wins. The result points into the module's own
    // table.
    return found == resources.end() ? nullptr : &*found;
}

}  // namespace

void AfxSetResourceHandle(const ResourceModule& module)
{
    // Keeps the address, not a copy: the module must outlive its use here.
    g_module = &module;
}

const ResourceModule& AfxGetResourceHandle()
{
    return *g_module;
}

const DialogTemplate* FindDialogTemplate(UINT id)
{
    return FindById(g_module->dialogs, id);
}

const MenuTemplate* FindMenuTemplate(UINT id)
{
    return FindById(g_module->menus, id);
}

LPCSTR FindStringResource(UINT id)
{
    const StringResource* found = FindById(g_module->strings, id);
    return found ? found->text : nullptr;
}

const IconResource* FindIconResource(UINT id)
{
    return FindById(g_module->icons, id);
}

BOOL CString::LoadString(UINT id)
{
    *this = UserText::Translated(FindStringResource(id)).c_str();  // a missing string leaves the text empty
    // FALSE also when the string exists but its text is empty, so it does not prove the id
    // missing.
    return IsEmpty() ? FALSE : TRUE;
}
