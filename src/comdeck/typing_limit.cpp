#include "comdeck/typing_limit.h"

#include <QLineEdit>
#include <QValidator>
#include <algorithm>

namespace orvane::comdeck {

namespace {

// Refuses characters outside Latin-1 and line breaks.
class SingleByteText final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& /*pos*/) const override {
        for (QChar c : input)
            if (c.unicode() > 0xFF || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                return Invalid;
        return Acceptable;
    }
};

}  // namespace

TypingLimit::TypingLimit(QLineEdit* edit, int limit) : QObject(edit), edit_(edit), limit_(limit) {
    edit->setValidator(new SingleByteText(edit));
    Fit(0);
    // After each edit by the user the box may keep what it holds but grow no further.
    connect(edit, &QLineEdit::textEdited, this,
            [this](const QString& text) { Fit(static_cast<int>(text.size())); });
}

void TypingLimit::Fit(int length) {
    edit_->setMaxLength(std::max(limit_, length));
}

void TypingLimit::Apply(QLineEdit* edit, int limit) {
    new TypingLimit(edit, limit);
}

void TypingLimit::Show(QLineEdit* edit, const QString& text) {
    if (auto* limit = edit->findChild<TypingLimit*>(QString(), Qt::FindDirectChildrenOnly))
        limit->Fit(static_cast<int>(text.size()));
    edit->setText(text);
}

}  // namespace orvane::comdeck
