// SPDX-License-Identifier: GPL-3.0-or-later

// The file dialog over QFileDialog: the desktop's own where the platform has one.

#include "shell/platform/FileDialog.h"
#include "shell/platform/UserText.h"

#include "Operation.h"
#include "TextConversion.h"
#include "WindowHandle.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

// "CSV Files (*.csv)|*.csv|All Files (*)|*||" as Qt's filters: "CSV Files (*.csv)".
QStringList FiltersOf(const CString& filter)
{
    const QStringList parts = FromNarrow(filter.str()).split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        const QString patterns = QString(parts[i + 1]).replace(u';', u' ');
        filters << (parts[i].contains(u'(') ? parts[i] : parts[i] + " (" + patterns + ")");
    }
    return filters;
}

}  // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, LPCSTR defaultExtension, LPCSTR fileName, DWORD flags, LPCSTR filter,
                         CWnd* parent)
    : open_(openFileDialog != FALSE), extension_(defaultExtension), fileName_(fileName), flags_(flags),
      filter_(filter), parent_(parent)
{
}

INT_PTR CFileDialog::DoModal()
{
    QWidget* owner = parent_ && parent_->m_hWnd ? parent_->m_hWnd->widget.data() : nullptr;
    QFileDialog dialog(owner ? owner->window() : nullptr);
    if (!title_.IsEmpty())
        dialog.setWindowTitle(FromNarrow(title_.str()));
    dialog.setAcceptMode(open_ ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open_ ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(FiltersOf(filter_));
    dialog.setDefaultSuffix(FromNarrow(extension_.str()));
    // The question before replacing a file is the layer's own, asked once whatever
    // dialog the desktop gives.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!fileName_.IsEmpty())
        dialog.selectFile(FromNarrow(fileName_.str()));
    dialog.setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    PauseBusy();  // the dialog takes input while it is up
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return IDCANCEL;
        const QString chosen = dialog.selectedFiles().front();
        if (open_ || !(flags_ & OFN_OVERWRITEPROMPT) || !QFileInfo::exists(chosen) || !parent_) {
            path_ = ToNarrow(chosen);
            return IDOK;
        }
        //: %1 is the file's name.
        const std::string question = UserText::Format(UserText::Tr("%1 already exists. Do you want to replace it?"),
                                                      {ToNarrow(QFileInfo(chosen).fileName())});
        if (parent_->MessageBoxA(question, ToNarrow(dialog.windowTitle()), MB_YESNO | MB_ICONWARNING) == IDYES) {
            path_ = ToNarrow(chosen);
            return IDOK;
        }
    }
}
