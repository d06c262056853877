// The terminal host: the only code that talks to the real terminal.
