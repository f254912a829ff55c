// SPDX-License-Identifier: GPL-3.0-or-later

// The start-up floor: a minimal Qt program that shows the catalog dialog's controls
// as plain widgets, in the places and with the texts of its template, and ends once
// the dialog has painted, printing the time since its parent started it. It links
// Qt and the templates only: neither the client library nor OpenSSL nor the
// program's own layer, which a program that loads them pays for at start-up.

#include "ChildProcess.h"

#include "res/TomaretResources.h"
#include "res/resource.h"
#include "shell/platform/Resources.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

int main(int argc, char** argv)
{
    QuietQtNotes();
    QApplication application(argc, argv);
    WatchFirstPaint();
    AfxSetResourceHandle(TomaretResources());
    const DialogTemplate* dialogTemplate = FindDialogTemplate(IDD_CATALOG_DIALOG);
    QDialog dialog;
    dialog.setWindowTitle(dialogTemplate->caption);
    const QFontMetrics metrics(dialog.font());
    const double ux = metrics.averageCharWidth() / 4.0;
    const double uy = metrics.height() / 8.0;
    auto menuBar = new QMenuBar(&dialog);
    if (const MenuTemplate* menu = FindMenuTemplate(dialogTemplate->menuId)) {
        for (const MenuPopupTemplate& popup : menu->popups) {
            QMenu* m = menuBar->addMenu(popup.text);
            for (const MenuItemTemplate& item : popup.items)
                item.text ? (void)m->addAction(item.text) : (void)m->addSeparator();
        }
    }
    auto client = new QWidget(&dialog);
    const int top = menuBar->sizeHint().height();
    for (const DialogItemTemplate& item : dialogTemplate->items) {
        QWidget* widget = nullptr;
        const QString text = item.text ? QString::fromUtf8(item.text) : QString();
        switch (item.kind) {
        case ControlClass::Edit:
            if (item.style & ES_MULTILINE)
                widget = new QPlainTextEdit(client);
            else
                widget = new QLineEdit(client);
            break;
        case ControlClass::ListBox:
            widget = new QListView(client);
            break;
        case ControlClass::Button:
            if ((item.style & BS_TYPEMASK) == BS_GROUPBOX)
                widget = new QGroupBox(text, client);
            else
                widget = new QPushButton(text, client);
            break;
        default:
            widget = new QLabel(text, client);
            break;
        }
        widget->setGeometry(int(item.x * ux), int(item.y * uy), int(item.cx * ux), int(item.cy * uy));
    }
    client->setGeometry(0, top, int(dialogTemplate->cx * ux), int(dialogTemplate->cy * uy));
    dialog.setFixedSize(client->width(), top + client->height());
    dialog.show();
    return application.exec();
}
