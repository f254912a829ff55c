// SPDX-License-Identifier: GPL-3.0-or-later

// The builders of the four classes of control, and the handle of each kind.

#include "ControlFactory.h"

#include "shell/platform/Icons.h"
#include "shell/platform/UserText.h"

#include "EditControls.h"
#include "GroupBox.h"
#include "ListBoxControl.h"
#include "StaticControl.h"
#include "TextConversion.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <iterator>

namespace {

// An edit's text is its bytes (EditControls.h).
template <class Edit>
class EditHandle : public HWND__ {
public:
    using HWND__::HWND__;
    void SetText(std::string_view text) override { static_cast<Edit*>(widget.data())->SetBytes(text); }
    std::string Text() const override { return static_cast<const Edit*>(widget.data())->Bytes(); }
};

// A list box has no text of its own; the list-box messages are its class's own.
class ListBoxHandle : public HWND__ {
public:
    ListBoxHandle(const DialogItemTemplate& item, ListBoxControl& list)
        : HWND__(WindowKind::ListBox, item.id, item.style, list.View()), list_(list)
    {
    }
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        return list_.Proc(message, wParam, lParam);
    }
    // With LBS_NOTIFY, a double click anywhere in the list.
    void SendNotifications(std::function<void(UINT)> notify) override
    {
        if (style & LBS_NOTIFY)
            list_.View()->onDoubleClick = [notify] { notify(LBN_DBLCLK); };
    }

private:
    ListBoxControl& list_;
};

class PushButtonHandle : public HWND__ {
public:
    using HWND__::HWND__;
    void SetText(std::string_view text) override { Button()->setText(FromNarrow(text)); }
    std::string Text() const override { return ToNarrow(Button()->text()); }
    void SendNotifications(std::function<void(UINT)> notify) override
    {
        QObject::connect(Button(), &QPushButton::clicked, Button(), [notify] { notify(BN_CLICKED); });
    }

private:
    QPushButton* Button() const { return static_cast<QPushButton*>(widget.data()); }
};

// A group box's text is its title.
class GroupBoxHandle : public HWND__ {
public:
    using HWND__::HWND__;
    void SetText(std::string_view text) override { Box()->setTitle(FromNarrow(text)); }
    std::string Text() const override { return ToNarrow(Box()->title()); }

private:
    QGroupBox* Box() const { return static_cast<QGroupBox*>(widget.data()); }
};

Qt::FocusPolicy FocusPolicyOf(const DialogItemTemplate& item)
{
    return (item.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus;
}

// Each builder makes the control's widget in `parent` and its handle; `geometry` is
// the place the template gives it, which the builder may change.
using Builder = std::unique_ptr<HWND__> (*)(const DialogItemTemplate& item, QWidget* parent, QRect& geometry);

std::unique_ptr<HWND__> BuildEdit(const DialogItemTemplate& item, QWidget* parent, QRect&)
{
    const char* text = item.text ? item.text : "";
    if (item.style & ES_MULTILINE) {
        auto edit = new MultiLineEdit((item.style & ES_WANTRETURN) != 0, parent);
        edit->setTabChangesFocus(true);
        edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        edit->setVerticalScrollBarPolicy((item.style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        if (!(item.style & WS_BORDER))
            edit->setFrameShape(QFrame::NoFrame);
        edit->SetBytes(text);
        edit->setFocusPolicy(FocusPolicyOf(item));
        return std::make_unique<EditHandle<MultiLineEdit>>(WindowKind::MultiLineEdit, item.id, item.style, edit);
    }
    auto edit = new LineEdit(parent);
    edit->SetBytes(text);
    if (item.style & ES_PASSWORD)
        edit->setEchoMode(QLineEdit::Password);
    edit->setFrame((item.style & WS_BORDER) != 0);
    edit->setFocusPolicy(FocusPolicyOf(item));
    return std::make_unique<EditHandle<LineEdit>>(WindowKind::Edit, item.id, item.style, edit);
}

std::unique_ptr<HWND__> BuildListBox(const DialogItemTemplate& item, QWidget* parent, QRect&)
{
    auto list = new ListBoxControl(item.style, parent);
    list->View()->setFocusPolicy(FocusPolicyOf(item));
    return std::make_unique<ListBoxHandle>(item, *list);
}

// The button class: a push button, or a group box (BS_GROUPBOX).
std::unique_ptr<HWND__> BuildButton(const DialogItemTemplate& item, QWidget* parent, QRect&)
{
    const QString text = FromNarrow(UserText::Translated(item.text));
    if ((item.style & BS_TYPEMASK) == BS_GROUPBOX) {
        auto box = new GroupBox(text, parent);
        // A frame around the controls it groups, which become its children: it
        // takes no focus, and its own clicks go on to the dialog.
        box->setFocusPolicy(Qt::NoFocus);
        return std::make_unique<GroupBoxHandle>(WindowKind::GroupBox, item.id, item.style, box);
    }
    auto button = new QPushButton(text, parent);
    button->setAutoDefault(true);
    button->setDefault((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
    button->setFocusPolicy(FocusPolicyOf(item));
    return std::make_unique<PushButtonHandle>(WindowKind::PushButton, item.id, item.style, button);
}

// A label of text, or with SS_ICON an icon of the resources, at the icon's own size.
std::unique_ptr<HWND__> BuildStatic(const DialogItemTemplate& item, QWidget* parent, QRect& geometry)
{
    auto label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFocusPolicy(Qt::NoFocus);
    auto handle = std::make_unique<StaticHandle>(WindowKind::Static, item.id, item.style, label);
    if ((item.style & SS_TYPEMASK) == SS_ICON) {
        const int size = GetSystemMetrics(SM_CXICON);
        if (HICON icon = item.iconId ? LoadIconA(nullptr, MAKEINTRESOURCEA(item.iconId)) : nullptr)
            label->setPixmap(icon->icon.pixmap(size, size));
        geometry.setSize({size, size});
    } else {
        label->setWordWrap(true);
        handle->SetText(UserText::Translated(item.text));
    }
    return handle;
}

struct ControlBuilder {
    ControlClass controlClass;
    Builder build;
};

constexpr ControlBuilder Builders[] = {
    {ControlClass::Edit, BuildEdit},
    {ControlClass::ListBox, BuildListBox},
    {ControlClass::Button, BuildButton},
    {ControlClass::Static, BuildStatic},
};

}  // namespace

std::unique_ptr<HWND__> CreateControl(const DialogItemTemplate& item, QWidget* parent, const DialogUnits& units)
{
    // Every class of control a template can name has its builder.
    const auto builder = std::find_if(std::begin(Builders), std::end(Builders),
                                      [&item](const ControlBuilder& b) { return b.controlClass == item.kind; });
    QRect geometry = units.ToPixels(item.x, item.y, item.cx, item.cy);
    std::unique_ptr<HWND__> handle = builder->build(item, parent, geometry);

    QWidget* widget = handle->widget;
    widget->setGeometry(geometry);
    if (item.style & WS_DISABLED)
        widget->setEnabled(false);
    if (!(item.style & WS_VISIBLE))
        widget->setVisible(false);
    SetHandleOfWidget(widget, handle.get());
    return handle;
}
