/*
 * Builds the central widget around the main window's MDI area and keeps the splitter's state in
 * the default QSettings store, restored when built and saved when destroyed. It takes mdiArea
 * through mainWindowInstance, so the main window must have set that pointer and created mdiArea
 * first.
 */
#include "app/mainwidget.h"

#include "app/globals.h"
#include "app/mainwindow.h"
#include "app/settingskeys.h"

#include <QMdiArea>
#include <QSettings>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
constexpr int layoutMargin = 7;
} // namespace

MainWidget::MainWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(layoutMargin, layoutMargin, layoutMargin, layoutMargin);
    splitter = new QSplitter(Qt::Horizontal, this);
    // addWidget reparents the MDI area into the splitter, which then owns it.
    splitter->addWidget(mainWindowInstance->mdiArea);
    // The MDI area is the only pane, so only its factor matters.
    splitter->setStretchFactor(0, 1);
    layout->addWidget(splitter);

    QSettings userSettings;
    // A missing key gives an empty array, which restoreState rejects, leaving the default sizes.
    splitter->restoreState(userSettings.value(QLatin1String(SettingsKeys::splitterSizes)).toByteArray());
}

MainWidget::~MainWidget()
{
    QSettings userSettings;
    userSettings.setValue(QLatin1String(SettingsKeys::splitterSizes), splitter->saveState());
}
