#pragma once
// The internal functions through which a front-end reaches the figures (lookup_internal_function).
namespace zelv::graph::figure_functions {

// (number, path) -> logical: writes the figure's canvas by the path's extension once every
// queued figure request is handled; false, with nothing written, when it cannot. Not on the GUI
// thread.
inline constexpr char exportImage[] = "exportFigureImage";
// () -> the numbers of the figures, ascending, as a double row.
inline constexpr char openNumbers[] = "openFigureNumbers";
// () -> nothing: closes every open figure window; on the GUI thread.
inline constexpr char closeAllWindows[] = "closeAllGraphWindows";

}  // namespace zelv::graph::figure_functions
