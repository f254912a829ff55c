// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Dialogs built from a template of the program's resources, and the data exchange
// that copies a dialog's members to its controls and back.

#include "shell/platform/CWnd.h"

#include <memory>
#include <vector>

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;  // TRUE: controls into members; FALSE: members into controls
};

// Binds a control object to the dialog's control with the id (the first time only).
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
// Copies the text of an edit control into the string, or the string into the control.
void DDX_Text(CDataExchange* pDX, int id, CString& value);

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // Creates the dialog from its template, runs it until EndDialog and returns the
    // result given there, or -1 when the dialog cannot be created.
    virtual INT_PTR DoModal();

    // Creates the dialog without a modal loop of its own (a modeless dialog).
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    void DestroyWindow();

    void EndDialog(int result);
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // Dialog-manager rules: the focus moves to the next or previous tab stop.
    void NextDlgCtrl();
    void PrevDlgCtrl();

    BOOL OnCmdMsg(UINT id, UINT code) override;

protected:
    virtual BOOL OnInitDialog();  // TRUE: the focus goes to the first tab stop
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* pDX);

    const MessageMap* GetMessageMap() const override;
    static const MessageMap* GetThisMessageMap();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    BOOL CreateFromTemplate(bool modal);
    // Lets go of the dialog's window; deleting it waits for the event loop while a
    // handler of the dialog is still running on the stack.
    void DestroyDialogWindow(bool deleteNow);

    UINT templateId_;
    CWnd* parent_;
    std::vector<std::unique_ptr<CWnd>> controlObjects_;  // one for each control, of its class
};
