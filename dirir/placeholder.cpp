// Keeps the library non-empty until the editor's first classes land.
