// Keeps the support library buildable while it has no server sources of its own.
