// Windows on a real X server with a window manager (run by under_window_manager.sh): where the
// window manager puts the program's windows, and which one it keeps on top, seen on the screen
// itself.
#include "platform/profile.h"
#include "platform/qt_dialogs.h"
#include "shell/child_layout.h"
#include "shell/child_windows.h"
#include "support/recording_bus.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QImage>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace orvane {
namespace {

// How long the window manager may take to frame, place or stack a window.
constexpr int kSettleMs = 3000;
constexpr int kPollMs = 50;

// Waits (running events) until done holds or the time is up; returns done's last answer.
bool WaitFor(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(kSettleMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QTest::qWait(kPollMs);
    }
    return true;
}

// True once the window manager has put its frame around the window, asked of the window
// system itself (a widget learns of its frame only when it next moves).
bool Framed(const QWidget& w) {
    const QWindow* handle = w.windowHandle();
    return w.isVisible() && handle && !handle->frameMargins().isNull();
}

// The window's frame on the screen, as the window system has it.
QRect FrameOf(const QWidget& w) {
    return w.windowHandle()->frameGeometry();
}

// Pixels of the colour inside the rectangle (global coordinates), as the screen shows them.
int PixelsOf(const QColor& colour, const QRect& rect) {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QImage shot = screen->grabWindow(0).toImage();
    int count = 0;
    const QRect area = rect.intersected(shot.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (shot.pixelColor(x, y) == colour) ++count;
    return count;
}

const QColor kDialogColour(255, 0, 255);

// A dialog that stays on top, as the Options and Memory Channel dialogs do, painted in a colour
// that no message box shows.
class TopDialog final : public QDialog {
public:
    explicit TopDialog(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
        QPalette palette;
        palette.setColor(QPalette::Window, kDialogColour);
        setPalette(palette);
        setAutoFillBackground(true);
    }
};

struct BoxSeen {
    bool shown = false;
    QRect frame;        // the box's frame on the screen
    QRect ownerFrame;   // the dialog's frame meanwhile
    QRect inner;        // its inner area
    int hiddenBy = -1;  // pixels of the dialog's colour over the box's inner area
};

// Opens the box from inside the modal dialog, as CheckErrors does, and looks at the screen once
// the window manager has placed it.
BoxSeen BoxFromDialog(QtDialogs& dialogs, QDialog& dialog, BoxPlace place) {
    BoxSeen seen;
    QDeadlineTimer deadline;
    QTimer poll;
    poll.setInterval(kPollMs);
    QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        const bool placed = box && box->isVisible() && Framed(*box);
        if (placed) {
            seen.shown = true;
            seen.frame = FrameOf(*box);
            seen.ownerFrame = FrameOf(dialog);
            seen.inner = box->geometry();
            seen.hiddenBy = PixelsOf(kDialogColour, seen.inner);
        }
        if ((placed && seen.hiddenBy == 0) || deadline.hasExpired()) {
            poll.stop();
            if (box) box->accept();
        }
    });
    QTimer::singleShot(0, &dialog, [&] {
        (void)WaitFor([&dialog] { return Framed(dialog); });
        deadline = QDeadlineTimer(kSettleMs);
        poll.start();
        (void)dialogs.placedBox(BoxKind::Error, QStringLiteral("ERROR: Illegal frequency."), place);
        dialog.accept();
    });
    dialog.exec();
    return seen;
}

class UnderWindowManager : public ::testing::Test {
protected:
    void SetUp() override {
        screen = QGuiApplication::primaryScreen()->availableGeometry();
        main.setWindowTitle(QStringLiteral("Main"));
        main.setGeometry(screen.left() + 20, screen.top() + 40, 600, 300);
        main.show();
        ASSERT_TRUE(WaitFor([this] { return Framed(main); }))
            << "no window manager framed the main window";
    }

    QRect screen;
    QWidget main;
};

TEST_F(UnderWindowManager, BoxesOfAStayOnTopDialogAreAboveItAndOnTheScreen) {
    struct Case {
        const char* name;
        BoxPlace place;
        bool nearBottom;  // the dialog stands at the bottom of the screen: no room below it
    } cases[] = {
        {"below the dialog", BoxPlace::BelowOwner, false},
        {"below a dialog at the screen's bottom", BoxPlace::BelowOwner, true},
        {"centred on the dialog", BoxPlace::Centred, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QtDialogs dialogs(&main);
        TopDialog dialog(&main);
        dialog.resize(500, 260);
        const int top = c.nearBottom ? screen.bottom() - 300 : screen.top() + 60;
        dialog.move(screen.left() + 60, top);
        const BoxSeen seen = BoxFromDialog(dialogs, dialog, c.place);
        ASSERT_TRUE(seen.shown) << "the box never showed";
        EXPECT_EQ(seen.hiddenBy, 0) << "the dialog covers the box";
        EXPECT_TRUE(screen.contains(seen.frame)) << "the box leaves the screen";
        if (c.place == BoxPlace::BelowOwner && !c.nearBottom) {
            const QRect owner = seen.ownerFrame;
            EXPECT_EQ(seen.frame.topLeft(), QPoint(owner.left(), owner.bottom() + 1));
        }
    }
}

// The child windows' host: the main window and nothing else.
class Host final : public ChildWindowHost {
public:
    explicit Host(QWidget& main) : main_(main) {}
    QWidget* mainWindow() override { return &main_; }
    void setCloseWindowsEnabled(bool) override {}
    void focusNextControl(bool) override {}
    bool panelKeysEnabled() const override { return true; }

private:
    QWidget& main_;
};

// A child window with a list, closed as the listener closes it.
class Child final : public QWidget, public ChildWindow {
public:
    Child() {
        auto* layout = new QVBoxLayout(this);
        list = new QListWidget(this);
        layout->addWidget(list);
        resize(300, 120);
    }
    QWidget* frame() override { return this; }
    QAbstractItemView* listBox() override { return list; }
    void Refill() override {}
    QListWidget* list;

protected:
    void closeEvent(QCloseEvent* event) override {
        QWidget::closeEvent(event);
        Closed();
    }
};

TEST_F(UnderWindowManager, CascadedWindowsLandAtTheirFrameOffsetsOnTheirFirstShowToo) {
    MemoryProfile profile;
    test::RecordingBus bus;
    Host host(main);
    Child swbc, full, who;
    ChildWindows windows(host, bus, profile, 100.0);
    windows.Register(WindowType::SwbcList, swbc);
    windows.Register(WindowType::FullSchedule, full);
    windows.Register(WindowType::WhoElse, who);
    windows.setScreenHeight(screen.height() * 4);  // room for every step
    const QPoint start = InitialPlace(WindowType::SwbcList, FrameOf(main));
    const struct {
        WindowType type;
        Child* window;
        QPoint offset;
    } cascade[] = {{WindowType::SwbcList, &swbc, {0, 0}},
                   {WindowType::FullSchedule, &full, {19, 19}},
                   {WindowType::WhoElse, &who, {38, 38}}};
    for (const bool again : {false, true}) {
        SCOPED_TRACE(again ? "shown again" : "first show");
        for (const auto& c : cascade) windows.NewMakeWindow(c.type, true);
        for (const auto& c : cascade) {
            const QPoint want = start + c.offset;
            Child* w = c.window;
            EXPECT_TRUE(WaitFor([w, want] { return Framed(*w) && FrameOf(*w).topLeft() == want; }))
                << "frame at " << FrameOf(*w).x() << "," << FrameOf(*w).y() << ", wanted "
                << want.x() << "," << want.y();
        }
        for (const auto& c : cascade) c.window->close();
    }
}

}  // namespace
}  // namespace orvane
