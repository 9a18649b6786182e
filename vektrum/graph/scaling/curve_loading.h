#pragma once
// Loading of a full run: the fitted curve, the chosen bands, the error bars and the extra curves
// into GRAPH_SERIES. Nothing is shown and no failed open or read ends the program, except an
// extra-curve file that can be neither opened nor created.
namespace vektrum {

// GRAFIC3.DAT into the curve; each band whose flag is 1 from its confidence file and, with data
// points, its prediction file read in step; a band not chosen gets the count 0. The lines of
// these files that gave no point are kept for the warning of the drawing (dropped_lines.h).
void load_curve_and_bands();

// The error bars of the data points from GRAFIC2.DAT, and without data points the extra curves
// graf_4.dat to graf_6.dat.
void load_error_bars_and_extra_curves();

}  // namespace vektrum
