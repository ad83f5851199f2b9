#include "shell/child_windows.h"

#include "settings/window_sizes.h"
#include "shell/child_layout.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace orvane {

namespace {

constexpr WindowType kAllTypes[] = {
    WindowType::SwbcList,         WindowType::Find,          WindowType::FullSchedule,
    WindowType::WhoElse,          WindowType::BandPlan,      WindowType::LogDisplay,
    WindowType::DxPrograms,       WindowType::MemoryList,    WindowType::UtilityList,
    WindowType::BroadcastCbList,  WindowType::SignalHistory, WindowType::BandScan,
    WindowType::RecordingSchedule};

constexpr WindowType kStationLists[] = {WindowType::SwbcList, WindowType::UtilityList,
                                        WindowType::BroadcastCbList};

}  // namespace

ChildWindow::~ChildWindow() {
    if (manager_) manager_->Unregister(type_);
}

void ChildWindow::Closed() {
    if (manager_) manager_->ChildWindowClosed(type_);
}

ChildWindows::ChildWindows(ChildWindowHost& host, CommandBus& bus, Profile& settings,
                           double pixelsPerInch, ScreenScale scale)
    : host_(host), bus_(bus), settings_(settings), ppi_(pixelsPerInch), scale_(scale) {}

ChildWindows::~ChildWindows() {
    if (!saved_) SaveSizes();
    for (ChildWindow* w : windows_)
        if (w) w->manager_ = nullptr;
}

void ChildWindows::Register(WindowType type, ChildWindow& window) {
    windows_[index(type)] = &window;
    window.manager_ = this;
    window.type_ = type;
    if (window.keepsOwnSize()) return;
    if (const auto keys = SizeKeysOf(type)) {
        const WindowSize size = ReadWindowSize(settings_, *keys, ppi_);
        window.frame()->resize(size.width, size.height);
    }
}

void ChildWindows::Unregister(WindowType type) {
    ChildWindow*& w = windows_[index(type)];
    if (w) w->manager_ = nullptr;
    w = nullptr;
    open_[index(type)] = false;
    if (currentStationList_ == type) currentStationList_.reset();
}

void ChildWindows::SaveSizes() {
    saved_ = true;
    for (WindowType type : kAllTypes) {
        ChildWindow* w = window(type);
        const auto keys = SizeKeysOf(type);
        if (!w || !keys || w->keepsOwnSize()) continue;
        // A size that cannot be kept only leaves the next opening at the old size; a settings
        // file that refuses writes is reported when the main window closes.
        WriteWindowSize(settings_, *keys, {w->frame()->width(), w->frame()->height()}).ignore();
    }
}

ChildWindow* ChildWindows::window(WindowType type) const {
    return windows_[index(type)];
}

QWidget* ChildWindows::handle(WindowType type) const {
    ChildWindow* w = window(type);
    return w && open_[index(type)] ? w->frame() : nullptr;
}

std::optional<WindowType> ChildWindows::typeOf(const QWidget* widget) const {
    if (!widget) return std::nullopt;
    for (WindowType type : kAllTypes)
        if (window(type) && window(type)->frame() == widget) return type;
    return std::nullopt;
}

namespace {

// Keeps a window's frame (title bar included) at a point until the window manager has framed
// it. Before that the program cannot tell the frame from the inner area, and a window manager
// may take the point for the inner area's: once the frame is known, a frame that landed
// elsewhere is moved where it belongs (a few times at most, in the first moments only).
class FramePlacer final : public QObject {
public:
    FramePlacer(QWidget& window, QPoint at) : QObject(&window), window_(window), at_(at) {
        // The frame's size arrives from the window manager without an event of its own: look
        // now and then, and give up on a window manager that never frames the window.
        auto* look = new QTimer(this);
        connect(look, &QTimer::timeout, this, &FramePlacer::check);
        look->start(kLookMs);
        QTimer::singleShot(kGiveUpMs, this, &QObject::deleteLater);
    }

private:
    void check() {
        if (!window_.isVisible() || window_.frameGeometry() == window_.geometry()) return;
        if (window_.frameGeometry().topLeft() == at_ || ++moves_ > kMostMoves) {
            deleteLater();
            return;
        }
        window_.move(at_);
    }

