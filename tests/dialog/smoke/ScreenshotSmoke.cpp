// SPDX-License-Identifier: GPL-3.0-or-later

// The program as a user starts it, on a real X display (Xvfb): the framework's entry
// runs the main dialog, and a watcher that Qt starts with the application waits
// for the "Tomaret" window, photographs it at start, after a log-in, with the
// About box over it and made as large as the screen lets it, and closes it, which
// ends the program. With each picture it checks the window (WindowChecks.h): every
// text fits its control, no two controls overlap (a group box holds its controls),
// each control lies inside its parent and shows its frame, the window lies inside
// the screen's available area, and every control is on show or can be scrolled to,
// the focus bringing each into sight as Tab moves it. It checks the window's size
// too: never smaller than the template where the screen has room for that, and,
// made larger, the list and Remarks grow both ways, the book fields in width, and
// the buttons and the search keep to their edges.
//
//   screenshot_smoke OUTPUT_PREFIX [DESKTOP_FONT_POINTS]
//
// writes OUTPUT_PREFIX.png, OUTPUT_PREFIX-logged-in.png, OUTPUT_PREFIX-about.png and
// OUTPUT_PREFIX-larger.png. With DESKTOP_FONT_POINTS, the desktop's general font
// must have that size (the test sets it as the desktop does), and the dialog must
// be laid out in it.
//
// The exit status is 0 only when every picture was taken, shows a drawn window and
// found it sound.

#include "TestServer.h"
#include "WindowChecks.h"

#include "res/TomaretResources.h"
#include "res/resource.h"
#include "shell/platform/CWinApp.h"
#include "shell/platform/qt/DialogUnits.h"
#include "shell/platform/qt/QtBridge.h"
#include "shell/platform/qt/WindowHandle.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

std::string g_outputPrefix;
std::string g_language;  // the language the program speaks; empty for English
int g_desktopFontPoints = 0;  // 0: whatever the desktop has
int g_picturesTaken = 0;
constexpr int PicturesToTake = 4;
bool g_failed = false;

constexpr int TimeLimitMs = 30000;

void Fail(const std::string& why)
{
    std::fprintf(stderr, "screenshot smoke test: %s\n", why.c_str());
    g_failed = true;
}

QDialog* ShownDialog(CWnd* dialog)
{
    auto* window = dialog && dialog->m_hWnd ? qobject_cast<QDialog*>(WidgetOfWindow(dialog->m_hWnd)) : nullptr;
    return window && window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed() ? window
                                                                                                          : nullptr;
}

QDialog* MainWindow()
{
    return ShownDialog(AfxGetMainWnd());
}

// The dialog is laid out in the desktop's font, in proportion to it: its width is
// at least the template's 495 dialog units of that font.
void CheckFont(HWND dialog)
{
    const QFont desktop = QApplication::font();
    std::printf("desktop font: %s\n", desktop.toString().toUtf8().constData());
    if (g_desktopFontPoints && desktop.pointSize() != g_desktopFontPoints)
        Fail("the desktop font has " + std::to_string(desktop.pointSize()) + " points, not " +
             std::to_string(g_desktopFontPoints));
    QWidget* client = ClientAreaOfDialog(dialog);
    if (client->font() != desktop)
        Fail("the dialog's font is not the desktop's: " + client->font().toString().toStdString());
    const int expectedWidth = DialogUnits::OfFont(desktop).ToPixels(0, 0, 495, 298).width();
    std::printf("dialog: %dx%d pixels, 495 units of the font's average character: %d pixels\n", client->width(),
                client->height(), expectedWidth);
    if (client->width() < expectedWidth)
        Fail("the dialog is " + std::to_string(client->width()) + " pixels wide, less than " +
             std::to_string(expectedWidth));
}

