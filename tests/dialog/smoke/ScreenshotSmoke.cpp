// The program as a user starts it, on a real X display (Xvfb): the framework's entry
// runs the main dialog, and a watcher that Qt starts with the application waits
// for the "Tomaret" window, photographs it at start, after a log-in and with the
// About box over it, and closes it, which ends the program. Before each picture it
// checks the layout: every text fits its control, no two controls overlap (a group
// box holds its controls), and each control lies inside its parent.
//
//   screenshot_smoke OUTPUT_PREFIX [DESKTOP_FONT_POINTS]
//
// writes OUTPUT_PREFIX.png, OUTPUT_PREFIX-logged-in.png and OUTPUT_PREFIX-about.png.
// With DESKTOP_FONT_POINTS, the desktop's general font must have that size (the
// test sets it as the desktop does), and the dialog must be laid out in it.
//
// The exit status is 0 only when every picture was taken, shows a drawn window and
// found its layout sound.

#include "TestServer.h"

#include "res/TomaretResources.h"
#include "res/resource.h"
#include "shell/platform/CWinApp.h"
#include "shell/platform/qt/DialogUnits.h"
#include "shell/platform/qt/QtBridge.h"
#include "shell/platform/qt/WindowHandle.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

std::string g_outputPrefix;
int g_desktopFontPoints = 0;  // 0: whatever the desktop has
int g_picturesTaken = 0;
constexpr int PicturesToTake = 3;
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

// A control's text without its mnemonic marks, as it is drawn.
QString Shown(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)"))).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

std::string Name(const QWidget& widget)
{
    QString text;
    if (auto label = qobject_cast<const QLabel*>(&widget))
        text = label->text();
    else if (auto button = qobject_cast<const QPushButton*>(&widget))
        text = button->text();
    else if (auto box = qobject_cast<const QGroupBox*>(&widget))
        text = box->title();
    return widget.metaObject()->className() + (" \"" + Shown(text) + "\"").toStdString() +
           (widget.accessibleName().isEmpty() ? "" : " (" + widget.accessibleName().toStdString() + ")");
}

// What a picture would show cut or hidden: a text that does not fit its control,
// two controls over each other, a control that its parent clips.
std::vector<std::string> LayoutFaults(QDialog& window, HWND dialog)
{
    std::vector<std::string> faults;
    const QList<QWidget*> controls = ControlWidgetsOfDialog(dialog);
    for (QWidget* control : controls) {
        if (!control->isVisible())
            continue;
        const QFontMetrics metrics(control->font());
        const QRect inside = control->contentsRect();
        if (auto label = qobject_cast<QLabel*>(control); label && label->pixmap().isNull()) {
            const QRect needed =
                metrics.boundingRect(inside, int(label->alignment()) | Qt::TextWordWrap, Shown(label->text()));
            if (needed.width() > inside.width() || needed.height() > inside.height())
                faults.push_back(Name(*label) + " needs " + std::to_string(needed.width()) + "x" +
                                 std::to_string(needed.height()) + " and has " + std::to_string(inside.width()) + "x" +
                                 std::to_string(inside.height()));
        } else if (auto button = qobject_cast<QPushButton*>(control)) {
            const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
            if (metrics.horizontalAdvance(Shown(button->text())) + ButtonTextMargin(button) > button->width() ||
                metrics.height() + 2 * frame > button->height())
                faults.push_back(Name(*button) + " is too small for its text");
        } else if (auto box = qobject_cast<QGroupBox*>(control)) {
            if (metrics.horizontalAdvance(box->title()) > box->width())
                faults.push_back(Name(*box) + " is too narrow for its title");
        } else if (auto edit = qobject_cast<QLineEdit*>(control)) {
            if (metrics.height() > edit->height())
                faults.push_back(Name(*edit) + " is lower than a line of text");
        }
        QWidget* parent = control->parentWidget();
        if (!parent->rect().contains(control->geometry()))
            faults.push_back(Name(*control) + " reaches outside " + Name(*parent));
    }

    // Two controls overlap unless one holds the other, as a group box does.
    for (qsizetype a = 0; a < controls.size(); ++a) {
        for (qsizetype b = a + 1; b < controls.size(); ++b) {
            QWidget* first = controls[a];
            QWidget* second = controls[b];
            if (!first->isVisible() || !second->isVisible() || first->isAncestorOf(second) ||
                second->isAncestorOf(first))
                continue;
            const QRect one(first->mapTo(&window, QPoint(0, 0)), first->size());
            const QRect other(second->mapTo(&window, QPoint(0, 0)), second->size());
            if (one.intersects(other))
                faults.push_back(Name(*first) + " overlaps " + Name(*second));
        }
    }
    return faults;
}

