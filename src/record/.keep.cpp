// Keeps the folder's library non-empty while the folder is being built up.
