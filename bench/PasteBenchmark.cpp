// SPDX-License-Identifier: GPL-3.0-or-later

// How long the window is busy after a 1 MiB paste: for each kind of edit (single
// line, password, multi-line with ES_WANTRETURN, sized as the catalog dialog's)
// and each kind of text, Ctrl+V into the empty edit on the offscreen platform,
// timed until an event posted after it is processed (the paste, the layout and
// the painting it causes), then one more key typed at the end, timed the same
// way, then emptying the edit and setting the same text as the program does
// (SetWindowText, as opening a stored book does), and whether the edit gave back
// the whole pasted text.

#include "BenchSupport.h"

#include "shell/platform/Platform.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

constexpr UINT IDD_BENCH = 1;
constexpr int IDC_BENCH_LINE = 1000;
constexpr int IDC_BENCH_PASSWORD = 1001;
constexpr int IDC_BENCH_REMARKS = 1002;

constexpr DWORD EditStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DialogItemTemplate BenchItems[] = {
    {ControlClass::Edit, IDC_BENCH_LINE, nullptr, EditStyle, 5, 5, 116, 12},
    {ControlClass::Edit, IDC_BENCH_PASSWORD, nullptr, EditStyle | ES_PASSWORD, 5, 20, 61, 12},
    {ControlClass::Edit, IDC_BENCH_REMARKS, nullptr,
     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 5, 35,
     213, 36},
};
constexpr DialogTemplate BenchDialogs[] = {
    {IDD_BENCH, "Paste benchmark", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 0, 223, 76, 0, 8,
     "MS Sans Serif", BenchItems},
};
const ResourceModule BenchResources = {BenchDialogs, {}, {}, {}};

constexpr std::size_t OneMiB = 1 << 20;

// Letters and digits from a fixed pattern, n of them.
std::string Letters(std::size_t n, std::size_t seed)
{
    static constexpr char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string text(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        text[i] = alphabet[(i * 7 + seed) % 36];
    return text;
}

// 1 MiB of words of w letters, each followed by the separator.
std::string Words(std::size_t w, const char* separator)
{
    std::string text;
    for (std::size_t i = 0; text.size() < OneMiB; ++i)
        text += Letters(w, i) + separator;
    text.resize(OneMiB);
    return text;
}

struct TextKind {
    const char* name;
    std::string text;
};

struct EditKind {
    const char* name;
    int id;
};

// Sends a key press and release to the widget that has the focus.
void Key(int key, Qt::KeyboardModifiers modifiers, const QString& text = {})
{
    QWidget* target = QApplication::focusWidget();
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

// An event posted behind everything the action queued, painting included.
class Marker : public QObject {
public:
    bool arrived = false;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        arrived = true;
        return true;
    }
};

// Milliseconds from the action until the next event posted after it is processed.
template <class Action>
double MillisecondsUntilAnswered(Action action)
{
    Marker marker;
    const auto start = std::chrono::steady_clock::now();
    action();
    QCoreApplication::postEvent(&marker, new QEvent(QEvent::User), Qt::LowEventPriority - 1);
    while (!marker.arrived)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    UseOffscreenPlatform();
    QApplication application(argc, argv);
    AfxSetResourceHandle(BenchResources);

    CDialog dialog(IDD_BENCH);
    if (!CreateBenchDialog(dialog, IDD_BENCH, "paste_benchmark"))
        return 1;

    const TextKind texts[] = {
        {"no spaces", Letters(OneMiB, 0)},
        {"words", Words(7, " ")},
        {"short lines", Words(60, "\n")},
        {"999-letter words", Words(999, " ")},
    };
    const EditKind edits[] = {
        {"single line", IDC_BENCH_LINE},
        {"password", IDC_BENCH_PASSWORD},
        {"multi-line", IDC_BENCH_REMARKS},
    };

    std::printf("%-12s %-17s %10s %12s %10s %8s %7s\n", "edit", "1 MiB of", "paste ms", "next key ms", "clear ms", "set ms",
                "whole");
    bool allWhole = true;
    for (const EditKind& edit : edits) {
        CWnd* control = dialog.GetDlgItem(edit.id);
        for (const TextKind& text : texts) {
            control->SetFocus();
            QGuiApplication::clipboard()->setText(QString::fromLatin1(text.text.data(), static_cast<qsizetype>(text.text.size())));
            Settle();

            const double paste = MillisecondsUntilAnswered([] { Key(Qt::Key_V, Qt::ControlModifier); });
            // A multi-line edit gives each pasted break as CR LF.
            std::string expected = text.text;
            for (std::size_t at = 0; edit.id == IDC_BENCH_REMARKS && (at = expected.find('\n', at)) != std::string::npos; at += 2)
                expected.replace(at, 1, "\r\n");
            const bool whole = control->GetWindowText().str() == expected;
            const double nextKey = MillisecondsUntilAnswered([] { Key(Qt::Key_Z, Qt::NoModifier, QStringLiteral("z")); });
            const double clear = MillisecondsUntilAnswered([control] { control->SetWindowText(""); });
            const CString stored(text.text);
            const double set = MillisecondsUntilAnswered([control, &stored] { control->SetWindowText(stored); });
            control->SetWindowText("");
            allWhole = allWhole && whole;
            std::printf("%-12s %-17s %10.1f %12.1f %10.1f %8.1f %7s\n", edit.name, text.name, paste, nextKey, clear, set,
                        whole ? "yes" : "NO");
            std::fflush(stdout);
        }
    }
    dialog.DestroyWindow();
    return allWhole ? 0 : 1;
}
