// Keeps a library that has no file of its own yet buildable.
