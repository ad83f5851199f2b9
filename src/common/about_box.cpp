/*
 * Builds the About dialog at a fixed client size, placing every widget at absolute coordinates
 * inside a raised panel. The icon and logo are PictureBox widgets that call the shared paint
 * functions with their own rectangle. The three fact lines sit in a vertical layout between two
 * stretches. FillLines reads the facts source once per call and formats the three lines, and
 * ShowModal calls it just before exec, so the lines are current each time the box opens. The Help
 * button and F1 both emit helpRequested with the class's help context, and showEvent centres the
 * box on a screen before it appears.
 */
#include "common/about_box.h"

#include "common/banner.h"
#include "common/banner_picture.h"
#include "common/system_facts.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <functional>

namespace orvane {

namespace {

// All absolute geometries below assume this size. The panel is 297 - 16 = 281 wide, so the logo is
// 281 - 72 = 209 wide and the lines area is 218 - 134 = 84 high.
constexpr int kClientWidth = 297;
constexpr int kClientHeight = 274;

// A small widget that paints one of the program's pictures.
class PictureBox final : public QWidget {
public:
    using Painter = std::function<void(QPainter&, const QRect&)>;
    // The painter function is stored by move and called on every paint with the widget's whole
    // rect, so the picture scales to whatever box setGeometry gives it.
    PictureBox(Painter paint, QWidget* parent) : QWidget(parent), paint_(std::move(paint)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paint_(painter, rect());
    }

private:
    Painter paint_;
};

// The lines' font: "MS Sans Serif" 8 point where it exists, else the nearest narrow sans
// serif (the substitute fontconfig offers for it is much wider).
QFont LineFont() {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica")});
    // The style hint is the last resort when none of the listed families is installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

// One of the three centred lines; a line too long for the box wraps instead of being cut.
QLabel* LineLabel(const QString& name, QWidget* parent) {
    // The label is owned by its parent. With word wrap on, a long line takes more height from the
    // layout's stretches instead of being clipped.
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(LineFont());
    return label;
}

}  // namespace

// CustomizeWindowHint keeps only the listed decorations, so the title bar shows a close button but
// no minimise or maximise. facts_ is a reference, so the source must outlive the dialog.
TAboutBox::TAboutBox(const SystemFactsSource& facts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      facts_(facts) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About Orvane"));
    setFixedSize(kClientWidth, kClientHeight);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    // An 8 px margin on each side. The panel ends at y 226, which leaves room for the 28 px
    // buttons at y 236 within the 274 px client.
    panel->setGeometry(8, 8, kClientWidth - 16, 218);

    auto* icon = new PictureBox(&PaintProgramIcon, panel);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setGeometry(12, 12, 40, 40);
    auto* logo = new PictureBox(&PaintLogo, panel);
    logo->setObjectName(QStringLiteral("ProductName"));
    logo->setGeometry(60, 12, panel->width() - 72, 56);

    auto* version = new QLabel(QStringLiteral("Version ") + ProgramVersion(), panel);
    version->setObjectName(QStringLiteral("Version"));
    version->setGeometry(60, 72, panel->width() - 72, 16);
    version->setAlignment(Qt::AlignCenter);
    auto* purpose = new QLabel(QStringLiteral("Drake R8 / R8A Receiver Control"), panel);
    purpose->setObjectName(QStringLiteral("Comments"));
    purpose->setGeometry(6, 96, panel->width() - 12, 16);
    purpose->setAlignment(Qt::AlignCenter);

    auto* rule = new QFrame(panel);
    rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    rule->setGeometry(16, 122, panel->width() - 32, 2);

    auto* lines = new QWidget(panel);
    // Starts 6 px below the rule at y 122–124. Its height of 84 ends it 6 px above the panel's
    // bottom.
    lines->setGeometry(6, 128, panel->width() - 12, panel->height() - 134);
    auto* column = new QVBoxLayout(lines);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    SystemLbl_ = LineLabel(QStringLiteral("SystemLbl"), lines);
    MemoryLbl_ = LineLabel(QStringLiteral("MemoryLbl"), lines);
    MemoryLbl_->setToolTip(QStringLiteral(
        "Memory available for new programs, and the share of this program's limit of open "
        "files still free."));
    DatabaseLbl_ = LineLabel(QStringLiteral("DatabaseLbl"), lines);
    // Equal stretches above and below centre the three lines vertically in the 84 px area.
    column->addStretch(1);
    column->addWidget(SystemLbl_);
    column->addWidget(MemoryLbl_);
    column->addWidget(DatabaseLbl_);
    column->addStretch(1);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    // Enter activates OK. Help has auto-default turned off, so keyboard focus on it does not make
    // it the Enter target.
    ok->setDefault(true);
    ok->setGeometry(60, 236, 82, 28);
    auto* help = HelpBtn_ = new QPushButton(QStringLiteral("&Help"), this);
    help->setObjectName(QStringLiteral("HelpBtn"));
    help->setAutoDefault(false);
    help->setGeometry(155, 236, 82, 28);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Emits the same signal as F1. The lambda is bound to this as context, so the connection ends
    // with the dialog.
    connect(help, &QPushButton::clicked, this, [this] { emit helpRequested(kHelpContext); });
}

void TAboutBox::FillLines(int recordCount, int stationCount) {
    // The facts are read once per call, so the lines show the machine as it was at this moment.
    // The database line depends only on the counts passed in.
    const SystemFacts facts = facts_.read();
    SystemLbl_->setText(SystemLine(facts));
    MemoryLbl_->setText(MemoryLine(facts));
    DatabaseLbl_->setText(DatabaseLine(recordCount, stationCount));
}

int TAboutBox::ShowModal(int recordCount, int stationCount) {
    FillLines(recordCount, stationCount);
    // Returns exec's result: Accepted from OK, Rejected from Esc or the close button.
    return exec();
}

// These accessors read the labels back, so they return empty text until FillLines has run.
QString TAboutBox::systemText() const {
    return SystemLbl_->text();
}
QString TAboutBox::memoryText() const {
    return MemoryLbl_->text();
}
QString TAboutBox::databaseText() const {
    return DatabaseLbl_->text();
}

// Uses the owner's screen when there is a parent, so the box opens over the main window. For
// example, on an available area of 1920×1040 at the origin it moves to ((1920 - 297) / 2, (1040 -
// 274) / 2) = (811, 383).
void TAboutBox::showEvent(QShowEvent* event) {
    const QWidget* owner = parentWidget();
    const QScreen* screen = owner ? owner->screen() : this->screen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    QDialog::showEvent(event);
}

void TAboutBox::keyPressEvent(QKeyEvent* event) {
    // F1 is consumed here and not passed on. Every other key goes to QDialog, which keeps Esc and
    // Enter working.
    if (event->key() == Qt::Key_F1) {
        emit helpRequested(kHelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace orvane
