#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

class QMyLineEdit;

// Base of the small settings dialogs: remembers its size and position between
// runs (default: a third of the desktop's width and a quarter of its height,
// centred) and can check the input of registered line edits before accepting.
class QMyLoginDialog : public QDialog
{
    Q_OBJECT

public:
    QMyLoginDialog(const QString &title, QWidget *parent = nullptr);
    ~QMyLoginDialog() override;

    // The geometry used when nothing is remembered.
    static QSize defaultSize();

signals:
    // Emitted by verifyMyInputLines() when every registered field accepts its input.
    void endVerifyMyInputLines();

public slots:
    // Asks every registered field whether its input is acceptable; stops at the
    // first refusal, emits endVerifyMyInputLines() when all accept.
    void verifyMyInputLines();

protected:
    // Registers a field to be checked by verifyMyInputLines(); does not take ownership.
    void addInputLine(QMyLineEdit *lineEdit);

private:
    // Fields that were deleted meanwhile are skipped.
    QList<QPointer<QMyLineEdit>> inputLines;
};
