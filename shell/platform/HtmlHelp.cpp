// Compiled help, shown by a viewer of the platform's: the first of xchm and
// kchmviewer on the PATH, else the desktop's opener. The viewer is looked for once;
// when there is none, help does nothing for the rest of the run.

#include "shell/platform/WindowHandle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

QString FindHelpViewer()
{
    for (const char* name : {"xchm", "kchmviewer", "xdg-open"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return {};
}

// A bare file name is looked for in the current directory, beside the program and
// in the program's share directory; found nowhere, it goes to the viewer as it is.
QString ResolveHelpFile(const QString& file)
{
    if (QFileInfo(file).isAbsolute())
        return file;
    QStringList places = {QDir::currentPath()};
    if (QCoreApplication::instance()) {
        const QString programDir = QCoreApplication::applicationDirPath();
        places << programDir << programDir + QStringLiteral("/../share/") + QCoreApplication::applicationName();
    }
    for (const QString& place : places) {
        const QFileInfo candidate(QDir(place).filePath(file));
        if (candidate.isFile())
            return QDir::cleanPath(candidate.absoluteFilePath());
    }
    return file;
}

}  // namespace

HWND HtmlHelpA(HWND, LPCSTR file, UINT command, DWORD_PTR)
{
    static const QString viewer = FindHelpViewer();
    if (viewer.isEmpty() || !file || command != HH_DISPLAY_TOPIC)
        return nullptr;
    // An argument list, never a shell: the file name reaches the viewer as one argument.
    if (!QProcess::startDetached(viewer, {ResolveHelpFile(FromNarrow(file))}))
        return nullptr;
    static HWND__ helpWindow;  // stands for the viewer's window, which is not ours
    return &helpWindow;
}
