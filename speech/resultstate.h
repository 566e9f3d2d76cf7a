#pragma once

#include <QString>

// Texts of the comma presentation built up while dictating. They belong to
// the process, not to a window: switching windows while recording keeps
// appending to the same text.
extern QString sourceAccumulator;       // final source sentences, each followed by pauseMark
extern QString interimText;             // latest interim phrase followed by pauseMark
extern QString translationAccumulator;  // translations, each followed by pauseMark
// True when the last entry of the active window's source list is final; false
// while it is an interim phrase that the next result replaces.
extern bool lastEntryFinal;
