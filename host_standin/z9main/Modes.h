#pragma once
// The ways Z9Main runs besides its demonstrations; each answers the program's exit code.

// No arguments: the main window and its message loop, until the window is closed (README.md gives the
// environment settings that tests use).
int RunMainWindow();

// "script [FILE]": the script of host and user actions (README.md, "Z9Main script").
int RunScript(int argc, char** argv);
