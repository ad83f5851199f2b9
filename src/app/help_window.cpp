/*
 * Shows the program's HTML help from its Qt resources in a text browser and jumps to the anchor
 * for a help context number. If the page has no anchor for that number, it shows the contents.
 */
#include "app/help_window.h"

#include <QFile>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

// The help pages live in this library's resources, which a static library must register.
static void InitHelpResources() {
    Q_INIT_RESOURCE(resources);
}

namespace orvane {

namespace {
const QString kHelpPage = QStringLiteral("qrc:/help/orvane.html");
}

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent), browser_(new QTextBrowser(this)) {
    // This runs before any page is loaded, so that the qrc:/help/ page can be found.
    InitHelpResources();
    setWindowTitle(QStringLiteral("Orvane Help"));
    setObjectName(QStringLiteral("HelpWindow"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    browser_->setOpenLinks(true);
    resize(520, 420);
}

void HelpWindow::showTopic(int context) {
    QFile page(QStringLiteral(":/help/orvane.html"));
    QString anchor = QStringLiteral("contents");
    // The raw page is searched for the anchor's name. Context 980 goes to #c980 only if the page
    // holds name="c980"; otherwise, and for any context of 0 or less, it goes to "contents".
    if (context > 0 && page.open(QIODevice::ReadOnly) &&
        page.readAll().contains(QStringLiteral("name=\"c%1\"").arg(context).toLatin1()))
        anchor = QStringLiteral("c%1").arg(context);
    browser_->setSource(QUrl(kHelpPage + QLatin1Char('#') + anchor));
    browser_->scrollToAnchor(anchor);
    show();
    raise();
    activateWindow();
}

QString HelpWindow::currentTopic() const {
    return browser_->source().fragment();
}

}  // namespace orvane
