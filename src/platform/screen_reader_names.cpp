/*
 * Sets the names and descriptions that screen readers announce for controls, painted pictures and
 * fields with labels.
 */
#include "platform/screen_reader_names.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

namespace orvane {

void NameForScreenReaders(QWidget* control, const QString& name) {
    control->setAccessibleName(name);
    if (auto* box = qobject_cast<QComboBox*>(control); box && box->lineEdit())
        box->lineEdit()->setAccessibleName(name);
}

void NamePicture(QWidget* picture, const QString& name, const QString& description) {
    picture->setProperty(kScreenReaderPicture, true);
    picture->setAccessibleName(name);
    picture->setAccessibleDescription(description);
}

void NameAfterLabel(QWidget* control, QLabel* label) {
    QString name = label->text();
    // Each "&" not followed by another "&" is removed, so "Save && E&xit:" becomes "Save & Exit:"
    // before the colon is chopped.
    name.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    name = name.trimmed();
    if (name.endsWith(QLatin1Char(':'))) name.chop(1);
    label->setBuddy(control);
    NameForScreenReaders(control, name);
}

}  // namespace orvane
