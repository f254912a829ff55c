// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The frame a dialog's client area scrolls in, where the template does not fit the
// window: at a large scale or with a large font on a small screen. It shows no
// border of its own and takes no focus, and it leaves every key to the dialog (arrows
// and page keys keep their dialog manager's meaning). The control that takes the
// focus comes into sight, however the focus got there (Tab, a mnemonic, a click or
// the program): the whole of it, or as much as the part on show holds, from its
// top left corner.

#include <QScrollArea>

class ClientScrollArea : public QScrollArea {
public:
    explicit ClientScrollArea(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void BringIntoSight(const QWidget& control);
};
