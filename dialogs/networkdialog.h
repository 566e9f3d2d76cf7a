#pragma once

#include "dialogs/qmylogindialog.h"

class QGroupBox;
class QMyLineEdit;
class QRadioButton;

// Chooses between the default servers and other ones: a local speech server
// and a translation server for each direction. accept() writes the process-wide
// voiceHost, translateHostMW and translateHostCN; a rejected dialog changes nothing.
class NetworkDialog : public QMyLoginDialog
{
    Q_OBJECT

public:
    NetworkDialog(const QString &voiceHost, const QString &hostMW, const QString &hostCN,
                  QWidget *parent = nullptr);

public slots:
    // Shows the host fields exactly while "Use Other Server" is checked.
    void radioClick();
    void accept() override;

private:
    QRadioButton *defaultServerButton = nullptr;
    QRadioButton *otherServerButton = nullptr;
    QGroupBox *otherServerBox = nullptr;
    QMyLineEdit *voiceHostEdit = nullptr;
    QMyLineEdit *hostMWEdit = nullptr;
    QMyLineEdit *hostCNEdit = nullptr;
};
