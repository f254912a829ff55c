// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageBoxRecorder.h"

#include "HelpMessages.h"

#include "shell/platform/CWinApp.h"
#include "shell/platform/qt/QtBridge.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const char* IconName(QMessageBox::Icon icon)
{
    switch (icon) {
    case QMessageBox::NoIcon:
        return "no icon";
    case QMessageBox::Information:
        return "information";
    case QMessageBox::Warning:
        return "warning";
    case QMessageBox::Critical:
        return "error";
    case QMessageBox::Question:
        return "question";
    }
    return "unknown icon";
}

QWidget* MainWindowWidget()
{
    CWnd* main = AfxGetMainWnd();
    return main && main->m_hWnd ? WidgetOfWindow(main->m_hWnd) : nullptr;
}

bool IsModal(const QWidget& window)
{
    return window.isModal() || window.windowModality() != Qt::NonModal;
}

std::string g_testLanguage;

}  // namespace

void SetTestLanguage(std::string language)
{
    g_testLanguage = std::move(language);
}

const std::string& TestLanguage()
{
    return g_testLanguage;
}

void PrintTo(const MessageBoxRecord& box, std::ostream* out)
{
    *out << "{\"" << box.text << "\", caption \"" << box.caption << "\", " << IconName(box.icon);
    if (!box.okButtonOnly)
        *out << ", not just an OK button";
    if (!box.modal)
        *out << ", not modal";
    *out << "}";
}

MessageBoxRecorder::MessageBoxRecorder()
{
    // Boxes run their own modal loop, in which this timer keeps firing.
    poll_.setInterval(5);
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
    poll_.start();
}

MessageBoxRecorder::~MessageBoxRecorder() = default;

MessageBoxes MessageBoxRecorder::Take()
{
    return std::exchange(boxes_, {});
}

std::vector<std::string> MessageBoxRecorder::TakeDialogs()
{
    return std::exchange(dialogs_, {});
}

void MessageBoxRecorder::WhileBoxShown(std::function<void(const MessageBoxRecord&)> inspect)
{
    inspectBox_ = std::move(inspect);
}

void MessageBoxRecorder::WhileDialogShown(std::function<void(QDialog&)> handle)
{
    handleDialog_ = std::move(handle);
}

void MessageBoxRecorder::Poll()
{
    QWidget* mainWindow = MainWindowWidget();
    const auto inHand = [this](QWidget* window) {
        return std::ranges::any_of(handled_, [window](const QPointer<QWidget>& w) { return w == window; });
    };

    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == mainWindow || !window->isVisible() || !IsModal(*window) || inHand(window))
            continue;
        // A handler may run an event loop, in which this timer fires again: the
        // window it holds is left to it meanwhile.
        handled_.emplace_back(window);
        QPointer<QWidget> owner = window->parentWidget() ? window->parentWidget()->window() : mainWindow;
        if (auto* box = qobject_cast<QMessageBox*>(window))
            Dismiss(*box);
        else if (auto* dialog = qobject_cast<QDialog*>(window))
            EndDialog(*dialog);
        // A window manager gives the activation back to the owner of a closed modal
        // window; without one (the offscreen platform) the recorder does.
        if (owner && owner->isVisible() && (!window->isVisible()))
            owner->activateWindow();
        std::erase_if(handled_, [window](const QPointer<QWidget>& w) { return !w || w == window; });
        // Dismissing may have closed or created windows: look again on the next tick.
        return;
    }
}

void MessageBoxRecorder::Dismiss(QMessageBox& box)
{
    const QList<QAbstractButton*> buttons = box.buttons();
    MessageBoxRecord record{
        box.text().toStdString(),
        box.windowTitle().toStdString(),
        box.icon(),
        buttons.size() == 1 && box.standardButton(buttons.front()) == QMessageBox::Ok,
        IsModal(box),
    };
    boxes_.push_back(record);
    if (TestLanguage().empty() && !HelpListsMessage(record.text, record.caption))
        ADD_FAILURE() << "the help's messages page does not list \"" << record.text << "\" with the caption \""
                      << record.caption << "\"";

    QPointer<QMessageBox> alive(&box);
    if (inspectBox_)
        inspectBox_(record);
    if (!alive || !alive->isVisible())
        return;

    // A click of the button itself, not a mouse event: a pointer event would count as
    // the mouse moving, which ends a wait cursor some tests look at.
    if (QAbstractButton* ok = box.button(QMessageBox::Ok))
        ok->click();
    else if (!buttons.isEmpty())
        buttons.front()->click();
    if (alive && alive->isVisible())
        alive->done(QMessageBox::Ok);
}

void MessageBoxRecorder::EndDialog(QDialog& dialog)
{
    dialogs_.push_back(dialog.windowTitle().toStdString());

    QPointer<QDialog> alive(&dialog);
    if (handleDialog_)
        handleDialog_(dialog);
    if (!alive || !alive->isVisible())
        return;

    const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
    const auto defaultButton = std::ranges::find_if(buttons, [](QPushButton* b) { return b->isDefault(); });
    if (defaultButton != buttons.end())
        (*defaultButton)->click();
    if (alive && alive->isVisible())
        alive->reject();
}
