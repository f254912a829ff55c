// The program as a user starts it, on a real X display (Xvfb): the framework's entry
// runs the main dialog, and a watcher that Qt starts with the application waits
// for the "Tomaret" window, photographs it at start and after a log-in, and
// closes it, which ends the program.
//
//   screenshot_smoke OUTPUT_PREFIX   writes OUTPUT_PREFIX.png and OUTPUT_PREFIX-logged-in.png
//
// The exit status is 0 only when both pictures were taken and show a drawn window.

#include "TestServer.h"

#include "res/TomaretResources.h"
#include "res/resource.h"
#include "shell/platform/CWinApp.h"
#include "shell/platform/QtBridge.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

std::string g_outputPrefix;
int g_picturesTaken = 0;
bool g_failed = false;

constexpr int TimeLimitMs = 30000;

void Fail(const std::string& why)
{
    std::fprintf(stderr, "screenshot smoke test: %s\n", why.c_str());
    g_failed = true;
}

QDialog* MainWindow()
{
    CWnd* main = AfxGetMainWnd();
    auto* window = main && main->m_hWnd ? qobject_cast<QDialog*>(AfxWidgetFromHandle(main->m_hWnd)) : nullptr;
    return window && window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed() ? window
                                                                                                          : nullptr;
}

// Blank means one colour, or nearly: a window that was never painted, or painted black.
bool LooksDrawn(const QImage& image)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    return colours.size() >= 8;
}

void TakePicture(QDialog& window, const std::string& path)
{
    // The whole screen, as the display shows it, cut to the window's frame.
    QScreen* screen = window.screen();
    const QRect frame = window.frameGeometry();
    const QImage picture = screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage();
    if (picture.isNull() || picture.width() < 400 || picture.height() < 300)
        return Fail("the picture of the window is missing or too small: " + path);
    if (!LooksDrawn(picture))
        return Fail("the picture of the window is blank: " + path);
    if (!picture.save(QString::fromStdString(path)))
        return Fail("cannot write " + path);
    std::printf("saved %s (%dx%d)\n", path.c_str(), picture.width(), picture.height());
    ++g_picturesTaken;
}

// The window is tied to its launcher: the desktop entry's id is the application's
// desktop file name (Wayland's application id), and both parts of WM_CLASS are
// the program's name, which for the installed program is "tomaret", the entry's
// StartupWMClass (the install test checks that entry).
void CheckLauncherTie(QDialog& window)
{
    if (QGuiApplication::desktopFileName() != QStringLiteral("example.tomaret.Tomaret"))
        Fail("the desktop file name is \"" + QGuiApplication::desktopFileName().toStdString() + "\"");
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return Fail("the program does not run on X11");
    xcb_connection_t* connection = x11->connection();
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        connection, 0, static_cast<xcb_window_t>(window.windowHandle()->winId()), XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    std::string wmClass;
    if (reply) {
        wmClass.assign(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
        std::free(reply);
    }
    // Instance and class, each ended by a zero byte.
    const std::string name = QCoreApplication::applicationName().toStdString();
    if (wmClass != name + '\0' + name + '\0')
        Fail("WM_CLASS is not " + name + " twice");
}

QWidget* Control(int id)
{
    return AfxWidgetFromHandle(AfxGetMainWnd()->GetDlgItem(id)->m_hWnd);
}

// The steps run one after the other from the event loop, with time between them
// for the window to paint.
void Step(int step)
{
    QDialog* window = MainWindow();
    if (!window) {
        QTimer::singleShot(50, [step] { Step(step); });
        return;
    }
    switch (step) {
    case 0:
        QTimer::singleShot(500, [] { Step(1); });  // let it paint
        return;
    case 1: {
        TakePicture(*window, g_outputPrefix + ".png");
        CheckLauncherTie(*window);
        qobject_cast<QLineEdit*>(Control(IDC_LOGIN_ID))->setText(TestServer::TestUser);
        qobject_cast<QLineEdit*>(Control(IDC_PASSWORD))->setText(TestServer::TestPassword);
        qobject_cast<QPushButton*>(Control(IDC_LOGIN))->click();
        QTimer::singleShot(500, [] { Step(2); });
        return;
    }
    case 2:
        TakePicture(*window, g_outputPrefix + "-logged-in.png");
        window->close();  // as the window's close box does: the dialog ends, and so does the program
        return;
    }
}

void StartWatching()
{
    QTimer::singleShot(0, [] { Step(0); });
    QTimer::singleShot(TimeLimitMs, [] {
        std::fprintf(stderr, "screenshot smoke test: the program did not end within %d ms\n", TimeLimitMs);
        std::_Exit(2);
    });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(StartWatching)

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_PREFIX\n", argv[0]);
        return 2;
    }
    g_outputPrefix = argv[1];

    // A few books, so that the second picture shows a filled list.
    TestServer server;
    server.ResetCatalog();
    std::vector<Book> books;
    for (const char* title : {"A Field Guide to Mosses", "Bread and Salt", "O'Brien's Irish Kitchen",
                              "The Lighthouse Keeper", "Winter Orchards", "zoology for Beginners"})
        books.push_back(CompleteBook(title, std::string("isbn-") + title));
    server.InsertBooks(books);

    // As the program's own main does.
    AfxSetResourceHandle(TomaretResources());
    const int status = AfxWinMain(argc, argv);

    if (status != 0)
        Fail("the program ended with status " + std::to_string(status));
    if (g_picturesTaken != 2)
        Fail("the program ended before both pictures were taken");
    return g_failed ? 1 : 0;
}
