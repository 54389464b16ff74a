#pragma once

class QEvent;
class QWidget;

// A kit frame whose style sheet fills its whole rect opaquely paints that fill in its own paint
// event and is marked opaque: the window and the frames under it then leave the area it covers
// unpainted instead of filling it once per layer. The pixels are the same either way.
namespace tarnwing_sheet {

// After the widget's own handling of the event: re-checks the fill when the style, palette or
// enabled state may have changed it.
void followBackground(QWidget* widget, const QEvent* event);
// Draws the sheet's background when the widget is marked opaque (the toolkit then does not).
void paintBackground(QWidget* widget);

}  // namespace tarnwing_sheet
