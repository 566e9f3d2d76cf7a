#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

class QMyLineEdit;

// Base of the larger modal dialogs (the on-screen keyboard): remembers its
// size and position per object name (default: three quarters of the desktop,
// centred) and accepts once every registered line edit accepts its input.
class QMyModalDialog : public QDialog
{
    Q_OBJECT

public:
    QMyModalDialog(const QString &objectName, const QString &title, QWidget *parent = nullptr);
    ~QMyModalDialog() override;

    // The geometry used when nothing is remembered.
    static QSize defaultSize();

signals:
    // Emitted by verifyMyInputLines() when every registered field accepts its
    // input; connected to accept().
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
