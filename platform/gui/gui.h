#pragma once
// The windowing layer of the three programs, on Qt 6 Widgets.
//
// How a program starts
//   A program's main.cpp hands its start-up hook and its main program to the platform:
//
//       int main() { platform::run(residra::INITIALSETTINGS, residra::RESIDRA); }
//
//   run() creates the application, calls the hook in the message thread (Qt's GUI thread) -- the
//   hook builds menus with APPENDMENUQQ; a program with no hook (nullptr) or whose hook appends
//   nothing gets the default menu bar (menus.h) --, creates the frame window with its one child
//   window, starts the program thread that runs the main program, and runs the event loop until
//   the frame closes. The process then ends with the program's status; run() does not return.
//
// Two threads
//   Every routine here may be called from either thread. Widget work asked for by the program
//   thread runs on the GUI thread through a blocking call; on the GUI thread it runs directly.
//   Drawing goes into a retained canvas (drawing.h) and is repainted shortly after. Menu, mouse
//   and dialog-control callbacks run on the GUI thread, re-entrantly: a message box, dialog,
//   sleep (SLEEPQQ) or mouse wait inside a callback keeps events flowing.
//
// Texts
//   Texts handed to the window (drawn, titles, menus, boxes, dialogs) are UTF-8; bytes that are
//   not valid UTF-8, as in files written by other programs, show as Windows-1252.
//
// How the program ends
//   EXIT (platform/runtime/program_exit.h) closes the units; with exit behaviour 2 (SETEXITQQ)
//   the window closes at once. The frame's close box and WINEXIT end it with status 0. A fatal
//   run-time report is shown as a warning box.
//   Any routine here may end the program by throwing ProgramExit (the program-end exception),
//   which unwinds the program's own code up to the platform. So program code never wraps
//   platform calls in `catch (...)`: it would swallow the end and the program would run on.
//   Catch only the exceptions meant (or rethrow ProgramExit first).
//
// What is atomic
//   Each call is atomic, a sequence of calls is not: colour, move, line from one thread may have
//   another thread's calls in between (a different colour, another position). A program that
//   draws from both threads keeps each drawing sequence to one thread at a time.
//
// Outside calls and the routines that stand for them
//   ShellExecuteA, WinExec           -> open_document (desktop.h; never a shell command line)
//   GetOpenFileNameA                 -> open_file_dialog (desktop.h)
//   GetSaveFileNameA                 -> save_file_dialog (desktop.h)
//   GetForegroundWindow              -> GETHWNDQQ(QWIN_FRAMEWINDOW) (window.h): the frame as the
//                                       owner of the platform's own windows
//   File dialogs return paths with `/` separators on every system.
//
// How a program is tested (platform/testing/program_driver.h)
//   A test links the program's library and platform_testing, and uses a ProgramDriver: it starts
//   the hook and main program in-process on the offscreen platform (the test thread is the GUI
//   thread), scripts the answers of message boxes, dialogs, file dialogs and print
//   (scripted_answers.h; an unexpected one fails the test and is cancelled, never hangs), records
//   every drawing primitive (drawing_journal.h), clicks menu items and sends mouse events, grabs
//   the window to PNG, and intercepts the program's end (the status is recorded and the program
//   thread stopped, the process goes on). It also sets the screen size the window sees, a
//   canvas-size limit, fonts that SETFONT refuses, and records, skips or holds the pauses of
//   SLEEPQQ (pause_recorder.h).
#include "platform/gui/desktop.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/drawing.h"
#include "platform/gui/font_chain.h"
#include "platform/gui/menus.h"
#include "platform/gui/mouse.h"
#include "platform/gui/startup.h"
#include "platform/gui/window.h"
#include "platform/runtime/host.h"
#include "platform/runtime/program_exit.h"
#include "platform/runtime/system.h"
