#pragma once
// Save Data File (command 5, PP1_DLG in command_routines.h): the Check dialog, the conversion of
// every point into dt_temp, the xy Data dialog and then either the data file the user chose
// (standalone edition) or the hand-over file dt_temp left for the host program, after which
// the program ends (hosted editions).
#include <functional>
#include <string>
#include <vector>

#include "tessara/export/xy_data_dialog.h"

namespace tessara {

// The hand-over file, in the start folder.
constexpr const char* kHandOverFile = "dt_temp";

// True when the name stands for dt_temp in the start folder, in any letter case or through a
// link: a data file there would be deleted right after it is written, as the working file is
// after every save, so the save dialog refuses it.
bool names_working_file(const std::string& name);

// The data file chosen by the save dialog (standalone) and then the work of the command from
// the Check dialog on. `name` is not used in the hosted editions.
void PP1_DLG_1(const std::string& name);

// Steps A and B once, step C for every data point into VALUE_X and VALUE_Y, and each point's
// line into dt_temp; false (after the warning) when dt_temp cannot be written. The points were
// judged first: every value is finite, above 0 on a log axis, and so has a finite logarithm.
bool convert_points();
// The saved lines of the data points, with the options of the xy Data dialog.
std::vector<std::string> final_lines(const XyDataChoice& choice);

// Test seam: runs right after the final dt_temp of a hosted save has been written.
void set_hand_over_written_hook(std::function<void()> hook);

}  // namespace tessara