// The window's size: the template's, in the dialog units of its font, is the
// smallest wherever the screen's available area holds it (in English exactly; in
// another language, at least: its longer texts may widen the window), and the
// window opens no larger than that area. The main dialog can be made larger and
// maximised; the About box keeps its size.
void CheckSize(QDialog& window, HWND dialog, UINT templateId, bool grows, const std::string& which)
{
    QWidget* client = ClientAreaOfDialog(dialog);
    const DialogTemplate& dialogTemplate = *FindDialogTemplate(templateId);
    const DialogUnits units = DialogUnits::ForTemplate(client->font(), dialogTemplate);
    const QSize templateSize = units.ToPixels(0, 0, dialogTemplate.cx, dialogTemplate.cy).size();
    const auto* menuBar = window.findChild<QMenuBar*>();
    const int menuHeight = menuBar ? menuBar->height() : 0;
    const QSize room = window.screen()->availableGeometry().size();
    const QSize smallest = QSize(templateSize.width(), menuHeight + templateSize.height()).boundedTo(room);
    std::printf("%s: template %dx%d, window %dx%d, at least %dx%d, screen's area %dx%d\n", which.c_str(),
                templateSize.width(), templateSize.height(), window.width(), window.height(),
                window.minimumWidth(), window.minimumHeight(), room.width(), room.height());
    const bool smallestRight = g_language.empty()
                                   ? window.minimumSize() == smallest
                                   : window.minimumHeight() == smallest.height() &&
                                         window.minimumWidth() >= smallest.width();
    if (!smallestRight)
        Fail(which + ": the smallest window is " + std::to_string(window.minimumWidth()) + "x" +
             std::to_string(window.minimumHeight()) + ", not " + std::to_string(smallest.width()) + "x" +
             std::to_string(smallest.height()));
    if (window.width() > room.width() || window.height() > room.height())
        Fail(which + ": the window is larger than the screen's available area");
    if (client->width() < templateSize.width() || client->height() < templateSize.height())
        Fail(which + ": the client area is smaller than the template");
    const bool maximisable = window.windowFlags() & Qt::WindowMaximizeButtonHint;
    const bool sizable = window.maximumSize() != window.minimumSize();
    if (maximisable != grows || sizable != grows)
        Fail(which + (grows ? ": the window cannot be made larger or maximised" : ": the window can be made larger"));
}

// How the main dialog's controls follow the window made larger, along each way:
// where it cannot grow that way, every control keeps its place and size.
enum class Along {
    Stays,     // keeps its place and size
    Grows,     // grows with the window
    KeepsEnd,  // keeps its size and its distance from the right or bottom edge
    Moves,     // keeps its size
};

struct GrowthRule {
    const char* what;
    std::vector<int> ids;
    Along across, down;
};

const GrowthRule GrowthRules[] = {
    {"the list grows both ways", {IDC_RECORD_LIST}, Along::Grows, Along::Grows},
    {"the note under the list grows in width and keeps to the bottom", {IDC_LIST_NOTE}, Along::Grows,
     Along::KeepsEnd},
    {"Remarks grows both ways", {IDC_REMARKS}, Along::Grows, Along::Grows},
    {"a one-line book field grows in width",
     {IDC_TITLE, IDC_AUTHOR, IDC_PUBLISHER, IDC_ISBN, IDC_CATALOG_NO, IDC_PRICE, IDC_DATE_PURCHASED, IDC_STORE,
      IDC_CATEGORY, IDC_LOCATION},
     Along::Grows, Along::Stays},
    {"the log-in row keeps its place", {IDC_LOGIN_ID, IDC_PASSWORD, IDC_LOGIN}, Along::Stays, Along::Stays},
    {"the search keeps its place at the right", {IDC_SEARCH_TEXT, IDC_SEARCH}, Along::KeepsEnd, Along::Stays},
    {"a button keeps its place at the bottom", {IDC_SAVE, IDC_DELETE, IDC_CLEAR, IDC_RELOAD}, Along::Moves,
     Along::KeepsEnd},
    {"Close keeps its place in the corner", {IDCANCEL}, Along::KeepsEnd, Along::KeepsEnd},
};

