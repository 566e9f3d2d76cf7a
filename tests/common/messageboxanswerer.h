#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

#include <functional>

// Answers the modal dialogs a test provokes, so that no test ever waits on
// one. Message boxes get the next queued answer (Escape's button when none is
// queued) and their texts are recorded; any other modal dialog is handed to
// the dialog handler, or rejected when there is none.
class MessageBoxAnswerer : public QObject
{
public:
    MessageBoxAnswerer()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { answer(); });
        m_timer.start();
    }

    void queue(QMessageBox::StandardButton button) { m_answers.append(button); }
    void setDialogHandler(std::function<void(QDialog *)> handler) { m_dialogHandler = std::move(handler); }

    QStringList texts;   // text of every message box answered, in order
    QStringList titles;  // their window titles

private:
    void answer()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            texts.append(box->text());
            titles.append(box->windowTitle());
            QAbstractButton *button = nullptr;
            if (!m_answers.isEmpty())
                button = box->button(m_answers.takeFirst());
            if (!button)
                button = box->escapeButton();
            if (button)
                button->click();
            else
                box->reject();
            return;
        }
        if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            if (m_dialogHandler)
                m_dialogHandler(dialog);
            else
                dialog->reject();
        }
    }

    QTimer m_timer;
    QList<QMessageBox::StandardButton> m_answers;
    std::function<void(QDialog *)> m_dialogHandler;
};
