// SPDX-License-Identifier: GPL-3.0-or-later

// The choice box over QMessageBox, with the buttons the program names.

#include "shell/platform/ChoiceBox.h"

#include "Operation.h"
#include "TextConversion.h"
#include "WindowHandle.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

// Asks a question with buttons in the caller's own words and returns the position of the one
// pressed. The first button is the default and the last one answers Escape, so the choice that is
// harmless to fall back on belongs last.
int ShowChoiceBox(CWnd& owner, LPCSTR text, LPCSTR caption, UINT icon, LPCSTR list,
                  std::initializer_list<LPCSTR> buttons)
{
    QWidget* widget = owner.m_hWnd ? owner.m_hWnd->widget.data() : nullptr;
    const QMessageBox::Icon shown = (icon & MB_ICONMASK) == MB_ICONERROR     ? QMessageBox::Critical
                                    : (icon & MB_ICONMASK) == MB_ICONWARNING ? QMessageBox::Warning
                                    : (icon & MB_ICONMASK) == MB_ICONINFORMATION ? QMessageBox::Information
                                                                                 : QMessageBox::Question;
    QMessageBox box(shown, FromNarrow(caption ? caption : ""), FromNarrow(text ? text : ""), QMessageBox::NoButton,
                    widget ? widget->window() : nullptr);
    box.setTextFormat(Qt::PlainText);
    if (list && *list)
        box.setInformativeText(FromNarrow(list));
    std::vector<QPushButton*> added;
    for (LPCSTR button : buttons)
        added.push_back(box.addButton(FromNarrow(button ? button : ""), QMessageBox::ActionRole));
    // front() and back() below need an element, and Qt would give a box without buttons an OK of
    // its own.
    if (added.empty())
        return -1;
    box.setDefaultButton(added.front());
    box.setEscapeButton(added.back());
    box.setWindowModality(widget ? Qt::WindowModal : Qt::ApplicationModal);
    PauseBusy();  // the box takes input while it is up
    box.exec();
    // Compared by pointer, so buttons with equal texts stay distinct. Of three buttons the second
    // gives 1; no match gives 2, the last.
    for (std::size_t i = 0; i < added.size(); ++i) {
        if (box.clickedButton() == added[i])
            return static_cast<int>(i);
    }
    return static_cast<int>(added.size()) - 1;
}
