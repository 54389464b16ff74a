#pragma once
// The internal functions through which a front-end reaches the figures (lookup_internal_function).
namespace zelv::graph::figure_functions {

// (number, path) -> logical: writes the figure's canvas by the path's extension once every
// queued figure request is handled; false, with nothing written, when it cannot. Not on the GUI
// thread.
inline constexpr char exportImage[] = "exportFigureImage";
// () -> the numbers of the figures, ascending, as a double row.
inline constexpr char openNumbers[] = "openFigureNumbers";
// (number, text) -> logical: hands the figure's window one user input, as the test front-end's
// scripts write it: "wheel X Y NOTCHES" or "click X Y" at a data point of the current axes,
// "tool NAME" clicks a tool-strip button, "key SEQUENCE" presses and releases a key such as
// "shift+a". False when the figure, its window or the text is not usable. Not on the GUI thread.
inline constexpr char simulateInput[] = "simulateFigureInput";
// () -> nothing: closes every open figure window; on the GUI thread.
inline constexpr char closeAllWindows[] = "closeAllGraphWindows";

}  // namespace zelv::graph::figure_functions
