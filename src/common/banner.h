#pragma once

#include "platform/program_version.h"

#include <QIcon>
#include <QSize>
#include <QString>
#include <QWidget>

namespace orvane {

// The start-up banner: a borderless window that shows the program's picture while the
// database loads. It deletes itself when closed.
class TBanner final : public QWidget {
    Q_OBJECT
public:
    // Fixed client size; the picture is not scaled with the screen's font size.
    static constexpr QSize kSize{520, 317};

    explicit TBanner(const QString& version = QString(), QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString version_;
};

// The program's icon (the antenna mast on black) at the usual window-icon sizes.
QIcon ProgramIcon();

}  // namespace orvane
