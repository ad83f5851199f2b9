#pragma once

class QLabel;
class QString;
class QWidget;

namespace orvane {

// Gives a control the name a screen reader says for it. An editable list box passes the name on
// to its typing field, which is what the focus lands on.
void NameForScreenReaders(QWidget* control, const QString& name);

// Marks a painted picture (a plot, a band picture) for screen readers: a graphic with this name,
// whose description says what it shows. The accessibility factory of the painted controls
// reads the mark.
void NamePicture(QWidget* picture, const QString& name, const QString& description);
inline constexpr char kScreenReaderPicture[] = "screenReaderPicture";

// Names a control after the label placed beside it (its text without the accelerator's "&" and
// a closing colon), and makes the label its buddy, so that the label's Alt letter reaches it.
void NameAfterLabel(QWidget* control, QLabel* label);

}  // namespace orvane