struct Places {
    QSize client;
    std::map<int, QRect> controls;  // in the client area
};

QWidget* Control(int id)
{
    return WidgetOfWindow(AfxGetMainWnd()->GetDlgItem(id)->m_hWnd);
}

Places PlacesNow()
{
    QWidget* client = ClientAreaOfDialog(AfxGetMainWnd()->m_hWnd);
    Places places{client->size(), {}};
    for (const GrowthRule& rule : GrowthRules)
        for (int id : rule.ids)
            places.controls[id] = QRect(Control(id)->mapTo(client, QPoint(0, 0)), Control(id)->size());
    return places;
}

// Whether a control's extent along one way (its start and length there) follows
// the rule, the client area having grown by `growth` that way.
bool Follows(Along rule, int growth, int startBefore, int lengthBefore, int startNow, int lengthNow)
{
    if (growth == 0 || rule == Along::Stays)
        return startNow == startBefore && lengthNow == lengthBefore;
    switch (rule) {
    case Along::Grows:
        return lengthNow > lengthBefore;
    case Along::KeepsEnd:
        return lengthNow == lengthBefore && startNow == startBefore + growth;
    default:
        return lengthNow == lengthBefore;
    }
}

void CheckGrowth(const Places& before, const Places& now)
{
    const QSize growth = now.client - before.client;
    std::printf("made larger: the client area grew by %dx%d\n", growth.width(), growth.height());
    for (const GrowthRule& rule : GrowthRules) {
        for (int id : rule.ids) {
            const QRect was = before.controls.at(id), is = now.controls.at(id);
            if (!Follows(rule.across, growth.width(), was.x(), was.width(), is.x(), is.width()) ||
                !Follows(rule.down, growth.height(), was.y(), was.height(), is.y(), is.height()))
                Fail("made larger, not so: " + std::string(rule.what) + ": " + Name(*Control(id)) + " went from " +
                     Text(was) + " to " + Text(is));
        }
    }
}

Places g_placesBefore;

// Blank means one colour, or nearly: a window that was never painted, or painted black.
bool LooksDrawn(const QImage& image)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    return colours.size() >= 8;
}

void CheckAll(const std::string& picture, const std::vector<std::string>& faults)
{
    for (const std::string& fault : faults)
        Fail(picture + ": " + fault);
}

