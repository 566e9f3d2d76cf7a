#pragma once

#include <QString>

class MainWindow;

// Process-wide settings variables. They are read from the settings files at
// start-up, changed by the settings commands and read directly everywhere
// else. Only the GUI thread writes them.
extern int recognitionLanguage;   // 0 Chinese source, Mongolian translation; 1 the reverse
extern bool realtimeMode;         // phrase mode (interim results) when set
extern int scoreThreshold;        // recognition results with a lower score are dropped
extern int editStyle;             // 0 panes side by side, 1 panes one above the other
extern int textMode;              // 0 comma presentation, 1 one sentence per line
extern QString backupDir;         // directory of the last opened or saved document
extern int listBackColor;         // ARGB of the list background, signed 32-bit
extern int listSelColor;          // ARGB of the selected list item, signed 32-bit
extern int mongolianPauseMark;    // 0 Arabic comma and space, 1 space
extern QString voiceHost;         // local speech server; empty: the SDK's cloud service
extern QString translateHostMW;   // other translation server, Chinese to Mongolian
extern QString translateHostCN;   // other translation server, Mongolian to Chinese
extern QString pauseMark;         // mark after each dictated sentence, chosen at record start

// -1 no document window, 0 idle, 1 recording.
extern int recordState;
// Set while a save command runs.
extern bool savingInProgress;
// Set once the exit has been confirmed or a restart requested.
extern bool closing;

// The one main window of the process; set by its constructor.
extern MainWindow *mainWindowInstance;

namespace Defaults {
constexpr int listBackColor = -2102281;   // 0xFFDFEBF7
constexpr int listSelColor = -16140809;   // 0xFF09B5F7
} // namespace Defaults
