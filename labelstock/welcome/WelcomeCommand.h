#pragma once
// File > Welcome... and the start-up greeting: runs the welcome screen and opens what the user chose (a recent
// document, a template as a new document, a new label blank or on a stock from the library).

class CMainFrame;

// The screen's result (CWelcomeScreen's codes or IDCANCEL).
int RunWelcomeScreen(CMainFrame& frame);