void CheckLayout(QDialog& window, HWND dialog, const std::string& picture)
{
    for (const std::string& fault : LayoutFaults(window, dialog))
        Fail(picture + ": " + fault);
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

// The part of a control that its parents leave on show, in the window's coordinates.
QRect ShownPart(const QWidget& control, const QWidget& window)
{
    QRect shown(control.mapTo(&window, QPoint(0, 0)), control.size());
    for (const QWidget* parent = control.parentWidget(); parent && parent != &window; parent = parent->parentWidget())
        shown &= QRect(parent->mapTo(&window, QPoint(0, 0)), parent->size());
    return shown;
}

// A frame's line stands out from the window's colour and from the colour inside the
// control alike (a group box's shading or the list's background does not).
bool LooksLikeFrame(QRgb pixel, const QWidget& control)
{
    const QPalette::ColorGroup group = control.isEnabled() ? QPalette::Active : QPalette::Disabled;
    const auto unlike = [pixel](const QColor& colour) { return std::abs(qGray(pixel) - qGray(colour.rgb())) >= 40; };
    return unlike(control.palette().color(group, QPalette::Window)) && unlike(control.palette().color(group, QPalette::Base));
}

// Every control with a border shows its frame on all four sides, in the picture of
// the window as the screen shows it: along the middle half of each side, the
// control's two outermost pixels of the screen hold a line of the frame. A side
// painted over, or drawn where the control is clipped, shows none there.
std::vector<std::string> FrameFaults(QDialog& window, HWND dialog, const QImage& shown)
{
    std::vector<std::string> faults;
    const qreal scale = window.devicePixelRatio();
    for (QWidget* control : ControlWidgetsOfDialog(dialog)) {
        const HWND handle = HandleOfWidget(control);
        const QRect place(control->mapTo(&window, QPoint(0, 0)), control->size());
        if (!handle || !(handle->style & WS_BORDER) || !control->isVisible() || ShownPart(*control, window) != place)
            continue;  // frameless, or scrolled partly out of sight
        const QRectF device(QPointF(place.topLeft()) * scale, QSizeF(place.size()) * scale);
        const int left = int(std::floor(device.left())), top = int(std::floor(device.top()));
        const int right = int(std::ceil(device.right())) - 1, bottom = int(std::ceil(device.bottom())) - 1;
        struct Side {
            const char* name;
            bool across;  // a side that runs across the picture, so the band goes down
            int outer;    // the outermost pixel's row or column
            int inward;   // +1 or -1
        };
        const Side sides[] = {{"left", false, left, +1}, {"right", false, right, -1},
                              {"top", true, top, +1}, {"bottom", true, bottom, -1}};
        for (const Side& side : sides) {
            const int from = side.across ? left : top, to = side.across ? right : bottom;
            const int length = to - from + 1;
            int samples = 0, framed = 0;
            for (int along = from + length / 4; along <= to - length / 4; ++along) {
                ++samples;
                for (int depth = 0; depth < 2; ++depth) {
                    const int across = side.outer + side.inward * depth;
                    const QPoint pixel = side.across ? QPoint(along, across) : QPoint(across, along);
                    if (shown.valid(pixel) && LooksLikeFrame(shown.pixel(pixel), *control)) {
                        ++framed;
                        break;
                    }
                }
            }
            if (samples == 0 || framed * 10 < samples * 9)
                faults.push_back(Name(*control) + " shows no frame on its " + side.name + " side (" +
                                 std::to_string(framed) + " of " + std::to_string(samples) + " pixels)");
        }
    }
    return faults;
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

void TakePicture(QDialog& window, HWND dialog, const std::string& path)
{
    CheckLayout(window, dialog, path);
    // The whole screen, as the display shows it, cut to the window's frame.
    QScreen* screen = window.screen();
    const QRect frame = window.frameGeometry();
    const QImage picture = screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage();
    if (picture.isNull() || picture.width() < 150 || picture.height() < 80)
        return Fail("the picture of the window is missing or too small: " + path);
    if (!LooksDrawn(picture))
        return Fail("the picture of the window is blank: " + path);
    // The window's own pixels, from its corner, to read the frames from.
    const QImage shown = screen->grabWindow(window.winId()).toImage();
    for (const std::string& fault : FrameFaults(window, dialog, shown))
        Fail(path + ": " + fault);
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
    return WidgetOfWindow(AfxGetMainWnd()->GetDlgItem(id)->m_hWnd);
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
        TakePicture(*window, main->m_hWnd, g_outputPrefix + "-logged-in.png");
        QTimer::singleShot(0, PhotographAboutBox);
        main->SendMessage(WM_COMMAND, MAKEWPARAM(ID_HELP_ABOUT, 0));  // Help > About: returns once it is closed
        QTimer::singleShot(100, [] { Step(3); });
        return;
    case 3:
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
    if (g_picturesTaken != PicturesToTake)
        Fail("the program ended before every picture was taken");
    return g_failed ? 1 : 0;
}
