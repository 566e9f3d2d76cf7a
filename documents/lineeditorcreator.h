#pragma once

#include <QLineEdit>

// The in-place editor of every string item of the document views: a line edit
// with a larger font, so that a sentence being corrected is easy to read.
class LineEditorCreator : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText USER true)

public:
    explicit LineEditorCreator(QWidget *parent = nullptr);
};
