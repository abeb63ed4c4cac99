// Database access over Qt SQL; the implementation arrives with the engine's database interface.