void TakePicture(QDialog& window, HWND dialog, const std::string& path)
{
    CheckAll(path, LayoutFaults(window, dialog));
    CheckAll(path, ReachFaults(window, dialog));
    // The whole screen, as the display shows it, cut to the window's frame.
    QScreen* screen = window.screen();
    const QRect frame = window.frameGeometry();
    const QImage picture = screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage();
    if (picture.isNull() || picture.width() < 150 || picture.height() < 80)
        return Fail("the picture of the window is missing or too small: " + path);
    if (!LooksDrawn(picture))
        return Fail("the picture of the window is blank: " + path);
    // The window's own pixels, from its corner, to read the frames from.
    CheckAll(path, FrameFaults(window, dialog, screen->grabWindow(window.winId()).toImage()));
    if (!picture.save(QString::fromStdString(path)))
        return Fail("cannot write " + path);
    std::printf("saved %s (%dx%d)\n", path.c_str(), picture.width(), picture.height());
    ++g_picturesTaken;
    // Last, since it scrolls what the picture showed.
    CheckAll(path, FocusFaults(window, dialog));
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

// The About box, once it shows over the main dialog: its picture, then OK.
void PhotographAboutBox()
{
    CWnd* about = nullptr;
    if (QWidget* modal = QApplication::activeModalWidget())
        if (HWND handle = HandleOfWidget(modal); handle && handle->kind == WindowKind::Dialog)
            about = handle->window;
    QDialog* window = ShownDialog(about);
    if (!window || window == MainWindow()) {
        QTimer::singleShot(50, PhotographAboutBox);
        return;
    }
    QTimer::singleShot(300, [about, window] {
        CheckSize(*window, about->m_hWnd, IDD_ABOUTBOX, false, "the About box");
        TakePicture(*window, about->m_hWnd, g_outputPrefix + "-about.png");
        about->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
    });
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
    CWnd* main = AfxGetMainWnd();
    switch (step) {
    case 0:
        CheckFont(main->m_hWnd);
        CheckSize(*window, main->m_hWnd, IDD_CATALOG_DIALOG, true, "the main dialog");
        QTimer::singleShot(500, [] { Step(1); });  // let it paint
        return;
    case 1: {
        TakePicture(*window, main->m_hWnd, g_outputPrefix + ".png");
        CheckLauncherTie(*window);
        qobject_cast<QLineEdit*>(Control(IDC_LOGIN_ID))->setText(TestServer::TestUser);
        qobject_cast<QLineEdit*>(Control(IDC_PASSWORD))->setText(TestServer::TestPassword);
        qobject_cast<QPushButton*>(Control(IDC_LOGIN))->click();
        QTimer::singleShot(500, [] { Step(2); });
        return;
    }
    case 2:
        // The catalog holds more books than the list: the note under it has its text.
        if (qobject_cast<QLabel*>(Control(IDC_LIST_NOTE))->text().isEmpty())
            Fail("after logging in, the note under the list is empty");
        TakePicture(*window, main->m_hWnd, g_outputPrefix + "-logged-in.png");
        QTimer::singleShot(0, PhotographAboutBox);
        main->SendMessage(WM_COMMAND, MAKEWPARAM(ID_HELP_ABOUT, 0));  // Help > About: returns once it is closed
        QTimer::singleShot(100, [] { Step(3); });
        return;
    case 3:
        // As large as the screen's available area, as a user drags its corner there.
        g_placesBefore = PlacesNow();
        window->setGeometry(window->screen()->availableGeometry());
        window->activateWindow();  // with no window manager, nothing gives it back its focus after the About box
        QTimer::singleShot(500, [] { Step(4); });
        return;
    case 4:
        CheckGrowth(g_placesBefore, PlacesNow());
        TakePicture(*window, main->m_hWnd, g_outputPrefix + "-larger.png");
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
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_PREFIX [DESKTOP_FONT_POINTS]\n", argv[0]);
        return 2;
    }
    g_outputPrefix = argv[1];
    if (argc == 3)
        g_desktopFontPoints = std::atoi(argv[2]);

    // More books than the list takes, so that the second picture shows a filled list
    // and under it the longest note, that of a catalog larger than it counts. The
    // others come after these six by title and by ISBN alike, so that these six are
    // among the 50 listed, whichever index the server reads.
    TestServer server;
    server.ResetCatalog();
    std::vector<Book> books;
    for (const char* title : {"A Field Guide to Mosses", "Bread and Salt", "O'Brien's Irish Kitchen",
                              "The Lighthouse Keeper", "Winter Orchards", "zoology for Beginners"})
        books.push_back(CompleteBook(title, std::string("isbn-") + title));
    for (int volume = 1; books.size() <= 1000; ++volume) {
        char title[64];
        std::snprintf(title, sizeof title, "Zoology for Experts, Volume %04d", volume);
        books.push_back(CompleteBook(title, std::string("isbn-") + title));
    }
    server.InsertBooks(books);

    // As the program's own main does, with the build's translations.
    AfxSetResourceHandle(TomaretResources());
    g_language = LoadLanguageFrom(QStringLiteral(TOMARET_TRANSLATIONS_DIR));
    std::printf("language: %s\n", g_language.empty() ? "English" : g_language.c_str());
    const int status = AfxWinMain(argc, argv);

    if (status != 0)
        Fail("the program ended with status " + std::to_string(status));
    if (g_picturesTaken != PicturesToTake)
        Fail("the program ended before every picture was taken");
    return g_failed ? 1 : 0;
}
