#pragma once
// Reading and writing of document files; filled in by its own change.
