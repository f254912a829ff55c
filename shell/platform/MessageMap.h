// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Message maps: each class that handles messages names them in one table, and a
// table names the table of its base class, which is searched when it has no entry.

#include "shell/platform/WinTypes.h"

#include <initializer_list>
#include <variant>
#include <vector>

class CCmdTarget;

using CommandHandler = void (CCmdTarget::*)();
using SysCommandHandler = void (CCmdTarget::*)(UINT, LPARAM);
using DragIconHandler = HCURSOR (CCmdTarget::*)();
using MessageHandler = LRESULT (CCmdTarget::*)(WPARAM, LPARAM);

struct MessageMapEntry {
    UINT message = 0;
    UINT code = 0;     // WM_COMMAND only: the notification code
    UINT id = 0;       // WM_COMMAND only: the control or command id
    std::variant<CommandHandler, SysCommandHandler, DragIconHandler, MessageHandler> handler;
};

struct MessageMap {
    const MessageMap* base;
    std::vector<MessageMapEntry> entries;

    // The first entry for the message along the chain of bases, or null.
    const MessageMapEntry* Find(UINT message, UINT code = 0, UINT id = 0) const;
};

// A WM_COMMAND entry: a menu command (code 0), or a control's notification.
template <class T>
MessageMapEntry CommandEntry(UINT id, void (T::*handler)())
{
    return {WM_COMMAND, 0, id, static_cast<CommandHandler>(handler)};
}

template <class T>
MessageMapEntry NotifyEntry(UINT code, UINT id, void (T::*handler)())
{
    return {WM_COMMAND, code, id, static_cast<CommandHandler>(handler)};
}

template <class T>
MessageMapEntry SysCommandEntry(void (T::*handler)(UINT, LPARAM))
{
    return {WM_SYSCOMMAND, 0, 0, static_cast<SysCommandHandler>(handler)};
}

template <class T>
MessageMapEntry PaintEntry(void (T::*handler)())
{
    return {WM_PAINT, 0, 0, static_cast<CommandHandler>(handler)};
}

template <class T>
MessageMapEntry QueryDragIconEntry(HCURSOR (T::*handler)())
{
    return {WM_QUERYDRAGICON, 0, 0, static_cast<DragIconHandler>(handler)};
}

// Any other message, its parameters and its result as they come.
template <class T>
MessageMapEntry MessageEntry(UINT message, LRESULT (T::*handler)(WPARAM, LPARAM))
{
    return {message, 0, 0, static_cast<MessageHandler>(handler)};
}

// The root of every object that has a message map.
class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    // Runs the handler that this object's map names for a WM_COMMAND; FALSE when none does.
    virtual BOOL OnCmdMsg(UINT id, UINT code);

protected:
    virtual const MessageMap* GetMessageMap() const;
    static const MessageMap* GetThisMessageMap();
};
