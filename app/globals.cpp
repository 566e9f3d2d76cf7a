/*
 * Defines the process-wide settings and state variables declared in globals.h with the values they
 * hold before the settings files are read; recordState starts at -1, no document window.
 */
#include "app/globals.h"

int recognitionLanguage = 0;
bool realtimeMode = false;
int scoreThreshold = 0;
int editStyle = 0;
int textMode = 0;
QString backupDir;
int listBackColor = 0;
int listSelColor = 0;
int mongolianPauseMark = 0;
QString voiceHost;
QString translateHostMW;
QString translateHostCN;
QString pauseMark = QStringLiteral("\uFF0C");

int recordState = -1;
bool savingInProgress = false;
bool closing = false;

MainWindow *mainWindowInstance = nullptr;
