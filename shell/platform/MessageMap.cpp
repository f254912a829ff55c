// SPDX-License-Identifier: GPL-3.0-or-later

// Searching the message maps and running a command's handler.

#include "shell/platform/MessageMap.h"

const MessageMapEntry* MessageMap::Find(UINT message, UINT code, UINT id) const
{
    for (const MessageMap* map = this; map; map = map->base) {
        for (const MessageMapEntry& entry : map->entries) {
            if (entry.message != message)
                continue;
            if (message != WM_COMMAND || (entry.code == code && entry.id == id))
                return &entry;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, UINT code)
{
    const MessageMapEntry* entry = GetMessageMap()->Find(WM_COMMAND, code, id);
    if (!entry)
        return FALSE;
    // The entry's member pointer was cast from the deriving class; it runs on this object.
    (this->*std::get<CommandHandler>(entry->handler))();
    return TRUE;
}

const MessageMap* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const MessageMap* CCmdTarget::GetThisMessageMap()
{
    static const MessageMap map = {nullptr, {}};
    return &map;
}
