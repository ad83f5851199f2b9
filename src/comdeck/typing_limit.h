#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

namespace orvane::comdeck {

// The typing limit of a text box, as the classic edit controls had it: the user cannot type
// the box longer than the limit, but a longer text that the program puts in (a value read
// from a file) is shown whole and may be shortened. Characters that a single-byte settings
// file cannot hold are refused.
class TypingLimit final : public QObject {
    Q_OBJECT

public:
    static void Apply(QLineEdit* edit, int limit);
    // Puts a text in the box; the limit rises to the text's length until the user edits it.
    static void Show(QLineEdit* edit, const QString& text);

private:
    TypingLimit(QLineEdit* edit, int limit);
    void Fit(int length);

    QLineEdit* edit_;
    int limit_;
};

}  // namespace orvane::comdeck
