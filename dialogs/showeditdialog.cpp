/*
 * Builds a dialog with two groups of exclusive radio buttons, one for the pane orientation and one
 * for the text mode, above an OK/Cancel row from DialogButtons::okCancelRow. The constructor
 * checks one button in each group from the values it is given. accept() writes the checked buttons
 * back into the public orientation and textMode fields before closing. After a rejected dialog
 * those fields keep the constructor values.
 */
#include "dialogs/showeditdialog.h"

#include "dialogs/dialogbuttons.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A box with two exclusive choices; the first is checked when `value` is 0.
QGroupBox *choiceBox(const QString &title, QRadioButton *first, QRadioButton *second, int value,
                     QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    // Reparenting the buttons to the box makes each pair one exclusive group, because Qt's
    // auto-exclusive radio buttons group by parent; both buttons start as children of the dialog.
    first->setParent(box);
    second->setParent(box);
    auto *layout = new QVBoxLayout(box);
    layout->addSpacing(10);
    layout->addWidget(first);
    layout->addSpacing(10);
    layout->addWidget(second);
    layout->addStretch();
    // Any nonzero value checks the second button, so a value of 2 behaves like 1.
    if (value == 0)
        first->setChecked(true);
    else
        second->setChecked(true);
    return box;
}

} // namespace

ShowEditDialog::ShowEditDialog(int orientation, int textMode, QWidget *parent)
    : QDialog(parent)
    , orientation(orientation)
    , textMode(textMode)
{
    horizontalButton = new QRadioButton(tr("Horizontal"), this);
    horizontalButton->setObjectName(QStringLiteral("horizontalButton"));
    verticalButton = new QRadioButton(tr("Vertical"), this);
    verticalButton->setObjectName(QStringLiteral("verticalButton"));
    commaButton = new QRadioButton(tr("Comma separate"), this);
    commaButton->setObjectName(QStringLiteral("commaButton"));
    lineButton = new QRadioButton(tr("one sentence per line"), this);
    lineButton->setObjectName(QStringLiteral("lineButton"));

    // The boxes take the constructor parameters, which equal the fields at this point.
    QGroupBox *orientationBox =
        choiceBox(tr("Edit Orientation"), horizontalButton, verticalButton, orientation, this);
    QGroupBox *textModeBox = choiceBox(tr("Text Mode"), commaButton, lineButton, textMode, this);

    QHBoxLayout *buttonRow = DialogButtons::okCancelRow(this, tr("OK"), tr("Cancel"));

    auto *column = new QVBoxLayout;
    column->addWidget(orientationBox);
    column->addWidget(textModeBox);
    column->addLayout(buttonRow);
    auto *mainLayout = new QHBoxLayout(this);
    mainLayout->addLayout(column);
}

void ShowEditDialog::accept()
{
    // Only the second button of each pair is read; since exactly one of the two is checked, an
    // unchecked second button means 0.
    orientation = verticalButton->isChecked() ? 1 : 0;
    textMode = lineButton->isChecked() ? 1 : 0;
    QDialog::accept();
}
