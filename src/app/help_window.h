#pragma once

#include <QDialog>

class QTextBrowser;

namespace orvane {

// The help window: shows the topic of a help context number from the program's own help pages.
class HelpWindow final : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    // Context 0 shows the contents page; a context without a topic of its own shows the
    // contents too.
    void showTopic(int context);
    QString currentTopic() const;

private:
    QTextBrowser* browser_;
};

}  // namespace orvane
