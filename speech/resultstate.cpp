/*
 * Definitions of the process-wide dictation texts: empty at start, last entry final.
 */
#include "speech/resultstate.h"

QString sourceAccumulator;
QString interimText;
QString translationAccumulator;
bool lastEntryFinal = true;
