#pragma once
// What the click path and the action popup both ask of a click in the work area: the quarter
// second that must pass since the last accepted click while marks exist, and the area itself.
namespace tessara {

// Reads the elapsed-seconds timer as a 32-bit float. False when marks exist and the last
// accepted click was less than 0.25 s ago (the click is dropped); otherwise the reading becomes
// LAST_CLICK_TIME and the click goes on.
bool accept_click_time();

// x up to 1179 and y from 67 to 889; there is no lower bound on x.
bool in_work_area(int x, int y);

// "Out of the work area!" in the program's language.
void warn_out_of_work_area();

}  // namespace tessara