    static constexpr int kLookMs = 20;
    static constexpr int kGiveUpMs = 2000;
    static constexpr int kMostMoves = 3;
    QWidget& window_;
    QPoint at_;
    int moves_ = 0;
};

// Puts the window's frame at the point: now when its frame is known, else as soon as it is.
void MoveFrame(QWidget& window, const QPoint& at) {
    window.move(at);
    if (window.frameGeometry() == window.geometry()) new FramePlacer(window, at);
}

}  // namespace

void ChildWindows::NewMakeWindow(WindowType type, bool cascade) {
    ChildWindow* w = window(type);
    if (!w) return;
    QWidget* frame = w->frame();
    if (isOpen(type)) {
        frame->showNormal();
        Activate(frame);
    } else {
        // The frame's place is settled before the window shows: a window that has not been
        // shown yet has no frame the program could measure, so a move after showing would place
        // its inner area where its frame should go, a title bar too high.
        QPoint at = InitialPlace(type, host_.mainWindow()->frameGeometry());
        if (cascade) {
            at += CascadeOffset(cascadeCount_, screenHeight(), frame->frameGeometry().height(),
                                at.y(), scale_);
            ++cascadeCount_;
            ++openCount_;
        }
        MoveFrame(*frame, at);
        frame->show();
        open_[index(type)] = true;
        if (IsStationList(type)) setCurrentStationList(type);
        Activate(frame);
    }
    // The keys typed next go to the window's list or grid.
    if (QAbstractItemView* view = w->gridBox() ? w->gridBox() : w->listBox()) view->setFocus();
    host_.setCloseWindowsEnabled(true);
}

void ChildWindows::ChildWindowClosed(WindowType type) {
    if (!open_[index(type)]) return;
    if (type != WindowType::Find && type != WindowType::BandPlan && openCount_ > 0) --openCount_;
    open_[index(type)] = false;
    if (openCount_ == 0) {
        cascadeCount_ = 0;
        if (!isOpen(WindowType::Find) && !isOpen(WindowType::BandPlan))
            bus_.Command(Cmd::CloseWindowsOff, 0);
    }
    if (IsStationList(type)) {
        currentStationList_.reset();
        for (WindowType list : kStationLists)
            if (isOpen(list)) {
                currentStationList_ = list;
                break;
            }
    }
}

QAbstractItemView* ChildWindows::GetListBox(WindowType type) const {
    ChildWindow* w = window(type);
    return w ? w->listBox() : nullptr;
}

QAbstractItemView* ChildWindows::GetGridBox(WindowType type) const {
    ChildWindow* w = window(type);
    return w ? w->gridBox() : nullptr;
}

void ChildWindows::DispatchWindow(WindowType type, int row) {
    QAbstractItemView* list = GetListBox(type);
    if (!list || !list->model()) return;
    const int count = list->model()->rowCount();
    QItemSelectionModel* selection = list->selectionModel();
    const bool multi = list->selectionMode() == QAbstractItemView::ExtendedSelection ||
                       list->selectionMode() == QAbstractItemView::MultiSelection;
    const bool unselected = multi ? list->currentIndex().row() <= 0 : !selection->hasSelection();
    if (!unselected || row < 0 || row > count - 1) return;
    const QModelIndex at = list->model()->index(row, 0);
    selection->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
    if (type == WindowType::DxPrograms)
        list->scrollTo(list->model()->index(std::max(0, row - 4), 0),
                       QAbstractItemView::PositionAtTop);
}

void ChildWindows::CMToolsClose() {
    const WindowType order[] = {WindowType::BandPlan,
                                WindowType::DxPrograms,
                                WindowType::LogDisplay,
                                WindowType::SwbcList,
                                WindowType::UtilityList,
                                WindowType::BroadcastCbList,
                                WindowType::Find,
                                WindowType::FullSchedule,
                                WindowType::WhoElse,
                                WindowType::MemoryList,
                                WindowType::SignalHistory,
                                WindowType::BandScan,
                                WindowType::RecordingSchedule};
    for (WindowType type : order)
        if (QWidget* w = handle(type)) {
            w->close();
            // A window that refused or forgot to report its closing still counts as closed.
            if (!w->isVisible()) ChildWindowClosed(type);
        }
}

void ChildWindows::refillIfOpen(WindowType type) {
    if (isOpen(type)) window(type)->Refill();
}

