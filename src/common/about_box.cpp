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

#include <functional>

namespace orvane {

namespace {

constexpr int kClientWidth = 297;
constexpr int kClientHeight = 274;

// A small widget that paints one of the program's pictures.
class PictureBox final : public QWidget {
public:
    using Painter = std::function<void(QPainter&, const QRect&)>;
    PictureBox(Painter paint, QWidget* parent) : QWidget(parent), paint_(std::move(paint)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paint_(painter, rect());
    }

private:
    Painter paint_;
};

QLabel* LineLabel(const QString& name, int top, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(6, top, kClientWidth - 16 - 12, 18);
    label->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    label->setFont(font);
    return label;
}

}  // namespace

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

    SystemLbl_ = LineLabel(QStringLiteral("SystemLbl"), 136, panel);
    MemoryLbl_ = LineLabel(QStringLiteral("MemoryLbl"), 158, panel);
    MemoryLbl_->setToolTip(QStringLiteral(
        "Memory available for new programs, and the share of this program's limit of open "
        "files still free."));
    DatabaseLbl_ = LineLabel(QStringLiteral("DatabaseLbl"), 180, panel);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    ok->setGeometry(60, 236, 82, 28);
    auto* help = new QPushButton(QStringLiteral("&Help"), this);
    help->setObjectName(QStringLiteral("HelpBtn"));
    help->setAutoDefault(false);
    help->setGeometry(155, 236, 82, 28);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(help, &QPushButton::clicked, this, [this] { emit helpRequested(kHelpContext); });
}

void TAboutBox::FillLines(int recordCount, int stationCount) {
    const SystemFacts facts = facts_.read();
    SystemLbl_->setText(SystemLine(facts));
    MemoryLbl_->setText(MemoryLine(facts));
    DatabaseLbl_->setText(DatabaseLine(recordCount, stationCount));
}

int TAboutBox::ShowModal(int recordCount, int stationCount) {
    FillLines(recordCount, stationCount);
    return exec();
}

QString TAboutBox::systemText() const { return SystemLbl_->text(); }
QString TAboutBox::memoryText() const { return MemoryLbl_->text(); }
QString TAboutBox::databaseText() const { return DatabaseLbl_->text(); }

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
    if (event->key() == Qt::Key_F1) {
        emit helpRequested(kHelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace orvane
