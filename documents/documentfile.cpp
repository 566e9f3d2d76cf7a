#include "documents/documentfile.h"
