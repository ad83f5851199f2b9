#pragma once

#include "logbook/export_format.h"

#include <QDialog>

#include <functional>

class QPlainTextEdit;
class QToolButton;

namespace orvane {

class Dialogs;
class LogbookRuns;

// The Format Editor: edits the current export (*.FML) or report (*.FMR) format, with buttons
// that insert the field tags.
class TFormEdit final : public QDialog {
    Q_OBJECT
public:
    TFormEdit(LogbookRuns& runs, Dialogs& dialogs, QWidget* parent = nullptr);
    void setHelp(std::function<void(int)> help) { help_ = std::move(help); }
    void setHints(bool hints) { hints_ = hints; }

    // Shows the editor modally for one kind of format; true when it closed with OK.
    bool Edit(FormatKind kind);

    FormatKind kind() const { return kind_; }
    int helpContext() const { return kind_ == FormatKind::Export ? 634 : 636; }
    bool modified() const { return modified_; }
    QPlainTextEdit* memo() const { return FormMemo_; }

    // The buttons' actions (also used by tests).
    bool Save();
    void OKBtnClick();
    void FmtNewBtnClick();
    void FmtOpenBtnClick();
    void InsertTag(const QString& tag);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetCaption();
    void Fill(const QStringList& lines);
    QStringList MemoLinesNow() const;
    void SetButtons();

    LogbookRuns& runs_;
    Dialogs& dialogs_;
    std::function<void(int)> help_;
    bool hints_ = true;
    FormatKind kind_ = FormatKind::Export;
    bool modified_ = false;
    QPlainTextEdit* FormMemo_;
    QList<QToolButton*> exportButtons_;
    QList<QToolButton*> reportButtons_;
    QList<QToolButton*> speedButtons_;
    QToolButton* CutBtn_;
    QToolButton* CopyBtn_;
    QToolButton* PasteBtn_;
};

}  // namespace orvane
