#pragma once

#include <QWidget>

class QSplitter;

// The main window's central widget: the MDI area inside a splitter whose state
// is remembered in the user settings store.
class MainWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MainWidget(QWidget *parent = nullptr);
    ~MainWidget() override;

    QSplitter *splitter;
};