void ChildWindows::SyncWindows(SyncType syncType) {
    if (syncType != SyncType::Find) refillIfOpen(WindowType::Find);
    if (syncType != SyncType::FullSchedule) refillIfOpen(WindowType::FullSchedule);
    if (syncType != SyncType::WhoElse) refillIfOpen(WindowType::WhoElse);
    if (syncType != SyncType::SwbcList) refillIfOpen(WindowType::SwbcList);
    if (syncType != SyncType::UtilityList) refillIfOpen(WindowType::UtilityList);
    if (syncType != SyncType::BroadcastCbList) refillIfOpen(WindowType::BroadcastCbList);
    std::optional<WindowType> sender;
    switch (syncType) {
        case SyncType::Find:
            sender = WindowType::Find;
            break;
        case SyncType::FullSchedule:
            sender = WindowType::FullSchedule;
            break;
        case SyncType::WhoElse:
            sender = WindowType::WhoElse;
            break;
        case SyncType::SwbcList:
        case SyncType::UtilityList:
        case SyncType::BroadcastCbList:
            sender = currentStationList_;
            break;
        default:
            break;
    }
    if (sender) refillIfOpen(*sender);
    bus_.RefreshPanel();
    if (!sender) {
        if (syncType == SyncType::MainWindow) ActivateMain();
    } else if (QWidget* w = handle(*sender)) {
        Activate(w);
    }
}

void ChildWindows::UpdateWhatWindow() {
    if (!currentStationList_) return;
    refillIfOpen(*currentStationList_);
    // Only here is the refilled list brought up: a refill within a sync leaves the windows
    // where they are, so that the window the user changed stays on top.
    Activate(handle(*currentStationList_));
}

void ChildWindows::setCurrentStationList(WindowType type) {
    if (IsStationList(type)) currentStationList_ = type;
}

void ChildWindows::CMTabWindow() {
    QWidget* active = activeWindow();
    QWidget* current = currentStationList_ ? handle(*currentStationList_) : nullptr;
    QWidget* find = handle(WindowType::Find);
    // Main window, current station list, find window, main window again: from the find
    // window the cycle goes on to the main window rather than back to the station list.
    if (current && active != current && active != find) {
        UpdateWhatWindow();
        Activate(current);
    } else if (find && active != find) {
        Activate(find);
    } else if (active == host_.mainWindow()) {
        host_.focusNextControl(true);
    } else {
        ActivateMain();
    }
}

void ChildWindows::CMShTabWindow() {
    QWidget* active = activeWindow();
    QWidget* dx = handle(WindowType::DxPrograms);
    if (dx && active != dx)
        Activate(dx);
    else if (active == host_.mainWindow())
        host_.focusNextControl(false);
    else
        ActivateMain();
}

void ChildWindows::CursorKey(bool right, bool ctrl) {
    const std::optional<WindowType> type = typeOf(activeWindow());
    const bool takes = type && isOpen(*type) && TakesCursorKeys(*type) &&
                       (!IsStationList(*type) || type == currentStationList_);
    if (takes && !ctrl) {
        ChildWindow* w = window(*type);
        QAbstractItemView* view = w->gridBox() ? w->gridBox() : w->listBox();
        // A view that does not claim the key back from the shortcut would bring it here again.
        if (view && !routing_) {
            routing_ = true;
            QKeyEvent press(QEvent::KeyPress, right ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
            QApplication::sendEvent(view, &press);
            routing_ = false;
            return;
        }
        if (routing_) return;
    }
    bus_.StepTuning(right, ctrl && !takes);
}

void ChildWindows::KeypadKey(QChar key) {
    if (host_.panelKeysEnabled()) bus_.KeypadKey(static_cast<char>(key.unicode() & 0xFF));
}

void ChildWindows::ActivateMain() {
    Activate(host_.mainWindow());
}

void ChildWindows::Activate(QWidget* widget) {
    if (!widget) return;
    widget->raise();
    widget->activateWindow();
}

QWidget* ChildWindows::activeWindow() const {
    return activeSource_ ? activeSource_() : QApplication::activeWindow();
}

int ChildWindows::screenHeight() const {
    if (screenHeight_ > 0) return screenHeight_;
    const QScreen* screen = host_.mainWindow() ? host_.mainWindow()->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 480;
}

}  // namespace orvane
